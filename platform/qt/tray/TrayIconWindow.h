// The small window that stands in the X11 notification area as our icon. It paints
// the icon, reports every mouse movement, double click and right click (the context
// menu), and shows the tip as a tool-tip when the pointer rests on it.
#pragma once

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace kelvane::qt {

class TTrayIconWindow : public QWidget {
public:
    // The size the window asks of the notification area; the host may give another.
    static constexpr int PreferredSize = 22;

    explicit TTrayIconWindow(ITrayIconEvents& events);

    void SetIcon(const QIcon& icon);
    // Takes effect at once, also for a tip on screen.
    void SetTip(const QString& tip);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowTip(const QPoint& globalPos);

    ITrayIconEvents& events_;
    QIcon icon_;
    QString tip_;
    // A right click opens the menu only once it is clear that no double click follows
    // (a right double click shows the window, as the others do).
    QTimer menuDelay_;
    QPoint menuAt_;
    // The release that ends a double click opens no menu.
    bool inDoubleClick_ = false;
};

// The shift state of a mouse event in the platform's terms.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace kelvane::qt
