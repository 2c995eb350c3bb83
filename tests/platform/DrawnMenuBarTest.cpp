// The drawn menu bar: layout and mnemonics, the pointer, the keyboard mode, and its
// pixels read back from the surface.
#include "platform/DrawnMenuBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kelvane {
namespace {

// The menu items are owned by owner, while the fixture holds the TMainMenu itself through menu.
// The 1 × 1 surface exists only so that measure can report caption widths to compare with the
// bar's layout.
class DrawnMenuBarTest : public ::testing::Test {
protected:
    // A menu of the given captions; item i is items[i].
    void Build(std::initializer_list<const char*> captions) {
        // Build adds one item per caption in order, keeps each in items so tests can reach its
        // Command, then hands the menu to the bar at width 200 and scale 1.
        menu = std::make_unique<TMainMenu>(&owner);
        for (const char* caption : captions) {
            auto* item = new TMenuItem(&owner);
            item->SetCaption(caption);
            menu->Items().Add(item);
            items.push_back(item);
        }
        bar.SetItems(menu.get());
        bar.SetSize(200, 1);
    }
    std::uint32_t Command(int i) const { return items.at(static_cast<std::size_t>(i))->Command(); }
    TPoint Centre(int i) const {
        const TRect r = bar.ItemRect(i);
        // Because the bar's rectangles start at row 0, half of Bottom is the vertical middle of an
        // item.
        return {(r.Left + r.Right) / 2, r.Bottom / 2};
    }
    // Turns a system colour into the pixel value the surface stores, so it can be compared with
    // Pixel reads.
    std::uint32_t Color(TColor c) const { return ClassicColors().Resolve(c); }

    TComponent owner{nullptr};
    std::unique_ptr<TMainMenu> menu;
    std::vector<TMenuItem*> items;
    TDrawnMenuBar bar;
    TSurface surface{1, 1};
    TCanvas measure{surface, ClassicColors()};
};

TEST_F(DrawnMenuBarTest, ItemsStandSideBySideAndTheMnemonicMarkIsNotDrawn) {
    Build({"Exit", "-", "&About", "R&&D"});
    // Because the separator is skipped, bar index 1 is "&About", which is items[2].
    ASSERT_EQ(bar.Count(), 3); // the separator has no place on a bar
    const int pad = TDrawnMenuBar::kItemPadding;
    EXPECT_EQ(bar.ItemRect(0),
              (TRect{0, 0, 2 * pad + measure.TextWidth("Exit"), TDrawnMenuBar::kHeight}));
    EXPECT_EQ(bar.ItemRect(1).Left, bar.ItemRect(0).Right);
    EXPECT_EQ(bar.ItemRect(1).Width(), 2 * pad + measure.TextWidth("About"));
    // "R&&D" is measured as "R&D": a doubled mark stands for a literal ampersand.
    EXPECT_EQ(bar.ItemRect(2).Width(), 2 * pad + measure.TextWidth("R&D"));
    // Right and bottom edges are exclusive, so the first x past the last item and the row kHeight
    // both hit nothing.
    EXPECT_EQ(bar.ItemAt({bar.ItemRect(2).Right, 5}), -1);
    EXPECT_EQ(bar.ItemAt({0, TDrawnMenuBar::kHeight}), -1);
    EXPECT_EQ(bar.ItemAt({bar.ItemRect(1).Left, 0}), 1);
}

TEST_F(DrawnMenuBarTest, AClickIsAPressAndAReleaseOnTheSameEnabledItem) {
    Build({"Exit", "About", "Off"});
    items[2]->SetEnabled(false);
    bar.SetItems(menu.get());
    int changes = 0;
    // OnChange counts each time the bar asks to be painted again.
    bar.OnChange = [&] { ++changes; };

    bar.MouseMove(Centre(1));
    EXPECT_EQ(bar.Hot(), 1);
    EXPECT_EQ(changes, 1);
    bar.MouseMove({Centre(1).X + 1, Centre(1).Y}); // same item: nothing to paint again
    EXPECT_EQ(changes, 1);
    bar.MouseDown(Centre(1));
    EXPECT_EQ(bar.Pressed(), 1);
    // There is no separator in this menu, so bar index 1 is items[1] and its command comes back.
    EXPECT_EQ(bar.MouseUp(Centre(1)), Command(1));
    // Releasing ends the press.
    EXPECT_EQ(bar.Pressed(), -1);

    bar.MouseDown(Centre(0));
    bar.MouseMove(Centre(1));
    // Moving to another item before releasing cancels the choice.
    EXPECT_EQ(bar.MouseUp(Centre(1)), 0u) << "released on another item";
    EXPECT_EQ(bar.MouseUp(Centre(0)), 0u) << "a release without a press";

    bar.MouseMove(Centre(2));
    EXPECT_EQ(bar.Hot(), -1) << "a disabled item is not raised";
    bar.MouseDown(Centre(2));
    EXPECT_EQ(bar.MouseUp(Centre(2)), 0u);
    bar.MouseLeave();
    EXPECT_EQ(bar.Hot(), -1);
}

TEST_F(DrawnMenuBarTest, KeyboardModeMovesChoosesAndLeaves) {
    Build({"Exit", "Off", "&Xtra", "About"});
    items[1]->SetEnabled(false);
    bar.SetItems(menu.get());
    bool handled = false;

    // The return value 0 means no command was chosen.
    EXPECT_EQ(bar.KeyDown(TMenuBarKey::Right, 0, handled), 0u);
    EXPECT_FALSE(handled) << "outside the keyboard mode only F10 is the bar's";
    EXPECT_EQ(bar.KeyDown(TMenuBarKey::Letter, U'a', handled), 0u);
    EXPECT_FALSE(handled);

    struct Step {
        TMenuBarKey key;
        int selectedAfter;
    };
    // F10 enters keyboard mode with item 0 selected. Items are 0 Exit, 1 Off (disabled), 2 Xtra
    // and 3 About.
    bar.KeyDown(TMenuBarKey::F10, 0, handled);
    EXPECT_TRUE(handled);
    // Right from 0 skips disabled 1 to reach 2; from 3 it wraps to 0; Left from 0 wraps to 3; Up
    // is taken but leaves the selection at 3.
    for (const Step step : {Step{TMenuBarKey::Right, 2}, // over the disabled item
                            Step{TMenuBarKey::Right, 3}, Step{TMenuBarKey::Right, 0}, // round
                            Step{TMenuBarKey::Left, 3}, Step{TMenuBarKey::Up, 3}}) {
        bar.KeyDown(step.key, 0, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(bar.Selected(), step.selectedAfter);
    }
    // Enter returns the selected item's command, here About's.
    EXPECT_EQ(bar.KeyDown(TMenuBarKey::Enter, 0, handled), Command(3));
    EXPECT_FALSE(bar.InKeyboardMode()) << "choosing leaves the mode";

    // Each of Escape, Alt and F10 leaves the mode; every round first re-enters it with AltTapped,
    // which selects item 0.
    for (TMenuBarKey leave : {TMenuBarKey::Escape, TMenuBarKey::Alt, TMenuBarKey::F10}) {
        bar.AltTapped();
        EXPECT_EQ(bar.Selected(), 0);
        bar.KeyDown(leave, 0, handled);
        EXPECT_FALSE(bar.InKeyboardMode());
    }
    bar.AltTapped();
    bar.AltTapped();
    EXPECT_FALSE(bar.InKeyboardMode()) << "a second Alt tap leaves";

    // Letters: the mnemonic first ("&Xtra" is x), else the first letter, without case.
    bar.AltTapped();
    // The upper-case X still finds the "&Xtra" mnemonic, and choosing by letter also ends the
    // mode.
    EXPECT_EQ(bar.KeyDown(TMenuBarKey::Letter, U'X', handled), Command(2));
    EXPECT_FALSE(bar.InKeyboardMode());
    // AltLetter works outside keyboard mode: with no mnemonic a or e, the first letters of "About"
    // and "Exit" decide.
    EXPECT_EQ(bar.AltLetter(U'a'), Command(3));
    EXPECT_EQ(bar.AltLetter(U'e'), Command(0));
    EXPECT_EQ(bar.AltLetter(U'o'), 0u) << "the disabled item";
    EXPECT_EQ(bar.AltLetter(U'q'), 0u);
}

TEST_F(DrawnMenuBarTest, AnEmptyMenuTakesNoKeys) {
    // handled starts true so the test can see the bar set it back to false.
    Build({});
    bool handled = true;
    // With no items, neither an Alt tap nor F10 can enter keyboard mode.
    bar.AltTapped();
    EXPECT_EQ(bar.KeyDown(TMenuBarKey::F10, 0, handled), 0u);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(bar.InKeyboardMode());
}

TEST_F(DrawnMenuBarTest, PaintsRaisedSunkAndSelectedItemsInTheSystemColours) {
    Build({"Exit", "About"});
    // Each check runs at scale 1 and 2. Item rectangles stay in logical units, and at multiplies a
    // logical point by the scale to read the surface.
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        bar.SetSize(120, scale);
        const auto at = [&](int x, int y) { return bar.Surface().Pixel(x * scale, y * scale); };
        const TRect exit = bar.ItemRect(0), about = bar.ItemRect(1);
        // Clears any raised item, so the first paint shows every item at rest.
        bar.MouseLeave();
        bar.Paint();
        ASSERT_EQ(bar.Surface().Width(), 120 * scale);
        ASSERT_EQ(bar.Surface().Height(), TDrawnMenuBar::kHeight * scale);
        // Column 119 lies to the right of both items, on the bar's background.
        EXPECT_EQ(at(119, 0), Color(clMenu));
        EXPECT_EQ(at(exit.Left, 1), Color(clMenu)) << "no bevel at rest";
        std::set<std::uint32_t> ink;
        for (int y = 0; y < TDrawnMenuBar::kHeight; ++y)
            for (int x = exit.Left; x < exit.Right; ++x)
                ink.insert(at(x, y));
        EXPECT_TRUE(ink.count(Color(clMenuText))) << "the caption";

        // Row 0 of the raised item keeps the menu colour, so its bevel starts one row down.
        bar.MouseMove(Centre(1)); // raised: light above and left, shadow below and right
        bar.Paint();
        EXPECT_EQ(at(about.Left, 1), Color(clBtnHighlight));
        EXPECT_EQ(at(about.Left, about.Bottom - 3), Color(clBtnHighlight));
        EXPECT_EQ(at(about.Right - 1, about.Bottom - 2), Color(clBtnShadow));
        EXPECT_EQ(at(about.Right - 1, 5), Color(clBtnShadow));
        EXPECT_EQ(at(about.Left, 0), Color(clMenu));

        bar.MouseDown(Centre(1)); // sunk: the other way round
        bar.Paint();
        EXPECT_EQ(at(about.Left, 1), Color(clBtnShadow));
        EXPECT_EQ(at(about.Right - 1, about.Bottom - 2), Color(clBtnHighlight));
        // Releasing far outside every item ends the press without choosing anything.
        bar.MouseUp({-5, -5});

        bar.AltTapped(); // selected: the highlight colours
        bar.Paint();
        // A selected item is filled with the highlight colour from corner to corner.
        EXPECT_EQ(at(exit.Left, 0), Color(clHighlight));
        EXPECT_EQ(at(exit.Right - 1, TDrawnMenuBar::kHeight - 1), Color(clHighlight));
        ink.clear();
        for (int x = exit.Left; x < exit.Right; ++x)
            ink.insert(at(x, 9));
        EXPECT_TRUE(ink.count(Color(clHighlightText)));
        EXPECT_FALSE(ink.count(Color(clMenuText)));
        // Ends the selection so the item is back at rest for the checks that follow.
        bar.Reset();

        bar.ReleaseSurface();
        // ReleaseSurface drops the pixels, which leaves a width of 0.
        EXPECT_EQ(bar.Surface().Width(), 0);
        bar.Paint();
        EXPECT_EQ(bar.Surface().Width(), 120 * scale) << "made again for the next paint";
        EXPECT_EQ(at(exit.Left, 0), Color(clMenu));
    }
}

TEST_F(DrawnMenuBarTest, ADisabledItemIsGreyed) {
    Build({"Exit"});
    items[0]->SetEnabled(false);
    bar.SetItems(menu.get());
    bar.Paint();
    // Every pixel is scanned; Build made the bar 200 wide at scale 1.
    std::set<std::uint32_t> ink(bar.Surface().Data(),
                                bar.Surface().Data() + 200 * TDrawnMenuBar::kHeight);
    // A disabled caption is drawn in clGrayText and never in clMenuText.
    EXPECT_TRUE(ink.count(Color(clGrayText)));
    EXPECT_FALSE(ink.count(Color(clMenuText)));
}

} // namespace
} // namespace kelvane
