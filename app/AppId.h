// The program's one reverse-DNS identifier. The desktop entry, the AppStream metainfo,
// the icon in the icon theme, the autostart entry and the session-bus name all carry it,
// so a desktop can tie them together. The build reads it from this line too (CMake
// parses it), so this is the only place to change it.
#pragma once

namespace kelvane {

inline constexpr const char* AppId = "io.github.morvath.Kelvane";

} // namespace kelvane
