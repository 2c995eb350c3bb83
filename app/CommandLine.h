// The program's command line: what the user asked for, and the texts it prints. Reading
// it touches nothing else, so --help and --version answer before any window system is
// opened.
#pragma once

#include <string>

namespace kelvane {

enum TCommandAction {
    caRun,       // no options: start (or bring back the running copy)
    caHelp,      // -h, --help
    caVersion,   // -V, --version
    caAutostart, // --autostart on|off
    caError,     // something the program does not understand
};

struct TCommandLine {
    TCommandAction action = caRun;
    bool autostartOn = false; // for caAutostart
    std::string error;        // for caError: one line without the program name
};

// Options: -h/--help, -V/--version, --autostart on|off (also --autostart=on). Each may
// be given once; --help and --version win over --autostart, the first of them over the
// other. Anything else (an unknown option, a plain argument, a missing or wrong value,
// an option twice) is caError.
TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The full help (for --help, on standard output) and the short usage (after an error, on
// standard error); both end in a newline.
std::string HelpText();
std::string UsageText();
// "kelvane <version>".
std::string VersionText();

// True when a window system can be reached: DISPLAY or WAYLAND_DISPLAY is set and not
// empty, or QT_QPA_PLATFORM names a platform that needs neither (offscreen, vnc...).
bool HasDisplay(const char* display, const char* waylandDisplay, const char* qpaPlatform);

} // namespace kelvane
