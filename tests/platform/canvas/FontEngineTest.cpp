// Font resolution: the bitmap window font, the fontconfig fallback, no face at all.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/FontEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace kelvane {
namespace {

struct FontSpec {
    std::string name = "MS Sans Serif";
    int height = -11;
    TFontStyles style = {};
};

void Apply(TFont& f, const FontSpec& spec) {
    f.SetName(spec.name);
    f.SetHeight(spec.height);
    f.SetStyle(spec.style);
}

TFontFace* FaceOf(TFontEngine& engine, const FontSpec& spec) {
    TFont f;
    Apply(f, spec);
    return engine.Face(f);
}

// Draws text on a white surface and returns the colours on it.
std::set<std::uint32_t> DrawnColours(TFontEngine& engine, const FontSpec& spec = {}) {
    TSurface surface(120, 40);
    TCanvas canvas(surface, ClassicColors());
    canvas.SetFontEngine(&engine);
    Apply(canvas.Font(), spec);
    canvas.Font().SetColor(clBlack);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(2, 2, "Kelvane 95%");
    return std::set<std::uint32_t>(surface.Data(), surface.Data() + 120 * 40);
}

TEST(FontEngine, WindowFontIsTheThirteenPixelBitmapStrike) {
    TFontEngine engine;
    TFontFace* face = engine.Face(TFont{});
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Ascent(), 11);
    EXPECT_EQ(face->Descent(), 2);
    EXPECT_EQ(face->CellHeight(), 13);
}

TEST(FontEngine, WindowFontHeightsPickTheNearestStrike) {
    struct Case {
        int height, cell;
    } cases[] = {{-11, 13}, {13, 13}, {-13, 16}, {16, 16}, {-16, 20}, {20, 20}, {0, 13}};
    TFontEngine engine;
    for (auto c : cases) {
        TFontFace* face = FaceOf(engine, FontSpec{"ms sans serif", c.height});
        ASSERT_NE(face, nullptr) << c.height;
        EXPECT_EQ(face->CellHeight(), c.cell) << c.height;
    }
}

TEST(FontEngine, FacesAndGlyphsAreCached) {
    TFontEngine engine;
    TFontFace* face = engine.Face(TFont{});
    EXPECT_EQ(engine.Face(TFont{}), face);
    EXPECT_NE(FaceOf(engine, FontSpec{"MS Sans Serif", -11, {fsBold}}), face);
    EXPECT_EQ(&face->Glyph(U'9'), &face->Glyph(U'9'));
    EXPECT_EQ(&face->Glyph(U'\u20AC'), &face->Glyph(U'\u20AC'));
}

TEST(FontEngine, MissingBitmapFileFallsBackToAnOutlineFace) {
    TFontEngine engine({{"/nonexistent/ms_sans_serif.ttf"}, true});
    TFontFace* face = engine.Face(TFont{});
    ASSERT_NE(face, nullptr);
    // An 11-pixel em of the outline face: a cell a little taller than the em.
    EXPECT_GE(face->CellHeight(), 12);
    EXPECT_LE(face->CellHeight(), 15);
    EXPECT_EQ(DrawnColours(engine), (std::set<std::uint32_t>{0xFFFFFFFFu, 0xFF000000u}));
}

TEST(FontEngine, OtherNamesGoThroughFontconfigAndAPositiveHeightIsTheCell) {
    TFontEngine engine;
    TFontFace* em = FaceOf(engine, FontSpec{"DejaVu Sans", -20});
    TFontFace* cell = FaceOf(engine, FontSpec{"DejaVu Sans", 20});
    TFontFace* unknown = FaceOf(engine, FontSpec{"No Such Family Anywhere", -11});
    ASSERT_NE(em, nullptr);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(unknown, nullptr); // the fallback family
    EXPECT_GT(em->CellHeight(), 20);
    EXPECT_GE(cell->CellHeight(), 19);
    EXPECT_LE(cell->CellHeight(), 21);
    EXPECT_EQ(DrawnColours(engine, FontSpec{"DejaVu Sans", -11, {fsBold}}),
              (std::set<std::uint32_t>{0xFFFFFFFFu, 0xFF000000u}));
}

TEST(FontEngine, OutlineBoldIsWider) {
    TFontEngine engine({{}, true});
    TSurface surface(10, 10);
    TCanvas regular(surface, ClassicColors()), bold(surface, ClassicColors());
    regular.SetFontEngine(&engine);
    bold.SetFontEngine(&engine);
    regular.Font().SetName("DejaVu Sans");
    bold.Font().SetName("DejaVu Sans");
    bold.Font().SetStyle({fsBold});
    EXPECT_GT(bold.TextWidth("Kelvane 95%"), regular.TextWidth("Kelvane 95%"));
}

TEST(FontEngine, NoFaceAnywhereGivesNullAndAFallbackHeight) {
    TFontEngine engine({{}, false});
    EXPECT_EQ(engine.Face(TFont{}), nullptr);
    TSurface surface(20, 20);
    TCanvas canvas(surface, ClassicColors());
    canvas.SetFontEngine(&engine);
    EXPECT_EQ(canvas.TextHeight("95%"), 13);
    canvas.Font().SetHeight(20);
    EXPECT_EQ(canvas.TextHeight("95%"), 20);
    EXPECT_EQ(canvas.TextWidth("95%"), 0);
    EXPECT_EQ(DrawnColours(engine), (std::set<std::uint32_t>{0xFFFFFFFFu}));
}

TEST(FontEngine, ExtremeHeightsAreSafe) {
    TFontEngine engine;
    for (int height : {INT_MIN, INT_MAX, -100000, 1, -1}) {
        TFontFace* face = FaceOf(engine, FontSpec{"DejaVu Sans", height});
        ASSERT_NE(face, nullptr) << height;
        EXPECT_GT(face->CellHeight(), 0) << height;
        EXPECT_LE(face->CellHeight(), 4096) << height;
        EXPECT_GT(TFontEngine::FallbackCellHeight(height), 0);
    }
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

// A face for a scale is the font at that multiple of its size: a bitmap strike only
// when one has exactly that cell height, else nothing from the bitmap file.
TEST(FontEngine, ScaledFacesTakeOnlyAnExactStrike) {
    struct Case {
        int height, scale, cell; // cell 0: no face
    } cases[] = {{-11, 1, 13}, {-11, 2, 0}, {10, 2, 20}, {8, 2, 16}, {-11, 3, 0}, {0, 2, 0}, {14, 1, 13}};
    TFontEngine engine(TFontEngine::TConfig{.UseSystemFonts = false});
    for (auto c : cases) {
        TFont font;
        font.SetHeight(c.height);
        TFontFace* face = engine.Face(font, c.scale);
        EXPECT_EQ(face ? face->CellHeight() : 0, c.cell) << c.height << " at " << c.scale;
    }
}

int Advance(TFontFace& face, const std::string& text) {
    int width = 0;
    for (char c : text)
        width += face.Glyph(static_cast<unsigned char>(c)).Advance;
    return width;
}

// Without the bitmap strike the window font at scale 2 and 3 is an outline face with
// that multiple of the 13-pixel cell, no wider than the bitmap face magnified (so
// fixed-width labels still hold their text); extreme scales stay within the size cap.
TEST(FontEngine, ScaledWindowFontFallsBackToAnOutlineThatFitsTheLayout) {
    TFontEngine engine;
    TFontFace* unscaled = engine.Face(TFont{});
    ASSERT_NE(unscaled, nullptr);
    for (int scale : {2, 3}) {
        TFontFace* face = engine.Face(TFont{}, scale);
        ASSERT_NE(face, nullptr) << scale;
        EXPECT_NEAR(face->CellHeight(), 13 * scale, 1) << scale;
        for (const char* text : {"Memory:", "Resources:", "GDI:", "100%", "0123456789"}) {
            EXPECT_LE(Advance(*face, text), scale * Advance(*unscaled, text) + 2) << text << " at " << scale;
            EXPECT_GE(Advance(*face, text), scale * Advance(*unscaled, text) * 3 / 4) << text << " at " << scale;
        }
    }
    TFont huge;
    huge.SetHeight(INT_MIN);
    if (TFontFace* face = engine.Face(huge, 8)) {
        EXPECT_LE(face->CellHeight(), 3 * 2048);
    }
}

} // namespace
} // namespace kelvane
