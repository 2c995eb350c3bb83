/*
 * Connects the Win32 backend to the platform's application object. The constructor initialises the
 * common controls, takes a snapshot of the system colours, records itself as the single instance
 * and installs itself as the backend, its error box as the error reporter and its loop as the
 * event loop. The destructor removes these in reverse order. RunLoop pumps the thread's messages
 * until WM_QUIT, and Quit sets a flag so that a later RunLoop returns at once.
 */
#include "platform/win32/WinApplication.h"

#include "platform/Form.h"
#include "platform/win32/WinFormPeer.h"
#include "platform/win32/WinPalette.h"

namespace kelvane::win32 {

namespace {
TWinApplication* instance = nullptr;
} // namespace

TWinApplication::TWinApplication() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    colors_ = SystemColors();
    // Instance() returns this pointer, which is null before construction and after destruction.
    instance = this;
    Application().SetBackend(this);
    Application().SetErrorReporter(&errorBox_);
    SetEventLoop(&loop_);
}

TWinApplication::~TWinApplication() {
    SetEventLoop(nullptr);
    Application().SetErrorReporter(nullptr);
    Application().SetBackend(nullptr);
    instance = nullptr;
}

TWinApplication* TWinApplication::Instance() { return instance; }

std::unique_ptr<IFormPeer> TWinApplication::CreateFormPeer(TForm& form) {
    form.SetColorResolver(colors_);
    return std::make_unique<TWinFormPeer>(form);
}

void TWinApplication::RunLoop() {
    // After Quit, its WM_QUIT has already been taken, so a new loop would wait with nothing to end
    // it.
    if (quitting_)
        return;
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TWinApplication::Quit() {
    quitting_ = true;
    PostQuitMessage(0);
}

void TWinApplication::SetTaskbarEntryVisible(bool) {
    // Each top-level window has its own taskbar button, present exactly while it is
    // shown; the platform keeps a form visible while the entry should show.
}

void TWinApplication::UpdateColors() {
    colors_ = SystemColors();
    // Each form is updated inside its own Guarded call, so one form's error does not stop the rest
    // from getting the new colours.
    for (TForm* form : Application().Forms())
        Guarded(form, [form, this] { form->SetColorResolver(colors_); });
}

} // namespace kelvane::win32
