// Text between the platform (UTF-8) and the Win32 API (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace kelvane::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The folder of the running program, with a trailing backslash.
std::wstring ProgramFolder();

} // namespace kelvane::win32
