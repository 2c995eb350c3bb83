/*
 * Turns the argument vector into one TCommandLine without touching anything else, and holds the
 * help, usage and version texts and the display check. ParseCommandLine reads the arguments once,
 * splits a long option at its first '=', counts each option and returns at the first error. The
 * action is picked only after the loop, so --help or --version win over --autostart in any order.
 * The build must define KELVANE_VERSION, or compiling stops here.
 */
#include "app/CommandLine.h"

#include <string_view>

#ifndef KELVANE_VERSION
#error "the build gives KELVANE_VERSION"
#endif

namespace kelvane {

namespace {

// An error result keeps autostartOn false whatever was read before the error.
TCommandLine Error(std::string message) {
    TCommandLine result;
    result.action = caError;
    result.error = std::move(message);
    return result;
}

bool NonEmpty(const char* value) {
    return value != nullptr && value[0] != '\0';
}

} // namespace

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
    TCommandLine result;
    // first keeps whichever of help and version came first: "--version --help" gives caVersion,
    // "--autostart on -h" gives caHelp.
    bool seenHelp = false, seenVersion = false, seenAutostart = false;
    TCommandAction first = caRun;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Only arguments starting with "--" are split, so "-h=x" stays whole, matches no option
        // and is reported as unknown.
        if (arg.rfind("--", 0) == 0) {
            if (std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        if (arg == "-h" || arg == "--help" || arg == "-V" || arg == "--version") {
            const bool help = arg == "-h" || arg == "--help";
            bool& seen = help ? seenHelp : seenVersion;
            if (hasValue)
                return Error("option '" + std::string(arg) + "' takes no value");
            if (seen)
                return Error("option '" + std::string(arg) + "' given twice");
            seen = true;
            if (first == caRun)
                first = help ? caHelp : caVersion;
        } else if (arg == "--autostart") {
            if (seenAutostart)
                return Error("option '--autostart' given twice");
            seenAutostart = true;
            if (!hasValue) {
                // The value may be the next argument; ++i consumes it so the loop does not read
                // "off" as an unexpected argument. "--autostart --help" therefore takes "--help"
                // as the value and fails.
                if (i + 1 >= argc)
                    return Error("option '--autostart' needs a value: on or off");
                value = argv[++i];
            }
            if (value == "on" || value == "off")
                result.autostartOn = value == "on";
            else
                return Error("option '--autostart' takes on or off, not '" + std::string(value) +
                             "'");
        } else if (!arg.empty() && arg[0] == '-') {
            // argv[i] rather than arg, so "--foo=1" is reported whole as '--foo=1'.
            return Error("unknown option '" + std::string(argv[i]) + "'");
        } else {
            return Error("unexpected argument '" + std::string(arg) + "'");
        }
    }
    // With no help or version seen, a valid --autostart gives caAutostart; no options at all give
    // caRun.
    result.action = first != caRun ? first : seenAutostart ? caAutostart : caRun;
    return result;
}

std::string UsageText() {
    return "Usage: kelvane [--autostart on|off] [--help] [--version]\n";
}

std::string HelpText() {
    return "Usage: kelvane [OPTION]\n"
           "Shows the free share of memory and of the system's resource pools in a small\n"
           "window and in the notification area.\n"
           "\n"
           "  --autostart on|off  start Kelvane at login (on) or stop doing so (off), then exit\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "Kelvane runs once per user and display: starting it again brings the running\n"
           "window to the front. The window position is kept in\n"
           "$XDG_CONFIG_HOME/kelvane (~/.config/kelvane by default).\n";
}

std::string VersionText() {
    return std::string("kelvane ") + KELVANE_VERSION + "\n";
}

bool HasDisplay(const char* display, const char* waylandDisplay, const char* qpaPlatform) {
    if (NonEmpty(display) || NonEmpty(waylandDisplay))
        return true;
    if (!NonEmpty(qpaPlatform))
        return false;
    // A platform chosen by hand that is neither X11 nor Wayland draws without a display.
    std::string_view platform = qpaPlatform;
    // Prefix matches also cover variants such as "wayland-egl"; a platform like "offscreen"
    // returns true.
    return platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0;
}

} // namespace kelvane
