// TFontEngine: finds a face for a TFont and hands out its glyphs as one-bit bitmaps
// (no anti-aliasing, no kerning), which the canvas blits itself.
//
// Resolution: the window font "MS Sans Serif" is the bitmap face of the wine font
// package, loaded by path at the strike that matches the height (height -11: the
// 13-pixel strike, ascent 11, descent 2). Other names, or that name when the file is
// missing or has no fitting strike, go through the system's font locator (FontLocator.h:
// fontconfig on Linux) with the name as the family
// and "DejaVu Sans" after it, at an em of |Height| pixels (a positive Height is the cell
// height). Heights are capped at 2048 pixels. Bold takes a bold face when one is found
// and emboldens by one pixel (one more pixel of advance) otherwise; italic is asked of
// the locator only (the bitmap face has none); underline and strike-out are not drawn.
// A face for scale s (a canvas drawing s device pixels per logical pixel) is the font at
// s times its pixel size: the bitmap face only where it has a strike of exactly that
// cell height (the -11 font at scale 2 asks for 26 pixels), an outline face through
// the locator otherwise, rendered monochrome like every face. Such an outline face takes
// s times the cell height of the face at scale 1 and, when its printable ASCII is wider
// than s times that face's, is narrowed to it, so text laid out with the scale-1 metrics
// (labels of a fixed width) still fits.
// Faces and glyphs are cached for the life of the engine.
//
// Single-threaded: the user-interface thread draws all text.
#pragma once

#include "platform/Font.h"
#include "platform/canvas/FontLocator.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace kelvane {

// One glyph: a Width × Rows bitmap, one byte per pixel (1 = ink), placed Left pixels
// right of the pen position and with its first row Top pixels above the baseline.
struct TGlyph {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Rows = 0;
    int Advance = 0;
    std::vector<std::uint8_t> Ink;
};

// A face at one pixel size. Owned by its engine.
class TFontFace {
public:
    TFontFace(FT_FaceRec_* face, bool emboldenBitmaps, bool emboldenOutlines);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    // The text cell height: ascent plus descent.
    int CellHeight() const { return ascent_ + descent_; }
    // The glyph of a code point; a code point the face lacks draws as its missing-glyph box.
    const TGlyph& Glyph(char32_t codePoint);
    // What an invalid UTF-8 byte draws as: U+FFFD, or '?' when the face has no U+FFFD.
    char32_t Replacement() const { return replacement_; }

private:
    TGlyph Load(char32_t codePoint) const;

    FT_FaceRec_* face_;
    bool emboldenBitmaps_;
    bool emboldenOutlines_;
    int ascent_ = 0;
    int descent_ = 0;
    char32_t replacement_ = U'?';
    std::array<std::optional<TGlyph>, 256> latin_;
    std::unordered_map<char32_t, TGlyph> others_;
};

class TFontEngine {
public:
    struct TConfig {
        // Where the "MS Sans Serif" bitmap face may be, tried in order.
        std::vector<std::string> BitmapSansSerifPaths = DefaultBitmapSansSerifPaths();
        // Whether other faces are looked up through the system's font locator.
        bool UseSystemFonts = true;
    };

    TFontEngine();
    explicit TFontEngine(TConfig config);
    ~TFontEngine();
    TFontEngine(const TFontEngine&) = delete;
    TFontEngine& operator=(const TFontEngine&) = delete;

    // The engine the canvases use unless told otherwise.
    static TFontEngine& Shared();
    static std::vector<std::string> DefaultBitmapSansSerifPaths();

    // The face for a font's name, height and style at a scale (1 or more); null when
    // none can be loaded.
    TFontFace* Face(const TFont& font, int scale = 1);

    // The cell height assumed when no face is available: the height itself when
    // positive, else |Height| plus the window font's leading (13 for -11).
    static int FallbackCellHeight(int height);

private:
    // Name, height, bold, italic, scale.
    using TKey = std::tuple<std::string, int, bool, bool, int>;
    // What a face for a scale must match: a cell height and a width of printable ASCII.
    struct TFit {
        int Cell = 0;
        long long Width = 0;
    };
    std::unique_ptr<TFontFace> Open(const TKey& key, const TFit* fit);
    std::unique_ptr<TFontFace> OpenBitmapSansSerif(int height, bool bold, bool exact);
    std::unique_ptr<TFontFace> OpenThroughLocator(const std::string& name, int height, bool bold, bool italic,
                                                  bool exact, const TFit* fit);

    TConfig config_;
    FT_LibraryRec_* library_ = nullptr;
    // The system's font locator, made on first use.
    std::unique_ptr<IFontLocator> locator_;
    // Also remembers failures, so a missing face is not searched for on every repaint.
    std::map<TKey, std::unique_ptr<TFontFace>> faces_;
};

} // namespace kelvane
