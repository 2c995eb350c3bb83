/*
 * Converts text between UTF-8 and UTF-16 with the API's two-pass measure-then-fill calls, and
 * finds the running program's file and folder.
 */
#include "platform/win32/WinText.h"

#include "platform/win32/WinApi.h"

#include <vector>

namespace kelvane::win32 {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only measures the result in UTF-16 units; zero means the conversion failed,
    // and the result is then an empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring ProgramPath() {
    // Long paths are grown into.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // A return equal to the buffer size means the path was cut short, so the buffer doubles
        // from 260 to 520, 1040 and so on until the path fits.
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring ProgramFolder() {
    // The module's own path never ends in a separator.
    const std::wstring path = ProgramPath();
    // With no separator, npos plus one wraps to zero and the folder is empty; C:\a\b.exe gives
    // C:\a\.
    return path.empty() ? path : path.substr(0, path.find_last_of(L"\\/") + 1);
}

} // namespace kelvane::win32
