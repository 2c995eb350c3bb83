/*
 * Draws the tray icon in a small frameless top-level widget and turns Qt's input events into
 * ITrayIconEvents calls. Every pointer move goes out with its shift state, and any double click
 * goes out as one call. A right click becomes a context-menu request only after the double-click
 * interval passes without a second click. The tip is kept in the widget and shown on Qt's ToolTip
 * event, and a new tip replaces one already on screen while the pointer is over the window.
 */
#include "platform/qt/tray/TrayIconWindow.h"

#include "platform/Application.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kelvane::qt {

// Each listed modifier and held button maps to one flag; any other modifier or button is dropped,
// and with none held the set stays empty.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier)
        s.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        s.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        s.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        s.Include(ssLeft);
    if (buttons & Qt::RightButton)
        s.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        s.Include(ssMiddle);
    return s;
}

TTrayIconWindow::TTrayIconWindow(ITrayIconEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), events_(events) {
    setAttribute(Qt::WA_AlwaysShowToolTips);  // the icon's window is never the active one
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    // The name the notification area may show for the icon.
    const std::string title = Application().Title();
    setWindowTitle((title.empty() ? QApplication::applicationName() : QString::fromStdString(title)) +
                   QStringLiteral(" tray icon"));
    setMinimumSize(16, 16);
    resize(PreferredSize, PreferredSize);
    menuDelay_.setSingleShot(true);
    // The timer fires once with the point saved by the right-button release, so the menu opens
    // where that click was.
    QObject::connect(&menuDelay_, &QTimer::timeout, this, [this] { events_.TrayContextMenu(menuAt_.x(), menuAt_.y()); });
}

void TTrayIconWindow::SetIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void TTrayIconWindow::SetTip(const QString& tip) {
    tip_ = tip;
    // Only a tip already showing while the pointer is over this window is redrawn; otherwise the
    // new text waits for the next ToolTip event.
    if (QToolTip::isVisible() && underMouse())
        ShowTip(QCursor::pos());
}

void TTrayIconWindow::ShowTip(const QPoint& globalPos) {
    // An empty tip hides whatever tip is on screen instead of showing an empty one.
    if (tip_.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(globalPos, tip_, this);
    // Name the tip's window after its text, so assistive and test tools can read it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->objectName() == QLatin1String("qtooltip_label"))
            w->setWindowTitle(tip_);
}

bool TTrayIconWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Returning true marks the event handled, so QWidget's default tool-tip handling is
        // skipped.
        ShowTip(static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void TTrayIconWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The icon at its own size when it fits, otherwise scaled down to fit.
    const QSize size = icon_.actualSize(QSize(32, 32)).boundedTo(this->size());
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    icon_.paint(&p, target);
}

void TTrayIconWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    events_.TrayMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TTrayIconWindow::mouseDoubleClickEvent(QMouseEvent*) {
    // Left, right and middle double clicks alike.
    menuDelay_.stop();
    inDoubleClick_ = true;
    events_.TrayDblClick();
}

void TTrayIconWindow::mouseReleaseEvent(QMouseEvent* event) {
    // For a right double click, the first release starts the timer, the double-click event stops
    // it and sets the flag, and the second release only clears the flag.
    const bool endsDoubleClick = inDoubleClick_;
    inDoubleClick_ = false;
    if (event->button() != Qt::RightButton || endsDoubleClick)
        return;
    menuAt_ = event->globalPosition().toPoint();
    // A second press within this interval becomes a double click, which stops the timer before it
    // fires.
    menuDelay_.start(QApplication::doubleClickInterval());
}

} // namespace kelvane::qt
