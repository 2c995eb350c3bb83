/*
 * Runs the one process-wide drag. Begin records the source, the form and the press point, and may
 * start at once. Move starts the drag once the pointer passes the threshold, then asks the control
 * under the pointer DragOver as the drag enters, moves over and leaves it. End captures what it
 * needs, resets the tracker, then tells the target and the source. Each handler call is wrapped in
 * Guarded, and the tracker checks its own state again afterwards, because a handler may end the
 * drag, start another one or destroy controls.
 */
#include "platform/DragDrop.h"

#include "platform/Application.h"

#include <cstdlib>

namespace kelvane {

TCursor TDragObject::Cursor() const {
    // Falls back to crNoDrop when no target accepted, or when the object has no control.
    return accepted_ && control_ ? control_->DragCursor() : crNoDrop;
}

TDragTracker& TDragTracker::Instance() {
    static TDragTracker tracker;
    return tracker;
}

void TDragTracker::Begin(TControl& source, TWinControl& root, TPoint pos, bool immediate, int threshold) {
    // A drag still running is ended without a drop, at its last position, before the new one is
    // set up.
    if (source_)
        End(object_ ? object_->dragPos_ : start_, false);
    source_ = &source;
    root_ = &root;
    start_ = pos;
    // Begin(..., -1) gives DefaultThreshold, 5 pixels.
    threshold_ = threshold < 0 ? DefaultThreshold : threshold;
    started_ = false;
    if (immediate)
        Start();
}

void TDragTracker::Start() {
    started_ = true;
    docking_ = source_->DragKind() == dkDock;
    TControl* source = source_;
    TDragObject* supplied = nullptr;
    if (docking_) {
        TDragDockObject* dock = nullptr;
        Guarded(source, [&] { source->DoStartDock(dock); });
        supplied = dock;
    } else {
        Guarded(source, [&] { source->DoStartDrag(supplied); });
    }
    if (source_ != source)
        return; // the handler ended the drag, or destroyed the source
    // A handler's own object is what targets get as the source, and End leaves it to the handler
    // rather than freeing it.
    supplied_ = supplied != nullptr;
    if (!supplied) {
        ours_ = docking_ ? std::make_unique<TDragDockObject>(source) : std::make_unique<TDragObject>(source);
        supplied = ours_.get();
    }
    object_ = supplied;
    if (!object_->control_)
        object_->control_ = source;
    // The drag position starts at the press point, so an End at that same point skips Move.
    object_->dragPos_ = start_;
}

TObject* TDragTracker::SourceArg() const {
    // A drag object of the handler's own speaks for the source; otherwise the control.
    return supplied_ ? static_cast<TObject*>(object_) : static_cast<TObject*>(source_);
}

TControl* TDragTracker::TargetAt(TPoint pos) const {
    // Docking has no targets. A disabled control under the pointer gives null rather than its
    // parent.
    if (!root_ || docking_)
        return nullptr;
    TControl* c = root_->ControlAtPos(pos);
    return c && c->Enabled() ? c : nullptr;
}

bool TDragTracker::AskTarget(TControl* target, TPoint pos, TDragState state) {
    if (!target)
        return false;
    const TPoint p = target->AncestorToClient(*root_, pos);
    bool accept = false;
    TObject* source = SourceArg();
    Guarded(target, [&] { target->DragOver(source, p.X, p.Y, state, accept); });
    return accept;
}

void TDragTracker::Move(TPoint pos) {
    if (!source_)
        return;
    if (!started_) {
        // Both axes must stay under the threshold to wait. With threshold 5 and a start at
        // (10,10), a move to (14,13) waits and a move to (15,10) starts the drag.
        if (std::abs(pos.X - start_.X) < threshold_ && std::abs(pos.Y - start_.Y) < threshold_)
            return;
        Start();
        // The start handler may have ended the drag already.
        if (!Dragging())
            return;
    }
    TDragObject* object = object_;
    object->dragPos_ = pos;
    TControl* target = TargetAt(pos);
    TControl* old = object->target_;
    // Each handler may end the drag or destroy a control: look again after each.
    auto same = [&] { return object_ == object && object->target_ == target; };
    TDragState state = dsDragMove;
    // On a change of target, acceptance is cleared and the old target hears dsDragLeave. The new
    // target then hears dsDragEnter instead of dsDragMove.
    if (old != target) {
        object->target_ = target;
        object->accepted_ = false;
        if (old)
            AskTarget(old, pos, dsDragLeave);
        if (!same())
            return;
        state = dsDragEnter;
    }
    const bool accepted = AskTarget(target, pos, state);
    if (same())
        object->accepted_ = accepted;
}

void TDragTracker::End(TPoint pos, bool drop) {
    if (!source_)
        return;
    if (!started_) {
        Reset(); // never started: a plain click, nothing to tell
        return;
    }
    // The last move may have been to this very point already.
    if (pos.X != object_->dragPos_.X || pos.Y != object_->dragPos_.Y)
        Move(pos);
    if (!Dragging())
        return;
    // The drag is over before anyone hears of it: a handler may start the next one.
    TWatch watch{source_, object_->target_, watches_};
    // Everything needed is read before Reset, because Reset frees the tracker's own drag object.
    const bool accepted = drop && watch.Target && object_->accepted_;
    const TPoint p = watch.Target ? watch.Target->AncestorToClient(*root_, pos) : TPoint{};
    TDragObject* supplied = supplied_ ? object_ : nullptr; // stays its handler's
    const bool docking = docking_;
    Reset();
    watches_ = &watch;
    // Controls destroyed by a handler on the way drop out of the watch; a drop needs
    // its source still there.
    auto source = [&]() -> TObject* { return supplied ? static_cast<TObject*>(supplied) : watch.Source; };
    // The target always hears dsDragLeave first, and DragDrop follows only for an accepted drop.
    if (watch.Target && source()) {
        bool ignored = false;
        Guarded(watch.Target, [&] { watch.Target->DragOver(source(), p.X, p.Y, dsDragLeave, ignored); });
    }
    if (accepted && watch.Target && source())
        Guarded(watch.Target, [&] { watch.Target->DragDrop(source(), p.X, p.Y); });
    if (TControl* from = watch.Source) {
        // A refused or cancelled drop tells the source no target, at (0,0).
        TObject* targetArg = accepted ? watch.Target : nullptr;
        const TPoint q = targetArg ? p : TPoint{};
        if (docking)
            Guarded(from, [&] { from->DoEndDock(targetArg, q.X, q.Y); });
        else
            Guarded(from, [&] { from->DoEndDrag(targetArg, q.X, q.Y); });
    }
    watches_ = watch.Prev;
}

void TDragTracker::Reset() {
    source_ = nullptr;
    root_ = nullptr;
    started_ = false;
    docking_ = false;
    object_ = nullptr;
    ours_.reset();
    supplied_ = false;
}

void TDragTracker::ControlGone(const TControl& control) {
    // Watches chain the ends still in progress, including one started from a handler of another.
    // Each of them forgets the control.
    for (TWatch* w = watches_; w; w = w->Prev) {
        if (w->Source == &control)
            w->Source = nullptr;
        if (w->Target == &control)
            w->Target = nullptr;
    }
    if (!source_)
        return;
    // Losing the source or the form ends the drag with no further events.
    if (&control == source_ || &control == root_) {
        Reset();
        return;
    }
    if (object_ && object_->target_ == &control) {
        object_->target_ = nullptr;
        object_->accepted_ = false;
    }
}

} // namespace kelvane
