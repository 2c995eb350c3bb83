// Fonts on Linux: fontconfig finds outline faces; the wine font package's bitmap face
// sits in one of the folders its packages have used.
#include "platform/canvas/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace kelvane {

namespace {

class TFontconfigLocator : public IFontLocator {
public:
    ~TFontconfigLocator() override {
        if (config_)
            FcConfigDestroy(config_);
    }

    std::optional<TFontFile> Find(const std::string& family, const std::string& fallback, bool bold,
                                  bool italic) override {
        // The locator's own configuration, loaded on first use (the process-wide one is
        // shared with the windowing toolkit).
        if (!config_)
            config_ = FcInitLoadConfigAndFonts();
        if (!config_)
            return std::nullopt;
        FcPattern* pattern = FcPatternCreate();
        if (!pattern)
            return std::nullopt;
        if (!family.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config_, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            return std::nullopt;
        std::optional<TFontFile> found;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = TFontFile{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
        return found;
    }

private:
    FcConfig* config_ = nullptr;
};

} // namespace

std::unique_ptr<IFontLocator> MakeSystemFontLocator() { return std::make_unique<TFontconfigLocator>(); }

std::vector<std::string> SystemBitmapSansSerifPaths() {
    // Where the wine font package puts the file, in the layouts it has used.
    return {"/usr/share/wine/fonts/ms_sans_serif.ttf", "/usr/share/fonts/wine/ms_sans_serif.ttf",
            "/usr/share/fonts/truetype/wine/ms_sans_serif.ttf", "/usr/lib/wine/fonts/ms_sans_serif.ttf",
            "/usr/local/share/wine/fonts/ms_sans_serif.ttf"};
}

} // namespace kelvane
