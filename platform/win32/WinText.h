// Text between the platform (UTF-8) and the Win32 API (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace kelvane::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The running program's file, and its folder with a trailing backslash; empty when the
// system cannot say.
std::wstring ProgramPath();
std::wstring ProgramFolder();

} // namespace kelvane::win32
