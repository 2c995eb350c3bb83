/*
 * Checks three things. The classic resolver maps each system colour to a fixed RGB value. Plain
 * RGB colours come back as opaque 0xAARRGGBB. A palette resolver can override one system index
 * without touching the other indices or the shared classic resolver.
 */
#include "platform/canvas/ColorResolver.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Resolve adds the opaque alpha byte 0xFF to each 0xRRGGBB row. A failing row is printed in hex so
// it names its colour.
TEST(ColorResolver, ClassicTableResolvesEverySystemColour) {
    const struct {
        TColor color;
        std::uint32_t rgb;
    } table[] = {
        {clScrollBar, 0xC0C0C0},   {clBackground, 0x008080},      {clActiveCaption, 0x000080},
        {clInactiveCaption, 0x808080}, {clMenu, 0xC0C0C0},        {clWindow, 0xFFFFFF},
        {clWindowFrame, 0x000000}, {clMenuText, 0x000000},        {clWindowText, 0x000000},
        {clCaptionText, 0xFFFFFF}, {clActiveBorder, 0xC0C0C0},    {clInactiveBorder, 0xC0C0C0},
        {clAppWorkSpace, 0x808080}, {clHighlight, 0x000080},      {clHighlightText, 0xFFFFFF},
        {clBtnFace, 0xC0C0C0},     {clBtnShadow, 0x808080},       {clGrayText, 0x808080},
        {clBtnText, 0x000000},     {clInactiveCaptionText, 0xC0C0C0}, {clBtnHighlight, 0xFFFFFF},
        {cl3DDkShadow, 0x000000},  {cl3DLight, 0xC0C0C0},         {clInfoText, 0x000000},
        {clInfoBk, 0xFFFFE1},
    };
    for (const auto& row : table)
        EXPECT_EQ(ClassicColors().Resolve(row.color), 0xFF000000u | row.rgb) << std::hex << row.color;
}

// Plain colours, including RGB(0x12, 0x34, 0x56), come back as 0xFFRRGGBB with the red byte
// highest.
TEST(ColorResolver, RgbValuesSwapToArgb) {
    const struct {
        TColor color;
        std::uint32_t argb;
    } table[] = {{clBlack, 0xFF000000u}, {clWhite, 0xFFFFFFFFu}, {clRed, 0xFFFF0000u}, {clNavy, 0xFF000080u},
                 {RGB(0x12, 0x34, 0x56), 0xFF123456u},
                 // Not colours of their own: clNone draws white, clDefault black.
                 {clNone, 0xFFFFFFFFu}, {clDefault, 0xFF000000u},
                 // A system index past the table has no colour: black.
                 {SystemColor(30), 0xFF000000u}};
    for (const auto& row : table)
        EXPECT_EQ(ClassicColors().Resolve(row.color), row.argb) << std::hex << row.color;
}

// Index 15 is clBtnFace's slot, as its resolved value shows, while index 99 lies outside the
// table. The neighbouring clBtnShadow keeps its classic grey. ClassicColors returns one shared
// object, and changes to a separate palette never reach it.
TEST(ColorResolver, SetSystemColorChangesOnlyThatIndex) {
    TPaletteColorResolver palette;
    palette.SetSystemColor(15, 0xD4D0C8);
    palette.SetSystemColor(99, 0x123456); // ignored
    EXPECT_EQ(palette.Resolve(clBtnFace), 0xFFD4D0C8u);
    EXPECT_EQ(palette.Resolve(clBtnShadow), 0xFF808080u);
    EXPECT_EQ(ClassicColors().Resolve(clBtnFace), 0xFFC0C0C0u);
    EXPECT_EQ(&ClassicColors(), &ClassicColors());
}

} // namespace
} // namespace kelvane
