// TControl, TWinControl and TGraphicControl: bounds, anchors and size constraints,
// parent, colour, font, hints, the mouse, dragging, the popup menu, control messages sent
// with Perform, and deferred versus immediate painting.
#pragma once

#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/PopupMenu.h"
#include "platform/SizeConstraints.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class TWinControl;
class TCanvas;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;

// The parent's edges a control keeps its distance to when the parent is resized. With
// neither akLeft nor akRight it keeps its place relative to the parent's centre (the
// same vertically).
enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TDragKind : std::uint8_t { dkDrag, dkDock };
// dmAutomatic: a left press and a move of a few pixels start a drag by themselves.
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };

// Bits of TControl::ControlStyle.
enum TControlStyleFlag : std::uint32_t {
    csOpaque = 1u << 0,       // paints all of its area; the parent need not paint behind it
    csNoDesignVisible = 1u << 1,
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Width and height are held to Constraints first.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const;
    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }

    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // A point of an ancestor's client area in this control's client coordinates.
    TPoint AncestorToClient(const TWinControl& ancestor, TPoint p) const;

    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors v);
    TSizeConstraints& Constraints() { return *constraints_; }
    const TSizeConstraints& Constraints() const { return *constraints_; }
    void SetConstraints(const TSizeConstraints& v) { constraints_->Assign(v); }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);

    TFont& Font() { return *font_; }
    const TFont& Font() const { return *font_; }
    void SetFont(const TFont& f) { font_->Assign(f); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v);

    // The control's text (a caption); a change is announced with CM_TEXTCHANGED.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& v);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign v) { align_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor v) { cursor_ = v; }

    std::uint32_t ControlStyle() const { return controlStyle_; }
    void SetControlStyle(std::uint32_t v) { controlStyle_ = v; }

    // Shown at the pointer on a right click (the nearest parent's when this has none).
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor v) { dragCursor_ = v; }
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind v) { dragKind_ = v; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode v) { dragMode_ = v; }

    // Starts dragging this control, at once or once the pointer moved threshold pixels
    // (a negative threshold: the platform's, 5) with the left button held. Ends with
    // the button's release, or with EndDrag.
    void BeginDrag(bool immediate, int threshold = -1);
    void EndDrag(bool drop);
    bool Dragging() const;

    // What the pointer does to the control (its form calls these; x, y in the client
    // area). Each fires its event when assigned.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    // The drag machinery's calls. DragOver is asked as a dragged object enters, moves
    // over and leaves the control: accept starts false and becomes true for a control
    // with OnDragOver, whose handler decides. DragDrop: an accepted drop. The source
    // hears DoStartDrag/DoEndDrag, or DoStartDock/DoEndDock with DragKind dkDock.
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoStartDrag(TDragObject*& dragObject);
    virtual void DoEndDrag(TObject* target, int x, int y);
    virtual void DoStartDock(TDragDockObject*& dragObject);
    virtual void DoEndDock(TObject* target, int x, int y);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDock;
    TEndDragEvent OnEndDrag;
    TStartDockEvent OnStartDock;
    TStartDragEvent OnStartDrag;

    // Sends a control message to this control and returns its result.
    std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

    // Asks for a deferred repaint of the whole control.
    virtual void Invalidate();
    // Paints the control at once.
    virtual void Repaint();
    void Refresh() { Repaint(); }
    // Runs the deferred paints of the control's window now.
    void Update();

    // Called by the parent to paint the control (origin and clip already set up).
    virtual void PaintControl() {}

    void Loaded() override;

protected:
    // Handles a control message; overrides handle theirs and call the base for the rest.
    virtual void WndProc(TMessage& message);
    virtual void FontChanged();
    void Notification(TComponent* component, TOperation operation) override;
    // The size changed (after SetBounds).
    virtual void Resized() {}

private:
    friend class TWinControl;
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();
    // The parent's client area changed size: follow the anchors.
    void ParentResized();
    // Takes the present bounds and parent size as the ones anchors measure from.
    void KeepAnchorBase();
    void ConstraintsChanged();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool adoptingParentFont_ = false;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    std::string text_;
    TAlign align_ = alNone;
    TCursor cursor_ = crDefault;
    std::uint32_t controlStyle_ = 0;
    TAnchors anchors_{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> constraints_;
    // The bounds and the parent's client size that anchors measure from; they change
    // only when the bounds are set otherwise than by the anchors.
    TRect anchorBase_{};
    TPoint anchorParentSize_{};
    bool anchoring_ = false;
    TPopupMenu* popupMenu_ = nullptr;
    TCursor dragCursor_ = crDrag;
    TDragKind dragKind_ = dkDrag;
    TDragMode dragMode_ = dmManual;
};

// A control that holds other controls and runs their painting.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    TPoint ClientOrigin() const override;
    // The innermost visible control under a client point (the topmost where they
    // overlap); null for this control's own background.
    TControl* ControlAtPos(TPoint p) const;
    // Whether control is a child of this one, at any depth. Compares pointers only, so
    // it may be asked about a control that has gone.
    bool ContainsControl(const TControl* control) const;

    // Marks part of the client area for repainting later (client coordinates).
    virtual void InvalidateRect(const TRect& r);
    // The area waiting for a deferred paint; empty when nothing waits.
    const TRect& InvalidRect() const { return invalid_; }
    // Paints the controls that intersect the waiting area, then clears it.
    virtual void ProcessPaints();
    // Paints one child control at once.
    virtual void RepaintControl(TControl& control);
    // The canvas its children paint on (the window's surface); null while there is none.
    virtual TCanvas* SurfaceCanvas() { return nullptr; }

protected:
    void WndProc(TMessage& message) override;
    // Lets the children follow their anchors.
    void Resized() override;
    // Paints every visible child that intersects area, in z-order.
    void PaintControls(const TRect& area);

private:
    friend class TControl;
    void InsertControl(TControl* c) { controls_.push_back(c); }
    void RemoveControl(TControl* c);

    std::vector<TControl*> controls_;
    TRect invalid_{};
};

// A windowless control that paints on its parent's surface.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    std::string ClassName() const override { return "TGraphicControl"; }

    // The canvas for Paint: the parent's surface, clipped to this control, origin at
    // its top-left corner. Null while the control has no parent with a surface.
    TCanvas* Canvas() const;
    void PaintControl() override;

protected:
    virtual void Paint() {}
};

// A status-bar container: panes inside it may hand the size grip's hit test to it.
class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner) : TWinControl(owner) {}
    std::string ClassName() const override { return "TStatusBar"; }
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool v) { sizeGrip_ = v; }

protected:
    // WM_NCHITTEST: the size grip (a square at the right end) answers HTBOTTOMRIGHT.
    void WndProc(TMessage& message) override;

private:
    bool sizeGrip_ = true;
};

constexpr std::intptr_t HTBOTTOMRIGHT = 17;

// Packs a point into a message parameter: x in the low 16 bits, y in the next 16.
std::intptr_t PointToParam(TPoint p);
TPoint ParamToPoint(std::intptr_t param);

} // namespace kelvane
