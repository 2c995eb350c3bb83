// The seam between the font engine and the system's fonts: where a font file is.
//
// One implementation per platform, picked by the build: fontconfig on Linux
// (FontconfigLocator.cpp); on Windows the program's own folder and the Windows fonts
// folder (platform/win32/). What an implementation must do:
// - Find(family, fallback, bold, italic): the file (and face index) of the best
//   outline face for family, or for fallback when family has none, in the style asked
//   for as far as the system has it; nothing when neither can be found.
// - SystemBitmapSansSerifPaths(): where the classic window font's bitmap face may be
//   on this system, in the order to try.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct TFontFile {
    std::string Path;
    int Index = 0;
};

class IFontLocator {
public:
    virtual ~IFontLocator() = default;
    virtual std::optional<TFontFile> Find(const std::string& family, const std::string& fallback, bool bold,
                                          bool italic) = 0;
};

// The platform's locator, made on first use of the engine's system fonts.
std::unique_ptr<IFontLocator> MakeSystemFontLocator();
std::vector<std::string> SystemBitmapSansSerifPaths();

} // namespace kelvane
