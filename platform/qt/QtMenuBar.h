// The form's menu bar on Qt: a strip above the client area that shows a TDrawnMenuBar
// in the form's font and colours and gives it the pointer. The window hands it the keys.
#pragma once

#include "platform/DrawnMenuBar.h"
#include "platform/Form.h"

#include <QWidget>

class QKeyEvent;

namespace kelvane::qt {

class TMenuBarWidget : public QWidget {
public:
    TMenuBarWidget(TForm& form, QWidget* parent);

    // Shows menu's top-level items; hidden without any.
    void SetMenu(TMainMenu* menu);
    // A key of the window; true when the menu bar used it.
    bool KeyPress(const QKeyEvent& event);
    bool KeyRelease(const QKeyEvent& event);
    // The window is no longer the active one: an Alt let go elsewhere (after a window
    // manager's Alt+Tab) must not select the bar.
    void Deactivated() {
        altAlone_ = false;
        bar_.Reset();
    }

    QSize sizeHint() const override { return {0, TDrawnMenuBar::kHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Runs the item with that command once the current event is over: its handler may
    // close or destroy the window.
    void Choose(std::uint32_t command);

    TForm& form_;
    TDrawnMenuBar bar_;
    // Alt is down and no other key came since.
    bool altAlone_ = false;
};

} // namespace kelvane::qt
