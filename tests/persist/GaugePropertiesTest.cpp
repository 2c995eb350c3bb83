#include "gauges/GaugeProperties.h"

#include "persist/PropertyList.h"
#include "persist/PropertyText.h"

#include "support/FakeSystem.h"
#include "support/VirtualClockScope.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

class GaugePropertiesTest : public ::testing::Test {
protected:
    GaugePropertiesTest() { SetSystemOperations(&os); }
    ~GaugePropertiesTest() override {
        delete gauge;
        SetSystemOperations(nullptr);
    }

    const TPropInfo* P(std::string_view name) { return FindProperty(*ClassOf(*gauge), name); }
    std::string Write(std::string_view name) { return PropertyToText(*gauge, P(name)); }
    void Read(std::string_view name, std::string_view text) { TextToProperty(*gauge, P(name), text, nullptr); }

    test::TVirtualClockScope clock;
    test::TFakeSystem os;
    TResourceStatus* gauge = new TResourceStatus(nullptr);
};

TEST_F(GaugePropertiesTest, TheGaugePublishesItsChainsPropertiesInNameOrder) {
    struct Row {
        const char* name;
        const char* type;
    };
    const Row expected[] = {
        {"Active", "Boolean"},          {"Align", "TAlign"},
        {"Alignment", "TAlignment"},    {"BackColor", "TColor"},
        {"BarColor", "TColor"},         {"BarStyle", "TBarStyle"},
        {"BlinkColor", "TColor"},       {"Blinking", "Boolean"},
        {"BlinkIntervalOff", "Word"},   {"BlinkIntervalOn", "Word"},
        {"BorderWidth", "TBorderWidth"}, {"CaptionOffset", "Integer"},
        {"Cursor", "TCursor"},          {"DisplayStyle", "TDisplayStyle"},
        {"Enabled", "Boolean"},         {"FillColor", "TColor"},
        {"FlatColor", "TColor"},        {"Font", "TFont"},
        {"FrameStyle", "TFrameStyle"},  {"Height", "Integer"},
        {"Hint", "string"},             {"Interval", "Word"},
        {"Left", "Integer"},            {"Name", "string"},
        {"NumSegments", "TSegmentRange"}, {"OnClick", "TNotifyEvent"},
        {"OnDblClick", "TNotifyEvent"}, {"OnMouseEnter", "TNotifyEvent"},
        {"OnMouseLeave", "TNotifyEvent"}, {"OnTimerExpired", "TNotifyEvent"},
        {"Orientation", "TOrientation"}, {"ParentColor", "Boolean"},
        {"ParentFont", "Boolean"},      {"ParentShowHint", "Boolean"},
        {"ResourceType", "TResourceType"}, {"ShowHint", "Boolean"},
        {"ShowPercent", "Boolean"},     {"Top", "Integer"},
        {"Visible", "Boolean"},         {"Width", "Integer"},
    };
    const std::vector<const TPropInfo*> list = PropertyList(*gauge);
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->Name(), expected[i].name) << i;
        EXPECT_EQ(list[i]->Type().Name, expected[i].type) << expected[i].name;
    }
}

TEST_F(GaugePropertiesTest, ANewGaugeWritesItsDefaults) {
    struct Row {
        const char* property;
        const char* text;
    };
    for (const Row& r : {Row{"Active", "1"}, Row{"BackColor", "clBtnFace"}, Row{"BarColor", "clHighlight"},
                         Row{"BarStyle", "bsTraditional"}, Row{"BorderWidth", "1"},
                         Row{"CaptionOffset", "2"}, Row{"FrameStyle", "fsStatus"}, Row{"Interval", "500"},
                         Row{"NumSegments", "15"}, Row{"ResourceType", "rtSystem"},
                         Row{"ShowHint", "1"}, Row{"ParentShowHint", "0"}, Row{"Width", "100"},
                         Row{"Height", "20"}, Row{"Cursor", "crDefault"}, Row{"OnTimerExpired", ""}})
        EXPECT_EQ(Write(r.property), r.text) << r.property;
    gauge->SetFrameStyle(static_cast<TFrameStyle>(12));
    EXPECT_EQ(Write("FrameStyle"), "fsNone");
}

TEST_F(GaugePropertiesTest, ReadingGoesThroughTheGaugesAccessors) {
    os.memory = {100 * 1024, 42 * 1024};
    Read("resourcetype", "RTMEMORY");
    EXPECT_EQ(gauge->ResourceType(), rtMemory);
    EXPECT_EQ(gauge->FreePercent(), 42); // the accessor samples at once
    EXPECT_EQ(gauge->Hint(), "Memory: 42%");

    gauge->SetShowPercent(true);
    Read("BarStyle", "bsLED");
    EXPECT_FALSE(gauge->ShowPercent());

    Read("Active", "False");
    EXPECT_FALSE(gauge->Active());
    Read("Interval", "250");
    EXPECT_EQ(gauge->Interval(), 250);
}

TEST_F(GaugePropertiesTest, NumbersOutsideAPropertysTypeKeepItsValue) {
    struct Row {
        const char* property;
        const char* text;
        const char* after;
    };
    for (const Row& r : {Row{"NumSegments", "0", "15"}, Row{"NumSegments", "101", "15"},
                         Row{"NumSegments", "100", "100"}, Row{"NumSegments", "1", "1"},
                         Row{"BorderWidth", "-1", "1"}, Row{"BorderWidth", "2147483647", "2147483647"},
                         Row{"Interval", "65536", "500"}, Row{"Interval", "0", "0"},
                         Row{"BlinkIntervalOn", "-5", "500"}}) {
        Read(r.property, r.text);
        EXPECT_EQ(Write(r.property), r.after) << r.property << " " << r.text;
    }
}

TEST_F(GaugePropertiesTest, AnObjectTextRestoresOnlyThePropertiesBeforeTheFont) {
    // Active .. FlatColor come before Font; FrameStyle and everything after it keep theirs.
    TextToProperty(*gauge, nullptr,
                   "1|alTop|taCenter|clRed|clLime|bsLED|clBlue|0|400|300|3|4|crHandPoint|dsText|1|"
                   "clAqua|clGray|font|fsRaised|99",
                   nullptr);
    EXPECT_EQ(gauge->Align(), alTop);
    EXPECT_EQ(gauge->Alignment(), taCenter);
    EXPECT_EQ(gauge->BackColor(), clRed);
    EXPECT_EQ(gauge->BarStyle(), bsLED);
    EXPECT_EQ(gauge->BlinkIntervalOn(), 300);
    EXPECT_EQ(gauge->BorderWidth(), 3u);
    EXPECT_EQ(gauge->Cursor(), -21);
    EXPECT_EQ(gauge->DisplayStyle(), dsText);
    EXPECT_EQ(gauge->FlatColor(), clGray);
    EXPECT_EQ(gauge->FrameStyle(), fsStatus);
    EXPECT_EQ(gauge->Height(), 20);
}

} // namespace
} // namespace kelvane
