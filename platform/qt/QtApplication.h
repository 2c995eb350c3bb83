// The Qt backend of the application object: owns the QApplication, runs its loop,
// gives forms their windows, shows errors in message boxes and supplies the desktop's
// palette as the system colours. One instance lives for the whole run of the program.
#pragma once

#include "platform/Application.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/qt/QtErrorBox.h"
#include "platform/qt/QtEventLoop.h"

#include <QObject>

#include <memory>

class QApplication;

namespace kelvane::qt {

class TQtApplication : public QObject, public IApplicationBackend {
public:
    // Creates the QApplication (with no command-line arguments of the user's: the
    // program takes none) and installs itself, its loop and its error box into the
    // platform's application object.
    explicit TQtApplication(const char* programName);
    ~TQtApplication() override;

    std::unique_ptr<IFormPeer> CreateFormPeer(TForm& form) override;
    void RunLoop() override;
    void Quit() override;
    void SetTaskbarEntryVisible(bool visible) override;

    const IColorResolver& Colors() const { return colors_; }
    TQtEventLoop& EventLoop() { return loop_; }

private:
    void UpdateColors();

    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> app_;
    TQtEventLoop loop_;
    TQtErrorBox errorBox_;
    TPaletteColorResolver colors_;
};

} // namespace kelvane::qt
