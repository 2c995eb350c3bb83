/*
 * Shows an error in a modal MessageBox with the error icon, owned by the window active at that
 * moment.
 */
#include "platform/win32/WinErrorBox.h"

#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace kelvane::win32 {

void TWinErrorBox::ShowError(const std::string& caption, const std::string& message) {
    MessageBoxW(GetActiveWindow(), Wide(message).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR);
}

} // namespace kelvane::win32
