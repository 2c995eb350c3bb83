// Starting a program at logon on Windows: a text value in the user's Run key
// (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run), which the shell
// starts at every logon. The value's name identifies the program; its text is the
// command line.
#pragma once

#include <string>
#include <string_view>

namespace kelvane::win32 {

inline constexpr const char* RunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// True when the Run key holds a value of that name with a command in it.
bool RunsAtLogon(std::string_view name);

// Writes the value (on: the running program's file, in double quotes) or deletes it
// (off; deleting a missing value succeeds). On failure returns false, leaves the value
// as it was and, when error is given, puts one line that says why into it.
bool SetRunAtLogon(std::string_view name, bool on, std::string* error);

} // namespace kelvane::win32
