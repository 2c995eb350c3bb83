// The picture check that the painting tests rely on.
#include "platform/canvas/Surface.h"
#include "support/PixelAssert.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using test::MatchesPicture;

class PixelAssertTest : public ::testing::Test {
protected:
    // Marks two pixels on a surface that is otherwise its default colour. The first test shows
    // that the default reads as 'W' and that these two pixels read as 'K' and 'S'.
    PixelAssertTest() {
        surface.SetPixel(1, 0, 0xFF000000u);
        surface.SetPixel(2, 1, 0xFF808080u);
    }
    TSurface surface{4, 3};
    const test::TPictureLegend legend = {{'W', clWhite}, {'K', clBlack}, {'S', clBtnShadow}};
};

TEST_F(PixelAssertTest, AcceptsTheExactPictureAndIgnoresDots) {
    EXPECT_TRUE(MatchesPicture(surface, Rect(0, 0, 4, 3), {"WKWW", "WWSW", "WWWW"}, legend));
    // Rects are left, top, right, bottom, so Rect(1, 0, 3, 2) covers columns 1–2 and rows 0–1.
    // That gives a 2×2 picture, and its dots skip (2,0) and (1,1).
    EXPECT_TRUE(MatchesPicture(surface, Rect(1, 0, 3, 2), {"K.", ".S"}, legend));
}

TEST_F(PixelAssertTest, NamesTheFirstWrongPixelAndWritesTheActualPicture) {
    // Two pixels differ: (2,1) holds 'S' where 'K' is expected, and (3,2) is white where 'K' is
    // expected. (2,1) is the first of the two, so it is the one the message names.
    const auto result = MatchesPicture(surface, Rect(0, 0, 4, 3), {"WKWW", "WWKW", "WWWK"}, legend);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("first wrong pixel (2, 1): expected 'K' #000000, actual #808080"), std::string::npos)
        << message;
    EXPECT_NE(message.find("2 wrong pixel(s)"), std::string::npos) << message;
    EXPECT_NE(message.find("\"WWSW\""), std::string::npos) << message; // the actual picture
    const auto at = message.find("written to ");
    ASSERT_NE(at, std::string::npos) << message;
    // 11 is the length of "written to ", so the rest of the message is taken as the path of the
    // written picture.
    EXPECT_TRUE(std::filesystem::exists(message.substr(at + 11)));
}

TEST_F(PixelAssertTest, RejectsAPictureOfTheWrongShapeOrWithUnknownLetters) {
    // Each of these fails: a picture with too few rows, one with a row one character too long, and
    // one with a letter ('Q') that is not in the legend.
    EXPECT_FALSE(MatchesPicture(surface, Rect(0, 0, 4, 3), {"WKWW", "WWSW"}, legend));
    EXPECT_FALSE(MatchesPicture(surface, Rect(0, 0, 4, 3), {"WKWW", "WWSWW", "WWWW"}, legend));
    EXPECT_FALSE(MatchesPicture(surface, Rect(0, 0, 4, 3), {"WKWW", "WWSW", "WWWQ"}, legend));
}

} // namespace
} // namespace kelvane
