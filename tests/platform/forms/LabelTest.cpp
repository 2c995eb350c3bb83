/*
 * Tests TLabel in two ways. WrapLines is checked as a pure function, with a measure of five pixels
 * per character. A word-wrapped label is then painted on an 80 by 30 form, and the colours inside
 * and around its 41 by 13 box are counted. SetUp builds the form and label and paints once, so
 * each paint test starts with "Memory:" already drawn. A test that changes a property must call
 * PeerPaint again before it reads pixels.
 */
#include "FakeBackend.h"

#include "platform/Form.h"
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

// Every character is 5 pixels wide, so the cases read easily.
int FiveEach(const std::string& s) { return 5 * static_cast<int>(s.size()); }

// With five pixels per character, "two words" is 9 characters, which is 45 pixels. It fits a width
// of 45 but not 44, so at 44 it splits at the blank. In "a b c d", "a b" takes 15 pixels and fits,
// while "a b c" would take 25.
TEST(LabelWrapLines, BreaksOnlyBetweenWords) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Memory:", 41, {"Memory:"}},
        {"", 41, {""}},
        {"two words", 45, {"two words"}},
        {"two words", 44, {"two", "words"}},
        {"Resources:", 10, {"Resources:"}}, // too long a word keeps its own line
        {"a b c d", 15, {"a b", "c d"}},
        {"line\nbreak", 500, {"line", "break"}},
        {"a  b", 10, {"a", "b"}}, // the blanks at a break go
    };
    // The streamed text names the failing case in the message.
    for (const Case& c : cases)
        EXPECT_EQ(TLabel::WrapLines(c.text, c.width, FiveEach), c.lines) << '"' << c.text << '"';
}

class LabelPaint : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetClientWidth(80);
        form.SetClientHeight(30);
        label = new TLabel(&form);
        label->SetParent(&form);
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        // These bounds cover columns 15 to 55 and rows 8 to 20, the exact rectangle that PixelsOf
        // scans.
        label->SetBounds(15, 8, 41, 13);
        label->SetCaption("Memory:");
        form.PeerPaint();
    }
    std::uint32_t At(int x, int y) const { return form.Surface().Pixel(x, y); }
    // The columns of the label that hold a pixel of colour c.
    int PixelsOf(std::uint32_t c) const {
        int n = 0;
        // The loop limits match SetBounds(15, 8, 41, 13): y runs from 8 below 8+13, and x from 15
        // below 15+41.
        for (int y = 8; y < 21; ++y)
            for (int x = 15; x < 56; ++x)
                n += At(x, y) == c;
        return n;
    }

    // Declared before the form, so it is built before the form and destroyed after it.
    testing::AppFixtureState app;
    TForm form{nullptr};
    // Created with the form as owner and never deleted in this fixture.
    TLabel* label = nullptr;
};

TEST_F(LabelPaint, WritesItsCaptionInTheWindowFontOnItsBackground) {
    const std::uint32_t face = ClassicColors().Resolve(clBtnFace);
    const std::uint32_t text = ClassicColors().Resolve(clWindowText);
    // More than 20 text pixels shows that glyphs were drawn. A sum of 41*13 = 533 means every
    // pixel in the box is either text colour or face colour, with no third colour.
    EXPECT_GT(PixelsOf(text), 20);
    EXPECT_EQ(PixelsOf(text) + PixelsOf(face), 41 * 13);
    // Nothing outside the label's bounds.
    for (int x = 0; x < 80; ++x) {
        // Rows 7 and 21 lie just above and just below the label's rows 8 to 20, across the whole
        // form width.
        EXPECT_EQ(At(x, 7), face);
        EXPECT_EQ(At(x, 21), face);
    }
    EXPECT_EQ(label->Font().Name(), form.Font().Name()); // the window's font
}

TEST_F(LabelPaint, OpaqueUnlessTransparentAndGreyedWhenDisabled) {
    const std::uint32_t white = ClassicColors().Resolve(clWhite);
    label->SetColor(clWhite);
    form.PeerPaint();
    // (55, 20) is the label's bottom-right pixel. White there means the whole box is filled with
    // the label's colour, not just the area behind the glyphs.
    EXPECT_EQ(At(55, 20), white);

    label->SetEnabled(false);
    form.PeerPaint();
    // When disabled, no pixel is left in the window text colour; the caption is drawn in the
    // button shadow colour instead.
    EXPECT_EQ(PixelsOf(ClassicColors().Resolve(clWindowText)), 0);
    EXPECT_GT(PixelsOf(ClassicColors().Resolve(clBtnShadow)), 20);

    label->SetTransparent(true);
    form.PeerPaint();
    // Once transparent, the corner shows the form's face colour even though the label's colour is
    // still white.
    EXPECT_EQ(At(55, 20), ClassicColors().Resolve(clBtnFace));
}

TEST_F(LabelPaint, CaptionChangeRepaintsAndEmptyCaptionLeavesOnlyTheBackground) {
    label->SetCaption("");
    form.PeerPaint();
    // All 533 pixels of the box are face colour, so an empty caption draws no text at all.
    EXPECT_EQ(PixelsOf(ClassicColors().Resolve(clBtnFace)), 41 * 13);
}

} // namespace
} // namespace kelvane
