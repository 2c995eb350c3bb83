// The Win32 backend of the application object: runs the thread's message loop, gives
// forms their windows, shows errors in message boxes and supplies the desktop's colours
// (GetSysColor) as the system colours. One instance lives for the whole run.
#pragma once

#include "platform/Application.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/win32/WinErrorBox.h"
#include "platform/win32/WinEventLoop.h"

namespace kelvane::win32 {

class TWinApplication : public IApplicationBackend {
public:
    // Installs itself, its loop and its error box into the platform's application object.
    TWinApplication();
    ~TWinApplication() override;

    std::unique_ptr<IFormPeer> CreateFormPeer(TForm& form) override;
    void RunLoop() override;
    void Quit() override;
    void SetTaskbarEntryVisible(bool visible) override;

    // The desktop's colours changed: every form draws again in the new ones.
    void UpdateColors();
    const IColorResolver& Colors() const { return colors_; }
    TWinEventLoop& EventLoop() { return loop_; }

    // The running backend, or null.
    static TWinApplication* Instance();

private:
    TWinEventLoop loop_;
    TWinErrorBox errorBox_;
    TPaletteColorResolver colors_;
    bool quitting_ = false;
};

} // namespace kelvane::win32
