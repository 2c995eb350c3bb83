#include "platform/canvas/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kelvane {

namespace {

constexpr const char* kWindowFontName = "MS Sans Serif";
constexpr const char* kFallbackFamily = "DejaVu Sans";
// Faces are sized up to this many pixels: a larger request (up to |INT_MIN|) would only
// make FreeType fail or allocate huge glyphs.
constexpr long long kMaxPixelSize = 2048;
// Height 0 asks for the default size: the window font's 11-pixel em.
constexpr int kDefaultEm = 11;

bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

// The em of a font in pixels: |Height| for a character height (negative).
long long EmPixels(int height) {
    if (height == 0)
        return kDefaultEm;
    return std::clamp(std::llabs(static_cast<long long>(height)), 1LL, kMaxPixelSize);
}

// The cell height a font asks for: a positive Height is one; a negative one is an em,
// to which the window font adds 2 pixels of leading per 11 (-11 asks for 13).
long long WantedCell(int height) {
    if (height > 0)
        return std::min<long long>(height, kMaxPixelSize);
    return (EmPixels(height) * 13 + 5) / 11;
}

// The strike of a bitmap-only face nearest to the wanted cell height, or -1 when even
// the nearest is more than a quarter off (or, when exact, off at all).
int NearestStrike(FT_Face face, long long wantedCell, bool exact) {
    int best = -1;
    long long bestDiff = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const long long diff = std::llabs(face->available_sizes[i].height - wantedCell);
        if (best < 0 || diff < bestDiff) {
            best = i;
            bestDiff = diff;
        }
    }
    return best >= 0 && (exact ? bestDiff == 0 : bestDiff * 4 <= wantedCell) ? best : -1;
}

int Pixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// Copies a rendered glyph bitmap as one byte per pixel, any pixel mode to ink or not.
void CopyInk(FT_Library library, const FT_Bitmap& source, TGlyph& g) {
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    const FT_Bitmap* bm = &source;
    int levels = bm->pixel_mode == FT_PIXEL_MODE_GRAY ? std::max<int>(bm->num_grays, 2) : 2;
    const bool direct = bm->pitch >= 0 && (bm->pixel_mode == FT_PIXEL_MODE_MONO || bm->pixel_mode == FT_PIXEL_MODE_GRAY);
    if (!direct) {
        if (FT_Bitmap_Convert(library, &source, &converted, 1) != 0) {
            FT_Bitmap_Done(library, &converted);
            return;
        }
        bm = &converted;
        levels = std::max<int>(converted.num_grays, 2);
    }
    g.Width = static_cast<int>(bm->width);
    g.Rows = static_cast<int>(bm->rows);
    g.Ink.assign(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Rows), 0);
    for (int y = 0; y < g.Rows; ++y) {
        const unsigned char* row = bm->buffer + static_cast<std::ptrdiff_t>(y) * bm->pitch;
        for (int x = 0; x < g.Width; ++x) {
            bool ink;
            if (bm->pixel_mode == FT_PIXEL_MODE_MONO)
                ink = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
            else
                ink = row[x] * 2 >= levels; // at least half covered
            g.Ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) + static_cast<std::size_t>(x)] = ink;
        }
    }
    FT_Bitmap_Done(library, &converted);
}

// The characters whose width a face for a scale matches: printable ASCII.
constexpr char32_t kFitFirst = 0x20, kFitEnd = 0x7F;

// Narrows an outline face whose fit characters are wider than width pixels, by a
// horizontal transform of its outlines (and advances); heights stay. It aims 5 % under
// width, so that words of wide letters (M, m, W) fit too, not only the average.
void NarrowTo(FT_Face face, long long width) {
    long long advance = 0; // 26.6 pixels
    for (char32_t c = kFitFirst; c < kFitEnd; ++c)
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_TARGET_MONO) == 0)
            advance += face->glyph->advance.x;
    width = width * 19 / 20;
    if (advance <= width * 64)
        return;
    FT_Matrix narrow{static_cast<FT_Fixed>(width * 64 * 0x10000 / advance), 0, 0, 0x10000};
    FT_Set_Transform(face, &narrow, nullptr);
}

// Bold for a bitmap face: every ink pixel also inks its right neighbour.
void EmboldenInk(TGlyph& g) {
    if (g.Width == 0 || g.Rows == 0)
        return;
    const int w = g.Width + 1;
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(w) * static_cast<std::size_t>(g.Rows), 0);
    for (int y = 0; y < g.Rows; ++y)
        for (int x = 0; x < g.Width; ++x)
            if (g.Ink[static_cast<std::size_t>(y * g.Width + x)]) {
                ink[static_cast<std::size_t>(y * w + x)] = 1;
                ink[static_cast<std::size_t>(y * w + x + 1)] = 1;
            }
    g.Ink = std::move(ink);
    g.Width = w;
}

} // namespace

// ---- TFontFace ----

TFontFace::TFontFace(FT_Face face, bool emboldenBitmaps, bool emboldenOutlines)
    : face_(face), emboldenBitmaps_(emboldenBitmaps), emboldenOutlines_(emboldenOutlines) {
    ascent_ = Pixels(face_->size->metrics.ascender);
    descent_ = -Pixels(face_->size->metrics.descender);
    if (FT_Get_Char_Index(face_, 0xFFFD) != 0)
        replacement_ = 0xFFFD;
}

TFontFace::~TFontFace() { FT_Done_Face(face_); }

const TGlyph& TFontFace::Glyph(char32_t codePoint) {
    if (codePoint < latin_.size()) {
        auto& slot = latin_[codePoint];
        if (!slot)
            slot = Load(codePoint);
        return *slot;
    }
    auto it = others_.find(codePoint);
    if (it == others_.end())
        it = others_.emplace(codePoint, Load(codePoint)).first;
    return it->second;
}

TGlyph TFontFace::Load(char32_t codePoint) const {
    TGlyph g;
    const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0)
        return g; // an unloadable glyph draws nothing and takes no room
    FT_GlyphSlot slot = face_->glyph;
    bool emboldened = false;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (emboldenOutlines_) {
            FT_Outline_EmboldenXY(&slot->outline, 64, 0); // one pixel wider
            emboldened = true;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            return g;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        return g;
    g.Advance = Pixels(slot->advance.x);
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    CopyInk(slot->library, slot->bitmap, g);
    if (emboldenBitmaps_ && !emboldened) {
        EmboldenInk(g);
        emboldened = true;
    }
    if (emboldened)
        ++g.Advance;
    return g;
}

// ---- TFontEngine ----

TFontEngine::TFontEngine() : TFontEngine(TConfig{}) {}

TFontEngine::TFontEngine(TConfig config) : config_(std::move(config)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
        library_ = library;
}

TFontEngine::~TFontEngine() {
    faces_.clear(); // before the library that owns them
    if (library_)
        FT_Done_FreeType(library_);
}

TFontEngine& TFontEngine::Shared() {
    static TFontEngine engine;
    return engine;
}

std::vector<std::string> TFontEngine::DefaultBitmapSansSerifPaths() { return SystemBitmapSansSerifPaths(); }

int TFontEngine::FallbackCellHeight(int height) { return static_cast<int>(WantedCell(height)); }

TFontFace* TFontEngine::Face(const TFont& font, int scale) {
    const bool bold = font.Style().Contains(fsBold);
    const bool italic = font.Style().Contains(fsItalic);
    TKey key{font.Name(), font.Height(), bold, italic, std::max(scale, 1)};
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        TFit fit;
        if (TFontFace* unscaled = scale > 1 ? Face(font) : nullptr) {
            const long long s = scale;
            fit.Cell = static_cast<int>(std::min(unscaled->CellHeight() * s, kMaxPixelSize));
            for (char32_t c = kFitFirst; c < kFitEnd; ++c)
                fit.Width += unscaled->Glyph(c).Advance * s;
        }
        auto face = Open(key, fit.Cell > 0 ? &fit : nullptr);
        it = faces_.emplace(std::move(key), std::move(face)).first;
    }
    return it->second.get();
}

std::unique_ptr<TFontFace> TFontEngine::Open(const TKey& key, const TFit* fit) {
    const auto& [name, unscaled, bold, italic, scale] = key;
    // The height at the scale, in the font's own sign (0 is the default em), capped where
    // every size is capped anyway; a scaled face takes only a strike of exactly that size.
    int height = unscaled;
    if (scale > 1) {
        const long long scaled = (height == 0 ? -kDefaultEm : height) * static_cast<long long>(scale);
        height = static_cast<int>(std::clamp(scaled, -kMaxPixelSize, kMaxPixelSize));
    }
    const bool exact = scale > 1;
    if (!library_)
        return nullptr;
    if (SameName(name, kWindowFontName))
        if (auto face = OpenBitmapSansSerif(height, bold, exact))
            return face;
    if (config_.UseSystemFonts)
        return OpenThroughLocator(name, height, bold, italic, exact, fit);
    return nullptr;
}

std::unique_ptr<TFontFace> TFontEngine::OpenBitmapSansSerif(int height, bool bold, bool exact) {
    for (const std::string& path : config_.BitmapSansSerifPaths) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
            continue;
        const int strike = NearestStrike(face, WantedCell(height), exact);
        if (strike >= 0 && FT_Select_Size(face, strike) == 0)
            return std::make_unique<TFontFace>(face, bold, false);
        FT_Done_Face(face);
    }
    return nullptr;
}

std::unique_ptr<TFontFace> TFontEngine::OpenThroughLocator(const std::string& name, int height, bool bold,
                                                           bool italic, bool exact, const TFit* fit) {
    if (!locator_)
        locator_ = MakeSystemFontLocator();
    const std::optional<TFontFile> file = locator_ ? locator_->Find(name, kFallbackFamily, bold, italic) : std::nullopt;
    FT_Face face = nullptr;
    if (!file || FT_New_Face(library_, file->Path.c_str(), file->Index, &face) != 0)
        return nullptr;

    bool sized = false;
    if (FT_IS_SCALABLE(face)) {
        FT_Size_RequestRec request{};
        request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
        request.height = static_cast<FT_Long>((height > 0 ? WantedCell(height) : EmPixels(height)) * 64);
        if (fit) { // as high and at most as wide as the unscaled face, scaled
            request.type = FT_SIZE_REQUEST_TYPE_CELL;
            request.height = static_cast<FT_Long>(fit->Cell) * 64;
        }
        sized = FT_Request_Size(face, &request) == 0;
        if (sized && fit)
            NarrowTo(face, fit->Width);
    } else {
        const int strike = NearestStrike(face, WantedCell(height), exact);
        sized = strike >= 0 && FT_Select_Size(face, strike) == 0;
    }
    if (!sized) {
        FT_Done_Face(face);
        return nullptr;
    }
    const bool boldFace = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool embolden = bold && !boldFace;
    return std::make_unique<TFontFace>(face, embolden, embolden);
}

} // namespace kelvane
