// Records the errors the application object reports instead of showing them.
#pragma once

#include "platform/Application.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvane::test {

class TErrorRecorder : public IErrorReporter {
public:
    TErrorRecorder() { Application().SetErrorReporter(this); }
    ~TErrorRecorder() override { Application().SetErrorReporter(nullptr); }
    void ShowError(const std::string& caption, const std::string& message) override {
        errors.emplace_back(caption, message);
    }
    std::vector<std::pair<std::string, std::string>> errors;
};

} // namespace kelvane::test
