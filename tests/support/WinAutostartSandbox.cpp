/*
 * Saves the user's Run value for this program when the sandbox is built and switches
 * start-at-login off. When the sandbox goes, it writes the saved value back or, if there was none,
 * switches start-at-login off again.
 */
#include "support/AutostartSandbox.h"

#include "platform/registry/SystemRegistryStores.h"
#include "platform/win32/os/WinRunAtLogon.h"

#include <optional>

namespace kelvane::test {

namespace {
// The value app/win32 writes.
constexpr const char* kRunValue = "Kelvane";
} // namespace

struct TAutostartSandbox::TSaved {
    std::unique_ptr<IRegistryStores> stores = MakeSystemRegistryStores();
    std::optional<TRegValue> value;
};

TAutostartSandbox::TAutostartSandbox() : saved_(std::make_unique<TSaved>()) {
    // An empty optional means no value existed; the destructor uses that to choose between
    // restoring the value and switching off.
    saved_->value =
        saved_->stores->Store(HKEY_CURRENT_USER)->QueryValue(win32::RunKeyPath, kRunValue);
    // Tests start from "off", as from a fresh folder on Linux.
    win32::SetRunAtLogon(kRunValue, false, nullptr);
}

TAutostartSandbox::~TAutostartSandbox() {
    if (saved_->value)
        saved_->stores->Store(HKEY_CURRENT_USER)
            ->SetValue(win32::RunKeyPath, kRunValue, *saved_->value);
    else
        win32::SetRunAtLogon(kRunValue, false, nullptr);
}

} // namespace kelvane::test
