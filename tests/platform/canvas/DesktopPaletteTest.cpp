#include "platform/canvas/DesktopPalette.h"

#include "support/TestPalettes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane {
namespace {

std::uint32_t Rgb(const IColorResolver& colors, TColor color) {
    return colors.Resolve(color) & 0xFFFFFFu;
}

// Every role of a palette.
std::vector<std::uint32_t*> Roles(TDesktopPalette& p) {
    return {&p.Window,
            &p.WindowText,
            &p.Base,
            &p.Text,
            &p.Button,
            &p.ButtonText,
            &p.Light,
            &p.Midlight,
            &p.Mid,
            &p.Dark,
            &p.Shadow,
            &p.Highlight,
            &p.HighlightedText,
            &p.Link,
            &p.ToolTipBase,
            &p.ToolTipText,
            &p.DisabledText,
            &p.InactiveMid,
            &p.InactiveWindowText};
}

TEST(DesktopPalette, ContrastRatioFollowsRelativeLuminance) {
    const struct {
        std::uint32_t a, b;
        double ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0},    {0xFFFFFF, 0x000000, 21.0}, // symmetric
        {0x777777, 0x777777, 1.0},     {0x777777, 0xFFFFFF, 4.48}, {0x15539E, 0x353535, 1.61},
        {0x3DAEE9, 0xEFF0F1, 2.19},    {0xFF0000, 0x000000, 5.25}, {0x0000FF, 0xFFFFFF, 8.59},
        {0xFF777777, 0x00777777, 1.0}, // the alpha byte does not count
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " on " << c.b;
}

// The text colours and the bar colour read on the face under each palette; the bar
// keeps Highlight where it reads, else takes Link.
TEST(DesktopPalette, TextAndBarColoursReadOnTheFace) {
    const std::uint32_t expectedBar[] = {0x2980B9, 0x3DAEE9, 0x3584E4}; // light, breeze, adwaita
    for (std::size_t i = 0; i < std::size(test::kTestPalettes); ++i) {
        const auto& [name, palette] = test::kTestPalettes[i];
        const TPaletteColorResolver colors = SystemColorsFromPalette(palette);
        const std::uint32_t face = Rgb(colors, clBtnFace);
        EXPECT_EQ(face, palette.Button) << name;
        EXPECT_EQ(Rgb(colors, clHighlight), expectedBar[i]) << name;
        for (TColor text : {clHighlight, clBtnText, clWindowText})
            EXPECT_GE(ContrastRatio(Rgb(colors, text), face), kMinTextContrast)
                << name << " " << std::hex << text;
    }
}

// Every other system colour is its role as it is; a palette of distinct values shows
// a colour taken from the wrong role.
TEST(DesktopPalette, OtherSystemColoursTakeTheirRoles) {
    TDesktopPalette p{};
    std::uint32_t value = 0x010101;
    for (std::uint32_t* role : Roles(p)) {
        *role = value;
        value += 0x010101;
    }
    p.Button = 0xFFFFFF; // every dark value above reads on it
    const TPaletteColorResolver colors = SystemColorsFromPalette(p);
    const struct {
        TColor color;
        std::uint32_t role;
    } table[] = {
        {clScrollBar, p.Button},
        {clBackground, p.Dark},
        {clActiveCaption, p.Highlight},
        {clInactiveCaption, p.InactiveMid},
        {clMenu, p.Window},
        {clWindow, p.Base},
        {clWindowFrame, p.WindowText},
        {clMenuText, p.WindowText},
        {clWindowText, p.Text},
        {clCaptionText, p.HighlightedText},
        {clActiveBorder, p.Button},
        {clInactiveBorder, p.Button},
        {clAppWorkSpace, p.Mid},
        {clHighlight, p.Highlight},
        {clHighlightText, p.HighlightedText},
        {clBtnFace, p.Button},
        {clBtnShadow, p.Dark},
        {clGrayText, p.DisabledText},
        {clBtnText, p.ButtonText},
        {clInactiveCaptionText, p.InactiveWindowText},
        {clBtnHighlight, p.Light},
        {cl3DDkShadow, p.Shadow},
        {cl3DLight, p.Midlight},
        {clInfoText, p.ToolTipText},
        {clInfoBk, p.ToolTipBase},
    };
    for (const auto& row : table)
        EXPECT_EQ(Rgb(colors, row.color), row.role) << std::hex << row.color;
}

// Candidates are tried in order; when none reads, black or white, whichever reads better.
TEST(DesktopPalette, FallsBackToTheNextReadableColour) {
    TDesktopPalette p = test::AdwaitaDarkPalette();
    p.Link = p.Highlight; // neither reads on the face now
    EXPECT_EQ(Rgb(SystemColorsFromPalette(p), clHighlight), p.ButtonText);
    p.Text = p.Button; // clWindowText: Text does not read, WindowText does
    EXPECT_EQ(Rgb(SystemColorsFromPalette(p), clWindowText), p.WindowText);

    const struct {
        std::uint32_t one, readable;
    } equal[] = {
        {0x808080, 0x000000}, {0x202020, 0xFFFFFF}, {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}};
    for (const auto& c : equal) {
        TDesktopPalette same;
        for (std::uint32_t* role : Roles(same))
            *role = c.one;
        const TPaletteColorResolver colors = SystemColorsFromPalette(same);
        EXPECT_EQ(Rgb(colors, clBtnFace), c.one);
        for (TColor text : {clHighlight, clBtnText, clWindowText})
            EXPECT_EQ(Rgb(colors, text), c.readable) << std::hex << c.one << " " << text;
    }
}

} // namespace
} // namespace kelvane
