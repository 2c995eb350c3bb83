/*
 * Points XDG_CONFIG_HOME at a config folder inside a temporary directory while the sandbox lives.
 * When it goes, the previous value is restored, or the variable is unset if there was none.
 */
#include "support/AutostartSandbox.h"

#include "platform/registry/TempDir.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace kelvane::test {

struct TAutostartSandbox::TSaved {
    TTempDir dir;
    std::optional<std::string> oldConfigHome;
};

TAutostartSandbox::TAutostartSandbox() : saved_(std::make_unique<TSaved>()) {
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("XDG_CONFIG_HOME"))
        saved_->oldConfigHome = old;
    ::setenv("XDG_CONFIG_HOME", (saved_->dir.Path() + "/config").c_str(), 1);
}

TAutostartSandbox::~TAutostartSandbox() {
    if (saved_->oldConfigHome)
        ::setenv("XDG_CONFIG_HOME", saved_->oldConfigHome->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace kelvane::test
