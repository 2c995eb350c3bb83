#include "platform/Application.h"

#include <cstdio>
#include <exception>

namespace kelvane {

std::string WithFullStop(const std::string& message) {
    if (message.empty() || message.back() == '.')
        return message;
    return message + '.';
}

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
    if (reporter_)
        reporter_->ShowError(title_, text);
    else
        std::fprintf(stderr, "%s: %s\n", title_.c_str(), text.c_str());
}

TApplication& Application() {
    static TApplication app;
    return app;
}

} // namespace kelvane
