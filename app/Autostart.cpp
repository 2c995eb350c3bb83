#include "app/Autostart.h"

#include "app/AppId.h"
#include "platform/os/UserConfigHome.h"
#include "platform/registry/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvane {

namespace {

// The running program's own file, so the entry starts the copy the user switched it on
// from (an installed /usr/bin/kelvane, or a build of one's own).
std::string ProgramPath() {
    std::vector<char> buffer(4096);
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return "kelvane";
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string EntryText() {
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Kelvane\n"
         << "Comment=Live meter of free memory and system resources\n"
         << "Exec=" << QuoteExecArgument(ProgramPath()) << "\n"
         << "Icon=" << AppId << "\n"
         << "Terminal=false\n"
         << "X-GNOME-Autostart-enabled=true\n";
    return text.str();
}

// The value of key in the file's [Desktop Entry] group, or empty.
std::string EntryValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.compare(0, key.size(), key) != 0)
            continue;
        std::size_t at = key.size();
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at < line.size() && line[at] == '=') {
            std::size_t start = line.find_first_not_of(' ', at + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

bool Fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    return false;
}

} // namespace

std::string AutostartEntryPath() {
    std::string config = UserConfigHome();
    if (config.empty())
        return {};
    return config + "/autostart/" + AppId + ".desktop";
}

std::string QuoteExecArgument(const std::string& argument) {
    static const char reserved[] = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    if (argument.find_first_of(reserved) == std::string::npos && !argument.empty()) {
        quoted = argument;
    } else {
        quoted = "\"";
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    }
    // The value is also a desktop entry string: its backslashes are escaped once more,
    // and a literal % is written %% so it is not read as a field code.
    std::string escaped;
    for (char c : quoted) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '%')
            escaped += "%%";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

bool AutostartEnabled() {
    std::string path = AutostartEntryPath();
    std::string text;
    struct stat info {};
    // An autostart entry is a few hundred bytes; anything far larger is not ours.
    if (path.empty() || ReadRegularFile(path, text, 64 * 1024, info) != 0)
        return false;
    return EntryValue(text, "Hidden") != "true" &&
           EntryValue(text, "X-GNOME-Autostart-enabled") != "false";
}

bool SetAutostart(bool on, std::string* error) {
    std::string path = AutostartEntryPath();
    if (path.empty())
        return Fail(error, "cannot find the home folder: set HOME or XDG_CONFIG_HOME");
    std::string folder = path.substr(0, path.rfind('/'));
    if (!on) {
        // No entry, or not even its folder: nothing to switch off.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
            return true;
        return Fail(error, "cannot remove " + path + ": " + std::strerror(errno));
    }
    // Folders the XDG rules create are private to the user.
    if (!MakeFolders(folder, 0700))
        return Fail(error, "cannot create the folder " + folder + ": " + std::strerror(errno));
    if (!ReplaceFileAtomically(path, EntryText(), 0644)) {
        int saved = errno;
        std::string why = ::access(folder.c_str(), W_OK) != 0 ? "the folder is not writable"
                                                              : std::strerror(saved);
        return Fail(error, "cannot write " + path + ": " + why);
    }
    return true;
}

} // namespace kelvane
