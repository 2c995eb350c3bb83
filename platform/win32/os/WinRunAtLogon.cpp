/*
 * Reads and writes the current user's Run value through the registry's wide-character calls,
 * opening HKEY_CURRENT_USER by its sign-extended number. RunsAtLogon only asks for the value's
 * size. SetRunAtLogon opens or creates the Run key, writes the quoted program path or deletes the
 * value, closes the key on every path after opening, and reports failures through Fail.
 */
#include "platform/win32/os/WinRunAtLogon.h"

#include "platform/registry/RegistryTypes.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace kelvane::win32 {

namespace {

// The system's handle of HKEY_CURRENT_USER (WinApi.h leaves the platform's number).
::HKEY UserRoot() {
    // The cast goes through LONG so the number sign-extends on 64-bit systems, as the system's own
    // HKEY constants do.
    return reinterpret_cast<::HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(HKEY_CURRENT_USER)));
}

bool Fail(std::string* error, const std::string& message, LONG code) {
    if (error)
        *error = message + " (error " + std::to_string(code) + ")";
    return false;
}

} // namespace

bool RunsAtLogon(std::string_view name) {
    // The size in bytes, terminating NUL included: more than one character means a command.
    DWORD size = 0;
    const LONG result =
        RegGetValueW(UserRoot(), Wide(RunKeyPath).c_str(), Wide(name).c_str(),
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr, &size);
    // An empty text still takes two bytes for its NUL, so it counts as no command; REG_EXPAND_SZ
    // is accepted unexpanded.
    return result == ERROR_SUCCESS && size > sizeof(wchar_t);
}

bool SetRunAtLogon(std::string_view name, bool on, std::string* error) {
    ::HKEY key = nullptr;
    LONG result =
        RegCreateKeyExW(UserRoot(), Wide(RunKeyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return Fail(error, "cannot open the Run key of the current user", result);
    if (on) {
        const std::wstring program = ProgramPath();
        if (program.empty()) {
            RegCloseKey(key);
            return Fail(error, "cannot find the program's own file",
                        static_cast<LONG>(GetLastError()));
        }
        // Quotes keep a path with spaces one word of the command line.
        const std::wstring command = L"\"" + program + L"\"";
        result = RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    } else {
        result = RegDeleteValueW(key, Wide(name).c_str());
        if (result == ERROR_FILE_NOT_FOUND)
            result = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return Fail(error, on ? "cannot write the Run value" : "cannot remove the Run value",
                    result);
    return true;
}

} // namespace kelvane::win32
