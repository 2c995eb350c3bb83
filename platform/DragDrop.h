// The in-window drag machinery: one drag at a time in the process, of a control within
// its form. A drag starts from a control (BeginDrag, or a left press on a dmAutomatic
// control) either at once or once the pointer moved a few pixels; the source hears
// DoStartDrag (DoStartDock for dkDock). While it moves, the control under the pointer is
// asked DragOver as the drag enters, moves over and leaves it. On the release the
// target that accepted gets DragDrop, then the source hears DoEndDrag (DoEndDock) with
// that target, or with none. Docking has no dock sites here: a dkDock drag goes over no
// targets and ends with DoEndDock and no target.
#pragma once

#include "platform/Control.h"

#include <memory>

namespace kelvane {

// What is being dragged: the source control and where the drag is now.
class TDragObject : public TObject {
public:
    explicit TDragObject(TControl* control = nullptr) : control_(control) {}
    std::string ClassName() const override { return "TDragObject"; }

    TControl* Control() const { return control_; }
    void SetControl(TControl* control) { control_ = control; }
    // The pointer, in the client coordinates of the form the drag runs in.
    TPoint DragPos() const { return dragPos_; }
    // The control under the pointer now; null over none.
    TControl* DragTarget() const { return target_; }
    // Whether that control accepted the drag at the last move.
    bool Accepted() const { return accepted_; }
    // What the pointer shows: the source's DragCursor over an accepting target,
    // crNoDrop elsewhere.
    TCursor Cursor() const;

private:
    friend class TDragTracker;
    TControl* control_;
    TPoint dragPos_{};
    TControl* target_ = nullptr;
    bool accepted_ = false;
};

class TDragDockObject : public TDragObject {
public:
    using TDragObject::TDragObject;
    std::string ClassName() const override { return "TDragDockObject"; }
};

class TDragTracker {
public:
    static TDragTracker& Instance();

    // Source starts to be dragged from pos (client coordinates of root, the form),
    // at once or after threshold pixels of movement. Ends any other drag first.
    void Begin(TControl& source, TWinControl& root, TPoint pos, bool immediate, int threshold);
    // The pointer moved to pos (root's client coordinates).
    void Move(TPoint pos);
    // The button was released at pos: drops on the accepting target when drop is true.
    void End(TPoint pos, bool drop);
    // Ends the drag where it is now (EndDrag).
    void EndHere(bool drop) { End(object_ ? object_->dragPos_ : start_, drop); }
    // A drag was asked for but has not started yet (the threshold is not passed).
    bool Pending() const { return source_ && !started_; }
    bool Dragging() const { return source_ && started_; }
    TControl* Source() const { return source_; }
    const TDragObject* DragObject() const { return object_; }
    // A control is going away: the drag forgets it; when it is the source or the form,
    // the drag ends without another event.
    void ControlGone(const TControl& control);

    static constexpr int DefaultThreshold = 5;

private:
    void Start();
    void Reset();
    TObject* SourceArg() const;
    TControl* TargetAt(TPoint pos) const;
    // Tells target about the drag; returns whether it accepts. Null target: refused.
    bool AskTarget(TControl* target, TPoint pos, TDragState state);

    TControl* source_ = nullptr;
    TWinControl* root_ = nullptr;
    TPoint start_{};
    int threshold_ = DefaultThreshold;
    bool started_ = false;
    bool docking_ = false;
    // The drag object in use: ours_ unless the source's handler supplied its own.
    TDragObject* object_ = nullptr;
    std::unique_ptr<TDragObject> ours_;
    bool supplied_ = false;
    // The controls an ending drag still has to tell, innermost ending first; a control
    // that goes meanwhile is cleared from them.
    struct TWatch {
        TControl* Source;
        TControl* Target;
        TWatch* Prev;
    };
    TWatch* watches_ = nullptr;
};

} // namespace kelvane
