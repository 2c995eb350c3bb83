#include "platform/qt/about/QtAboutDlg.h"

#include "platform/qt/about/AboutBox.h"
#include "platform/qt/about/ExplodeEffect.h"
#include "platform/Application.h"
#include "platform/qt/QtFormWindow.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QScreen>

#include <memory>

namespace kelvane::qt {

namespace {

// The window the box belongs to: the active one, else the visible main window (under
// Wayland the compositor may leave no window active). The box is its transient child,
// so a compositor that places windows itself puts the box over it.
QWidget* Owner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    TForm* main = Application().MainForm();
    auto* peer = main ? dynamic_cast<TQtFormPeer*>(main->Peer()) : nullptr;
    return peer && peer->Window()->isVisible() ? peer->Window() : nullptr;
}

// Where the box's frame goes: centred on the screen or on the active window.
QRect Placement(const TAboutContent& c, const QSize& size) {
    QRect area = QGuiApplication::primaryScreen()->geometry();
    if (c.RelatePos == brOwner)
        if (QWidget* owner = Owner())
            area = owner->frameGeometry();
    QRect box(QPoint(0, 0), size);
    box.moveCenter(area.center());
    return box;
}

class TQtAboutDlgBackend : public IAboutDlgBackend {
public:
    void Execute(const TAboutContent& c) override {
        QWidget* owner = Owner();
        if (c.Style == bsSystem) {
            QMessageBox::about(owner, QString::fromStdString(c.Caption),
                               QString::fromStdString(c.AppName + "\n" + c.Version + "\n\n" + c.Description +
                                                      "\n" + c.Copyright + "\n" + c.Jump));
            return;
        }
        TAboutBox box(c, owner);
        box.adjustSize();
        if (c.Position == bpCenter) {
            const QRect place = Placement(c, box.size());
            box.move(place.topLeft());
            if (c.Effect == deExplode) {
                const QPoint from = QCursor::pos();
                PlayExplodeEffect(ExplodeOutlines({from.x(), from.y()},
                                                  {place.left(), place.top(), place.right() + 1, place.bottom() + 1}));
            }
        }
        box.exec();
    }
};

} // namespace

void InstallQtAboutDlg() {
    SetAboutDlgBackendFactory([]() -> std::unique_ptr<IAboutDlgBackend> { return std::make_unique<TQtAboutDlgBackend>(); });
}

} // namespace kelvane::qt
