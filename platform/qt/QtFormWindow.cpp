#include "platform/qt/QtFormWindow.h"

#include "platform/Application.h"
#include "platform/qt/SurfacePainting.h"
#include "platform/qt/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace kelvane::qt {

namespace {

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// An icon's images as a Qt icon; empty for an empty icon.
QIcon WindowIcon(const TIcon& icon) {
    QIcon result;
    for (const TIconImage& image : icon.Images()) {
        QImage q(image.Width, image.Height, QImage::Format_ARGB32);
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
                q.setPixel(x, y, image.Pixel(x, y));
        result.addPixmap(QPixmap::fromImage(q));
    }
    return result;
}

// The modifier keys and the buttons held during a mouse event.
TShiftState ShiftState(const QMouseEvent& event) {
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (keys & Qt::AltModifier)
        shift.Include(ssAlt);
    if (keys & Qt::ControlModifier)
        shift.Include(ssCtrl);
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift.Include(ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(ssMiddle);
    return shift;
}

// The platform's name for a button; none for the buttons it does not know.
std::optional<TMouseButton> Button(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

} // namespace

// ---- TSurfaceView ----

TSurfaceView::TSurfaceView(TForm& form, TQtFormPeer&, QWidget* parent)
    : QWidget(parent), form_(form) {
    // Every pixel comes from the surface: Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void TSurfaceView::paintEvent(QPaintEvent* event) {
    const int scale = SurfaceScaleFor(*this);
    painting_ = true;
    paintRegion_ = event->region();
    Guarded(&form_, [&] {
        form_.SetSurfaceScale(scale);
        form_.PeerPaint();
    });
    painting_ = false;
    PaintSurface(*this, form_.Surface(), form_.SurfaceScale(), paintRegion_);
}

void TSurfaceView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftState(*event);
    Guarded(&form_, [&] { form_.PeerMouseMove({p.x(), p.y()}, shift); });
    QWidget::mouseMoveEvent(event);
}

void TSurfaceView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (const auto button = Button(event->button()))
        Guarded(&form_, [&] { form_.PeerMouseDown(*button, ShiftState(*event), {p.x(), p.y()}); });
    event->accept();
}

void TSurfaceView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: a press that says so.
    const QPoint p = event->position().toPoint();
    if (const auto button = Button(event->button()))
        Guarded(&form_, [&] {
            form_.PeerMouseDown(*button, ShiftState(*event).Include(ssDouble), {p.x(), p.y()});
        });
    event->accept();
}

void TSurfaceView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (const auto button = Button(event->button()))
        Guarded(&form_, [&] { form_.PeerMouseUp(*button, ShiftState(*event), {p.x(), p.y()}); });
    event->accept();
}

void TSurfaceView::leaveEvent(QEvent* event) {
    Guarded(&form_, [&] { form_.PeerMouseLeave(); });
    QWidget::leaveEvent(event);
}

bool TSurfaceView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The pointer rests: show the hint of the control under it, as it reads now.
    auto* help = static_cast<QHelpEvent*>(event);
    std::string hint;
    TRect rect;
    bool shown = false;
    Guarded(&form_, [&] { shown = form_.HintAt({help->pos().x(), help->pos().y()}, hint, rect); });
    if (shown) {
        const QString text = QString::fromStdString(hint);
        QToolTip::showText(help->globalPos(), text, this, ToQRect(rect));
        // Name the tip's window after its text, so assistive and test tools can read it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() == Qt::ToolTip &&
                w->objectName() == QLatin1String("qtooltip_label"))
                w->setWindowTitle(text);
    } else
        QToolTip::hideText();
    return true;
}

// ---- TFormWindow ----

TFormWindow::TFormWindow(TForm& form, TQtFormPeer& peer) : form_(form), peer_(peer) {
    setObjectName("kelvane-form");
}

void TFormWindow::closeEvent(QCloseEvent* event) {
    // The form decides: the main form ends the program, another one hides.
    event->ignore();
    Guarded(&form_, [&] { form_.PeerCloseRequested(); });
}

void TFormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        peer_.MenuBar()->Deactivated();
    if (event->type() != QEvent::WindowStateChange)
        return;
    const TWindowState state = isMinimized() ? wsMinimized : isMaximized() ? wsMaximized : wsNormal;
    if (state == wsMaximized && !form_.BorderIcons().Contains(biMaximize)) {
        // A compositor's own title bar may maximise a window that offers no maximise
        // box: it goes back at once.
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
        return;
    }
    Guarded(&form_, [&] { form_.PeerWindowStateChanged(state); });
}

void TFormWindow::keyPressEvent(QKeyEvent* event) {
    if (!peer_.MenuBar()->KeyPress(*event))
        QWidget::keyPressEvent(event);
}

void TFormWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!peer_.MenuBar()->KeyRelease(*event))
        QWidget::keyReleaseEvent(event);
}

void TFormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    peer_.ReportGeometry();
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    peer_.ReportGeometry();
}

void TFormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Wayland tells no one when a window is minimised: Qt drops the state at once. The
    // request itself is the only sign, so it is reported as it is made.
    if (OnWayland() && windowHandle() && windowHandle() != stateWatched_) {
        stateWatched_ = windowHandle();
        connect(stateWatched_, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMinimized)
                Guarded(&form_, [&] { form_.PeerWindowStateChanged(wsMinimized); });
        });
    }
    peer_.ReportGeometry();
}

// ---- TQtFormPeer ----

TQtFormPeer::TQtFormPeer(TForm& form)
    : form_(form), window_(new TFormWindow(form, *this)),
      menuBar_(new TMenuBarWidget(form, window_)), view_(new TSurfaceView(form, *this, window_)) {
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_->hide();
    layout->setMenuBar(menuBar_);
    layout->addWidget(view_);
    view_->setFixedSize(0, 0);
    ApplyFlags();
}

TQtFormPeer::~TQtFormPeer() {
    // The window must not call back into the form while it goes.
    reporting_ = true;
    delete window_;
}

void TQtFormPeer::SetFramePos(int left, int top) {
    // The compositor places windows under Wayland.
    if (OnWayland())
        return;
    // For a top-level widget, move() places the frame's top-left corner.
    window_->move(left, top);
}

void TQtFormPeer::SetClientSize(int width, int height) {
    view_->setFixedSize(std::max(width, 0), std::max(height, 0));
}

void TQtFormPeer::SetCaption(const std::string& caption) {
    window_->setWindowTitle(QString::fromStdString(caption));
}

void TQtFormPeer::SetIcon(const TIcon& icon) {
    window_->setWindowIcon(WindowIcon(icon));
}

void TQtFormPeer::SetBorder(TFormBorderStyle style, bool minimizeBox, bool maximizeBox) {
    if (style == border_ && minimizeBox == minBox_ && maximizeBox == maxBox_)
        return;
    border_ = style;
    minBox_ = minimizeBox;
    maxBox_ = maximizeBox;
    ApplyFlags();
}

void TQtFormPeer::ApplyFlags() {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    switch (border_) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    default:
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (minBox_)
            flags |= Qt::WindowMinimizeButtonHint;
        if (maxBox_)
            flags |= Qt::WindowMaximizeButtonHint;
        break;
    }
    const bool wasVisible = window_->isVisible();
    window_->setWindowFlags(flags);
    // A fixed border keeps the window at exactly the size of its content.
    // Under Wayland it is only held from below: a window that cannot take the size a
    // compositor imposes (maximised) is ended with a protocol error.
    const bool sizeable = border_ == bsSizeable || border_ == bsSizeToolWin;
    window_->layout()->setSizeConstraint(sizeable      ? QLayout::SetDefaultConstraint
                                         : OnWayland() ? QLayout::SetMinimumSize
                                                       : QLayout::SetFixedSize);
    if (wasVisible)
        window_->show(); // new flags hide a window
}

void TQtFormPeer::SetMenu(TMainMenu* menu) {
    menuBar_->SetMenu(menu);
    window_->layout()->activate();
    ReportGeometry();
}

void TQtFormPeer::SetVisible(bool visible) {
    if (visible) {
        window_->show();
        // The first showing lays out the menu bar: the frame's thickness is known now.
        ReportGeometry();
    } else {
        window_->hide();
    }
}

void TQtFormPeer::SetWindowState(TWindowState state) {
    Qt::WindowStates s = window_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == wsMinimized)
        s |= Qt::WindowMinimized;
    else if (state == wsMaximized)
        s |= Qt::WindowMaximized;
    window_->setWindowState(s);
}

void TQtFormPeer::BringToFront() {
    window_->raise();
    window_->activateWindow();
}

void TQtFormPeer::InvalidateRect(const TRect& rect) {
    const QRect area = ToQRect(rect);
    // Drawn by the paint under way anyway: asking again would paint twice.
    if (view_->InPaint(area))
        return;
    view_->update(area);
}

TFrameExtents TQtFormPeer::FrameExtents() const {
    const QRect frame = window_->frameGeometry();
    const QRect inner = window_->geometry();
    const int menu = menuBar_->isVisibleTo(window_) ? TDrawnMenuBar::kHeight : 0;
    return {inner.left() - frame.left(), inner.top() - frame.top() + menu,
            frame.right() - inner.right(), frame.bottom() - inner.bottom()};
}

TPoint TQtFormPeer::ClientOrigin() const {
    const QPoint p = view_->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y()};
}

void TQtFormPeer::ReportGeometry() {
    if (reporting_)
        return;
    reporting_ = true;
    Guarded(&form_, [&] {
        form_.PeerFrameChanged();
        // Until the window is shown Qt reports the position it was given, so the form
        // keeps its own then; from the first showing on the window manager's word counts.
        // Wayland tells no program where its window is: there the form keeps its own.
        if (window_->testAttribute(Qt::WA_WState_Created) && window_->isVisible() && !OnWayland()) {
            const QPoint p = window_->pos();
            form_.PeerMoved(p.x(), p.y());
        }
    });
    reporting_ = false;
}

} // namespace kelvane::qt
