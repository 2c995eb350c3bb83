#include "platform/qt/about/QtAboutDlg.h"

#include "platform/qt/about/AboutBox.h"
#include "platform/qt/about/ExplodeEffect.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QScreen>

#include <memory>

namespace kelvane::qt {

namespace {

// Where the box's frame goes: centred on the screen or on the active window.
QRect Placement(const TAboutContent& c, const QSize& size) {
    QRect area = QGuiApplication::primaryScreen()->geometry();
    if (c.RelatePos == brOwner)
        if (QWidget* owner = QApplication::activeWindow())
            area = owner->frameGeometry();
    QRect box(QPoint(0, 0), size);
    box.moveCenter(area.center());
    return box;
}

class TQtAboutDlgBackend : public IAboutDlgBackend {
public:
    void Execute(const TAboutContent& c) override {
        QWidget* owner = QApplication::activeWindow();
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
