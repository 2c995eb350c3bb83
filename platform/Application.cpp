#include "platform/Application.h"

#include "platform/Form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace kelvane {

std::string WithFullStop(const std::string& message) {
    if (message.empty() || message.back() == '.')
        return message;
    return message + '.';
}

// ---- the run ----

void TApplication::Initialize() {
    terminated_ = false;
    mainForm_ = nullptr;
}

void TApplication::FormCreated(TForm* form) {
    form->AfterConstruction();
    if (!mainForm_)
        mainForm_ = form;
}

TApplication::~TApplication() { AbandonForms(); }

void TApplication::Run() {
    if (!mainForm_)
        return;
    // Registered here, after everything the forms use on the way out (the settings
    // store, say) has been made: exit handlers and static destructors run in reverse
    // order of registration, so this one runs while those still exist.
    static const bool watching = std::atexit(&TApplication::ProcessEndsDuringRun) == 0;
    (void)watching;
    running_ = true;
    if (showMainForm_)
        mainForm_->SetVisible(true);
    while (!terminated_ && backend_)
        backend_->RunLoop();
    running_ = false;
}

void TApplication::ProcessEndsDuringRun() {
    TApplication& app = Application();
    if (!app.running_)
        return;
    app.running_ = false;
    // The forms say goodbye as on a normal end, last created first, and are let go.
    std::vector<TComponent*> components = app.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* form = dynamic_cast<TForm*>(*it))
            form->BeforeDestruction();
    app.AbandonForms();
}

void TApplication::AbandonForms() {
    AbandonComponents();
    forms_.clear();
    mainForm_ = nullptr;
}

void TApplication::Terminate() {
    terminated_ = true;
    if (backend_)
        backend_->Quit();
}

void TApplication::DestroyForms() {
    while (!Components().empty()) {
        TComponent* last = Components().back();
        if (auto* form = dynamic_cast<TForm*>(last))
            form->BeforeDestruction();
        if (last == mainForm_)
            mainForm_ = nullptr;
        // The component leaves the list from its own destructor.
        delete last;
    }
}

// ---- forms and the taskbar entry ----

void TApplication::AddForm(TForm* form) { forms_.push_back(form); }

void TApplication::RemoveForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (form == mainForm_)
        mainForm_ = nullptr;
    FormVisibilityChanged(nullptr);
}

void TApplication::SetTaskbarEntryVisible(bool v) {
    if (v == taskbarEntryVisible_)
        return;
    taskbarEntryVisible_ = v;
    if (backend_)
        backend_->SetTaskbarEntryVisible(v);
}

void TApplication::FormVisibilityChanged(TForm*) {
    const bool anyVisible = std::any_of(forms_.begin(), forms_.end(), [](TForm* f) {
        return f->Visible() && !f->IsDestroying();
    });
    SetTaskbarEntryVisible(anyVisible);
}

void TApplication::FormWindowStateChanged(TForm* form) {
    if (form != mainForm_)
        return;
    TNotifyEvent& event = form->WindowState() == wsMinimized ? OnMinimize : OnRestore;
    if (event)
        Guarded(this, [&] { event(this); });
}

// ---- errors ----

void TApplication::HandleException(TObject*) {
    std::string message = "Unknown error";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
    }
    ShowException(message);
}

void TApplication::ShowException(const std::string& message) {
    const std::string text = WithFullStop(message);
    try {
        if (reporter_) {
            reporter_->ShowError(title_, text);
            return;
        }
    } catch (...) {
        // The box itself failed: the message still goes to standard error.
    }
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), text.c_str());
}

TApplication& Application() {
    static TApplication app;
    return app;
}

} // namespace kelvane
