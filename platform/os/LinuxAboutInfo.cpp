// The About box's system figures on Linux: /proc/meminfo, uname and the desktop's name
// from XDG_CURRENT_DESKTOP.
#include "platform/AboutDlg.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelvane {

TAboutSystemInfo ReadAboutSystemInfo() {
    TAboutSystemInfo info;
    std::ifstream meminfo("/proc/meminfo");
    std::ostringstream text;
    text << meminfo.rdbuf();
    info.Memory = ParseMemInfo(text.str());
    utsname u{};
    if (uname(&u) == 0)
        info.Kernel = std::string(u.sysname) + " " + u.release;
    if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP"))
        info.Desktop = desktop;
    return info;
}

} // namespace kelvane
