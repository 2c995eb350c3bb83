// TApplication: the one application object. It owns the title and reports every
// exception that escapes an event handler or a timer tick, keeping the loop running.
#pragma once

#include "platform/Component.h"

#include <string>

namespace kelvane {

// Shows an error to the user: a message box in the program, a recorder in tests.
class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;
    virtual void ShowError(const std::string& caption, const std::string& message) = 0;
};

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    std::string ClassName() const override { return "TApplication"; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // Whether Run shows the main window by itself.
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool v) { showMainForm_ = v; }

    // Reports the exception being handled (call from inside a catch block).
    void HandleException(TObject* sender);
    // Shows a message in the error box captioned with the title.
    void ShowException(const std::string& message);

    // Installs the reporter (not owned); null writes to standard error.
    void SetErrorReporter(IErrorReporter* reporter) { reporter_ = reporter; }

private:
    std::string title_;
    bool showMainForm_ = true;
    IErrorReporter* reporter_ = nullptr;
};

TApplication& Application();

// The message with a full stop added when it has none at its end.
std::string WithFullStop(const std::string& message);

} // namespace kelvane
