/*
 * Tests ParseCommandLine's options and errors, the help, usage and version texts, and HasDisplay's
 * choice of whether there is a display to draw on. Each table of cases runs through one loop,
 * whose messages name the failing case.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace kelvane {
namespace {

// Puts the program name in front, as argv[0].
TCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "kelvane");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(ParseCommandLine, ReadsEveryOptionAndItsValue) {
    // --autostart takes its value from the next argument or after an equals sign. When --help or
    // --version wins, the --autostart value is still recorded.
    const struct {
        std::vector<const char*> args;
        TCommandAction action;
        bool autostartOn;
    } cases[] = {
        {{}, caRun, false},
        {{"--help"}, caHelp, false},
        {{"-h"}, caHelp, false},
        {{"--version"}, caVersion, false},
        {{"-V"}, caVersion, false},
        {{"--autostart", "on"}, caAutostart, true},
        {{"--autostart", "off"}, caAutostart, false},
        {{"--autostart=on"}, caAutostart, true},
        // --help and --version win over --autostart; the first of the two wins.
        {{"--autostart", "on", "--help"}, caHelp, true},
        {{"--version", "--help"}, caVersion, false},
        {{"-h", "-V"}, caHelp, false},
    };
    for (const auto& c : cases) {
        TCommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, c.action) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(line.autostartOn, c.autostartOn);
        EXPECT_TRUE(line.error.empty()) << line.error;
    }
}

TEST(ParseCommandLine, RefusesWhatItDoesNotUnderstandWithOneClearLine) {
    const struct {
        // Each of these ends in caError with one line of text: unknown options, values given to
        // options that take none, stray arguments, repeated options, and a missing, wrong or empty
        // --autostart value.
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"file.txt"}, "unexpected argument 'file.txt'"},
        {{"--help", "--help"}, "option '--help' given twice"},
        {{"-V", "-V"}, "option '-V' given twice"},
        {{"--autostart", "on", "--autostart", "off"}, "option '--autostart' given twice"},
        {{"--autostart"}, "option '--autostart' needs a value: on or off"},
        {{"--autostart", "yes"}, "option '--autostart' takes on or off, not 'yes'"},
        {{"--autostart="}, "option '--autostart' takes on or off, not ''"},
        // An error anywhere wins over --help: the user typed something wrong.
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        TCommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, caError) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLineTexts, HelpNamesEveryOptionAndUsageIsOneLine) {
    for (const char* option : {"--autostart on|off", "--help", "--version"})
        EXPECT_NE(HelpText().find(option), std::string::npos) << option;
    // The usage text has exactly one newline, and it is the last character.
    EXPECT_EQ(UsageText().find('\n'), UsageText().size() - 1);
    // rfind at position 0 checks that the version text starts with the program name and a space.
    EXPECT_EQ(VersionText().rfind("kelvane ", 0), 0u);
    EXPECT_EQ(VersionText().back(), '\n');
}

TEST(HasDisplay, NeedsAnX11OrWaylandDisplayUnlessQtIsToldToDrawWithout) {
    // Either display variable being non-empty is enough, and an empty string counts as unset. A
    // platform of xcb or wayland, alone or in a list, still needs a display, while offscreen draws
    // without one. An empty platform name changes nothing.
    const struct {
        const char *display, *wayland, *qpa;
        bool has;
    } cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", nullptr, false},
        {":0", nullptr, nullptr, true},        {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "xcb", false},      {nullptr, nullptr, "wayland;xcb", false},
        {nullptr, nullptr, "offscreen", true}, {nullptr, nullptr, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasDisplay(c.display, c.wayland, c.qpa), c.has)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.qpa ? c.qpa : "-");
}

} // namespace
} // namespace kelvane
