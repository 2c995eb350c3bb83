// The user's XDG autostart entry: $XDG_CONFIG_HOME/autostart/<AppId>.desktop
// (~/.config/autostart by default). The desktop starts every entry in that folder at
// login, so the entry's presence is the "start at login" switch.
#pragma once

#include <string>

namespace kelvane {

// True when the user's autostart entry exists and is not switched off inside the file
// (Hidden=true, or the GNOME key X-GNOME-Autostart-enabled=false).
bool AutostartEnabled();

// Writes (on) or removes (off) the user's autostart entry. The entry starts this very
// program file. Turning off an entry that does not exist succeeds. On failure (no home
// folder, a folder that cannot be created or written) returns false, leaves any existing
// entry as it was and, when error is given, puts one line that says why into it.
bool SetAutostart(bool on, std::string* error);

// The file behind both: <config home>/autostart/<AppId>.desktop, or empty when the user
// has no usable home folder.
std::string AutostartEntryPath();

// One Exec= argument quoted by the desktop entry rules: plain when it holds no reserved
// character, otherwise in double quotes with ", `, $ and \ escaped; then backslashes
// doubled for the file's string escaping and % doubled for field codes.
std::string QuoteExecArgument(const std::string& argument);

} // namespace kelvane
