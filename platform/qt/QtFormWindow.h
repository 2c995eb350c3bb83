// A TForm on the screen: a top-level Qt window holding the menu bar and, below it, a
// view that shows the form's surface pixels. The peer forwards the form's requests to
// the window, and the window's events to the form, each behind a guard so nothing
// thrown reaches Qt.
#pragma once

#include "platform/Form.h"
#include "platform/FormPeer.h"
#include "platform/qt/QtMenuBar.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace kelvane::qt {

class TQtFormPeer;

// The client area: paints the surface and hands the pointer's moves, presses and
// releases to the form for its controls.
class TSurfaceView : public QWidget {
public:
    TSurfaceView(TForm& form, TQtFormPeer& peer, QWidget* parent);
    // Whether area is being drawn by the paint now under way.
    bool InPaint(const QRect& area) const { return painting_ && paintRegion_.contains(area); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    TForm& form_;
    bool painting_ = false;
    QRegion paintRegion_;
};

// The top-level window.
class TFormWindow : public QWidget {
public:
    TFormWindow(TForm& form, TQtFormPeer& peer);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TForm& form_;
    TQtFormPeer& peer_;
    QPointer<QWindow> stateWatched_;
};

class TQtFormPeer : public IFormPeer {
public:
    explicit TQtFormPeer(TForm& form);
    ~TQtFormPeer() override;

    void SetFramePos(int left, int top) override;
    void SetClientSize(int width, int height) override;
    void SetCaption(const std::string& caption) override;
    void SetIcon(const TIcon& icon) override;
    void SetBorder(TFormBorderStyle style, bool minimizeBox, bool maximizeBox) override;
    void SetMenu(TMainMenu* menu) override;
    void SetVisible(bool visible) override;
    void SetWindowState(TWindowState state) override;
    void BringToFront() override;
    void InvalidateRect(const TRect& rect) override;
    TFrameExtents FrameExtents() const override;
    TPoint ClientOrigin() const override;

    TFormWindow* Window() const { return window_; }
    TSurfaceView* View() const { return view_; }
    TMenuBarWidget* MenuBar() const { return menuBar_; }
    // The window moved or its frame changed: tell the form.
    void ReportGeometry();

private:
    void ApplyFlags();

    TForm& form_;
    TFormWindow* window_;
    TMenuBarWidget* menuBar_;
    TSurfaceView* view_;
    TFormBorderStyle border_ = bsSizeable;
    bool minBox_ = true;
    bool maxBox_ = true;
    bool reporting_ = false;
};

} // namespace kelvane::qt
