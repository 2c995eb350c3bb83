// Keeps a test's use of the "start at login" switch (app/Autostart.h) away from the
// user's own. The switch starts off. On Linux it acts on a fresh configuration folder
// for the sandbox's lifetime; on Windows the user's Run value is put back as it was when
// the sandbox goes.
#pragma once

#include <memory>

namespace kelvane::test {

class TAutostartSandbox {
public:
    TAutostartSandbox();
    ~TAutostartSandbox();
    TAutostartSandbox(const TAutostartSandbox&) = delete;
    TAutostartSandbox& operator=(const TAutostartSandbox&) = delete;

private:
    struct TSaved;
    std::unique_ptr<TSaved> saved_;
};

} // namespace kelvane::test
