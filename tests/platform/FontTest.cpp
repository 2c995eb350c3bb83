/*
 * Checks MulDiv's rounding and the TFont attributes built on it: the default face and height,
 * conversion between point size and pixel height, change notices that fire only when a value
 * really changes, and Assign copying every attribute with a single notice.
 */
#include "platform/Font.h"

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

TEST(FontTest, MulDivRoundsHalvesAwayFromZero) {
    struct Row { int a, b, c, expected; };
    // -11 × 72 / 96 = -8.25 gives -8; 8 × 96 / 72 = 10.67 gives 11; the halves ±0.5 and -2.5 round
    // away from zero to ±1 and -3; a divisor of 0 gives -1.
    for (const Row& r : {Row{-11, 72, 96, -8}, Row{8, 96, 72, 11}, Row{1, 1, 2, 1},
                         Row{-1, 1, 2, -1}, Row{1, 1, 3, 0}, Row{5, 1, -2, -3}, Row{1, 1, 0, -1}})
        EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected) << r.a << "*" << r.b << "/" << r.c;
}

TEST(FontTest, SizeFollowsHeightAtScreenResolution) {
    TFont f;
    EXPECT_EQ(f.Name(), "MS Sans Serif");
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetSize(22);
    // 22 × 96 / 72 = 29.33, which rounds to 29 and becomes the negative height -29.
    EXPECT_EQ(f.Height(), -29);
}

TEST(FontTest, ChangeNoticeOnlyForRealChanges) {
    TFont f;
    int notices = 0;
    f.OnChange = [&](TObject*) { ++notices; };
    f.SetColor(f.Color());
    f.SetName(f.Name());
    EXPECT_EQ(notices, 0);
    f.SetColor(clRed);
    f.SetStyle({fsBold});
    EXPECT_EQ(notices, 2);
}

TEST(FontTest, AssignCopiesEveryAttributeWithOneNotice) {
    TFont source;
    source.SetName("DejaVu Sans");
    source.SetHeight(-14);
    source.SetColor(clBlue);
    source.SetStyle({fsItalic, fsUnderline});
    source.SetCharset(ANSI_CHARSET);
    source.SetPitch(fpFixed);
    TFont target;
    int notices = 0;
    target.OnChange = [&](TObject*) { ++notices; };
    target.Assign(source);
    EXPECT_TRUE(target.SameAs(source));
    EXPECT_EQ(notices, 1);
    target.Assign(source);
    // Assigning equal attributes again changes nothing, so no second notice fires.
    EXPECT_EQ(notices, 1);
}

} // namespace
