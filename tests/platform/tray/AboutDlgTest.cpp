/*
 * Tests TAboutDlg against a fake backend installed with SetAboutDlgBackendFactory. Each Execute
 * builds a fresh backend and hands it one TAboutContent holding the dialog's settings and the
 * system figures read at that moment. The fixture keeps a copy of each content and counts the
 * backends built, and TearDown clears the factory. AboutSystemLines is checked for its KB-to-MB
 * wording, and ExplodeOutlines for the rectangles of the grow effect.
 */
#include "platform/AboutDlg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Keeps a copy of every box the component asks to show.
struct TFakeAboutBackends {
    std::vector<TAboutContent> shown;
    int built = 0;
};

class TFakeAboutBackend : public IAboutDlgBackend {
public:
    // Counting here shows that one backend is built per Execute.
    explicit TFakeAboutBackend(TFakeAboutBackends& b) : b_(b) { ++b_.built; }
    void Execute(const TAboutContent& content) override { b_.shown.push_back(content); }

private:
    TFakeAboutBackends& b_;
};

class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, whose boxes_ lives until TearDown has cleared the
        // factory.
        SetAboutDlgBackendFactory([this] { return std::make_unique<TFakeAboutBackend>(boxes_); });
    }
    void TearDown() override { SetAboutDlgBackendFactory(nullptr); }

    TFakeAboutBackends boxes_;
    TComponent owner_{nullptr};
};

TEST_F(AboutDlgTest, Defaults) {
    TAboutDlg about(nullptr);
    EXPECT_EQ(about.AppNameSize(), 22);
    EXPECT_EQ(about.Effect(), deNone);
    EXPECT_EQ(about.IconStyle(), isExtended);
    EXPECT_EQ(about.Style(), bsCustom);
    EXPECT_EQ(about.Position(), bpCenter);
    EXPECT_EQ(about.RelatePos(), brScreen);
    EXPECT_TRUE(about.Icon().Empty());
}

TEST_F(AboutDlgTest, EachExecuteBuildsAFreshBoxWithTheSettingsAndCurrentFigures) {
    auto* about = new TAboutDlg(&owner_);
    about->SetAppname("Kelvane");
    about->SetCaptionTitle("About Kelvane");
    about->SetVersion("Version 1.5");
    about->SetDescription("A description");
    about->SetCopyright("Copyright line");
    about->SetJump("https://kelvane.example.org/");
    about->SetEffect(deExplode);
    about->SetIconStyle(isStandard);
    std::uint64_t available = 2048 * 1024;
    // The source captures available by reference. Changing it between the two Execute calls shows
    // that the figures are read again each time.
    about->SetSystemInfoSource([&] {
        TAboutSystemInfo info;
        info.Memory.MemTotalKB = 4096 * 1024;
        info.Memory.MemAvailableKB = available;
        info.Kernel = "Linux 6.1.0";
        return info;
    });

    EXPECT_TRUE(about->Execute());
    available = 1024 * 1024;
    EXPECT_TRUE(about->Execute());

    EXPECT_EQ(boxes_.built, 2);
    ASSERT_EQ(boxes_.shown.size(), 2u);
    const TAboutContent& c = boxes_.shown[0];
    EXPECT_EQ(c.AppName, "Kelvane");
    EXPECT_EQ(c.Caption, "About Kelvane");
    EXPECT_EQ(c.Version, "Version 1.5");
    EXPECT_EQ(c.Description, "A description");
    EXPECT_EQ(c.Copyright, "Copyright line");
    EXPECT_EQ(c.Jump, "https://kelvane.example.org/");
    EXPECT_EQ(c.Effect, deExplode);
    EXPECT_EQ(c.IconStyle, isStandard);
    EXPECT_EQ(c.AppNameSize, 22);
    ASSERT_FALSE(c.SystemLines.empty());
    // 2048 * 1024 KB divided by 1024 gives 2048 MB, and the total 4096 * 1024 KB gives 4096 MB.
    EXPECT_EQ(c.SystemLines[0], "Memory available: 2048 MB of 4096 MB");
    EXPECT_EQ(boxes_.shown[1].SystemLines[0], "Memory available: 1024 MB of 4096 MB");
    // After the figures, one line for each gauge says what it shows.
    const std::vector<std::string> figures = AboutSystemLines({{4096 * 1024, 2048 * 1024, 0, 0}, "Linux 6.1.0", ""});
    ASSERT_EQ(c.SystemLines.size(), figures.size() + 3);
    EXPECT_TRUE(std::equal(figures.begin(), figures.end(), c.SystemLines.begin()));
    const char* gauges[] = {"Memory gauge: ", "Resources gauge: ", "GDI gauge: "};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.SystemLines[figures.size() + i].rfind(gauges[i], 0), 0u) << c.SystemLines[figures.size() + i];
}

TEST_F(AboutDlgTest, WithoutABackendExecuteShowsNothing) {
    SetAboutDlgBackendFactory(nullptr);
    TAboutDlg about(nullptr);
    // With no factory installed, Execute returns false and no box is built.
    EXPECT_FALSE(about.Execute());
}

TEST(AboutSystemLinesTest, Lines) {
    struct Row {
        const char* name;
        TAboutSystemInfo info;
        std::vector<std::string> lines;
    };
    // Megabytes are KB divided by 1024 and truncated: 8000000 gives 7812 and 1023 gives 0. A swap
    // total of 0 prints "Swap: none", and empty strings print "unknown".
    const std::vector<Row> rows = {
        {"all figures",
         {{8000000, 5000000, 2097152, 1048576}, "Linux 6.1.0-18-amd64", "XFCE"},
         {"Memory available: 4882 MB of 7812 MB", "Swap free: 1024 MB of 2048 MB", "Kernel: Linux 6.1.0-18-amd64",
          "Desktop: XFCE"}},
        {"no swap, nothing known",
         {{1023, 0, 0, 0}, "", ""},
         {"Memory available: 0 MB of 0 MB", "Swap: none", "Kernel: unknown", "Desktop: unknown"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(AboutSystemLines(r.info), r.lines) << r.name;
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

// With the default of 40 steps, step k moves each edge from the pointer k/40 of the way to the
// box. Step 1 gives 100 + 300/40 = 107, 900 - 600/40 = 885, 100 + 600/40 = 115 and 900 - 400/40 =
// 890, and step 40 is the box itself.
TEST(ExplodeOutlinesTest, FortyOutlinesGrowFromThePointerToTheBox) {
    const TRect box{400, 300, 700, 500};
    const std::vector<TRect> outlines = ExplodeOutlines({100, 900}, box);
    ASSERT_EQ(outlines.size(), 40u);
    EXPECT_EQ(outlines.back(), box);
    EXPECT_EQ(outlines.front(), (TRect{107, 885, 115, 890}));
    for (std::size_t i = 1; i < outlines.size(); ++i) {
        EXPECT_GE(outlines[i].Width(), outlines[i - 1].Width()) << i;
        EXPECT_GE(outlines[i].Height(), outlines[i - 1].Height()) << i;
    }
}

TEST(ExplodeOutlinesTest, APointerInsideTheBoxGrowsOutwards) {
    // With 4 steps from (500, 400), step 1 is 500 - 100/4 = 475, 400 - 100/4 = 375, 500 + 200/4 =
    // 550 and 400 + 100/4 = 425.
    const std::vector<TRect> outlines = ExplodeOutlines({500, 400}, {400, 300, 700, 500}, 4);
    EXPECT_EQ(outlines, (std::vector<TRect>{{475, 375, 550, 425}, {450, 350, 600, 450}, {425, 325, 650, 475},
                                            {400, 300, 700, 500}}));
}

} // namespace
} // namespace kelvane
