// TApplication: the one application object. It creates the forms (the first becomes the
// main form), runs the message loop through a backend until told to terminate, keeps the
// taskbar entry, owns the title and reports every exception that escapes an event
// handler or a timer tick, keeping the loop running.
#pragma once

#include "platform/Component.h"
#include "platform/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class TForm;
class IFormPeer;

// Shows an error to the user: a message box in the program, a recorder in tests.
class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;
    virtual void ShowError(const std::string& caption, const std::string& message) = 0;
};

// What the application object needs of a windowing system (platform/qt/ gives one;
// tests give a fake). Everything runs on the user-interface thread.
class IApplicationBackend {
public:
    virtual ~IApplicationBackend() = default;
    // A new window for a form, called once from the form's constructor.
    virtual std::unique_ptr<IFormPeer> CreateFormPeer(TForm& form) = 0;
    // Dispatches messages until Quit is called; returns at once when Quit came first.
    virtual void RunLoop() = 0;
    virtual void Quit() = 0;
    // Shows or hides the application's entry in the desktop's taskbar.
    virtual void SetTaskbarEntryVisible(bool visible) = 0;
};

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    // Reached at process end. Forms still alive then (exit() before or during Run) are
    // let go, never destroyed: their windows belong to a window system that may be
    // half torn down, and the application's own lists are about to go.
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Installs the windowing backend (not owned); null leaves forms without windows.
    void SetBackend(IApplicationBackend* backend) { backend_ = backend; }
    IApplicationBackend* Backend() const { return backend_; }

    // Starts a run: nothing terminated, no main form yet.
    void Initialize();

    // Creates a form owned by the application and stores it in reference before its
    // OnCreate runs. The first form created this way becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        FormCreated(form);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form while ShowMainForm is on, then dispatches messages until
    // Terminate. Returns at once without a main form. Should the process end inside
    // the loop (exit() from a callback, a lost display), the forms' OnDestroy still
    // runs from an exit handler, so what they store on the way out is stored.
    void Run();
    bool Running() const { return running_; }
    // Ends the message loop.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Destroys every component the application owns, last created first; each form
    // runs its OnDestroy first.
    void DestroyForms();

    // Whether Run shows the main window by itself.
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool v) { showMainForm_ = v; }

    // The application's taskbar entry: shown whenever one of its forms becomes visible,
    // hidden when none is; a tray icon may hide it meanwhile.
    bool TaskbarEntryVisible() const { return taskbarEntryVisible_; }
    void SetTaskbarEntryVisible(bool v);

    // Fired when the main form is minimised or comes back from minimised.
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    // Reports the exception being handled (call from inside a catch block).
    void HandleException(TObject* sender);
    // Shows a message in the error box captioned with the title.
    void ShowException(const std::string& message);

    // Installs the reporter (not owned); null writes to standard error.
    void SetErrorReporter(IErrorReporter* reporter) { reporter_ = reporter; }

    // Bookkeeping of the forms, called by TForm.
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);
    void FormVisibilityChanged(TForm* form);
    void FormWindowStateChanged(TForm* form);
    const std::vector<TForm*>& Forms() const { return forms_; }

private:
    void FormCreated(TForm* form);
    static void ProcessEndsDuringRun();
    void AbandonForms();

    std::string title_;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool running_ = false;
    bool taskbarEntryVisible_ = false;
    IErrorReporter* reporter_ = nullptr;
    IApplicationBackend* backend_ = nullptr;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
};

TApplication& Application();

// The message with a full stop added when it has none at its end.
std::string WithFullStop(const std::string& message);

// Runs f; an exception it throws goes to the application object, never further. For
// every point where the windowing system calls into the platform.
template <class F> void Guarded(TObject* sender, F&& f) {
    try {
        f();
    } catch (...) {
        Application().HandleException(sender);
    }
}

} // namespace kelvane
