// The "start at login" switch on Windows: the program's value in the user's Run key.
// (The desktop-entry functions of Autostart.h belong to the Linux build.)
#include "app/Autostart.h"

#include "platform/win32/os/WinRunAtLogon.h"

namespace kelvane {

namespace {
constexpr const char* kRunValue = "Kelvane";
} // namespace

bool AutostartEnabled() {
    return win32::RunsAtLogon(kRunValue);
}

bool SetAutostart(bool on, std::string* error) {
    return win32::SetRunAtLogon(kRunValue, on, error);
}

} // namespace kelvane
