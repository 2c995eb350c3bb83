/*
 * Checks the published properties of the resource gauge and their conversion to and from text. The
 * fixture installs a fake system and a virtual clock so that sampling is under the test's control.
 * Its helpers look a property up by name, then write it with PropertyToText or read it with
 * TextToProperty. The tests cover the property list, default texts, reading through the gauge's
 * setters with their side effects, rejected out-of-range numbers, whole-object text, and
 * properties that reference other components, which need a root component for name lookup.
 */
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
    // The gauge is deleted while the fake system is still installed. Members are initialized in
    // declaration order, so the gauge already exists when the constructor body installs the fake.
    ~GaugePropertiesTest() override {
        delete gauge;
        SetSystemOperations(nullptr);
    }

    // The lookup ignores case, as Read("resourcetype") below shows.
    const TPropInfo* P(std::string_view name) { return FindProperty(*ClassOf(*gauge), name); }
    std::string Write(std::string_view name) { return PropertyToText(*gauge, P(name)); }
    // A null root leaves no component against which referenced names could be resolved.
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
        {"Alignment", "TAlignment"},    {"Anchors", "TAnchors"},
        {"BackColor", "TColor"},        {"BarColor", "TColor"},
        {"BarStyle", "TBarStyle"},      {"BlinkColor", "TColor"},
        {"Blinking", "Boolean"},        {"BlinkIntervalOff", "Word"},
        {"BlinkIntervalOn", "Word"},    {"BorderWidth", "TBorderWidth"},
        {"CaptionOffset", "Integer"},   {"Constraints", "TSizeConstraints"},
        {"Cursor", "TCursor"},          {"DisplayStyle", "TDisplayStyle"},
        {"DragCursor", "TCursor"},      {"DragKind", "TDragKind"},
        {"DragMode", "TDragMode"},      {"Enabled", "Boolean"},
        {"FillColor", "TColor"},        {"FlatColor", "TColor"},
        {"Font", "TFont"},              {"FrameStyle", "TFrameStyle"},
        {"Height", "Integer"},          {"Hint", "string"},
        {"Interval", "Word"},           {"Left", "Integer"},
        {"Name", "string"},             {"NumSegments", "TSegmentRange"},
        {"OnClick", "TNotifyEvent"},    {"OnDblClick", "TNotifyEvent"},
        {"OnDragDrop", "TDragDropEvent"}, {"OnDragOver", "TDragOverEvent"},
        {"OnEndDock", "TDragDropEvent"}, {"OnEndDrag", "TDragDropEvent"},
        {"OnMouseDown", "TMouseEvent"}, {"OnMouseEnter", "TNotifyEvent"},
        {"OnMouseLeave", "TNotifyEvent"}, {"OnMouseMove", "TMouseMoveEvent"},
        {"OnMouseUp", "TMouseEvent"},   {"OnStartDock", "TStartDockEvent"},
        {"OnStartDrag", "TStartDragEvent"}, {"OnTimerExpired", "TNotifyEvent"},
        {"Orientation", "TOrientation"}, {"ParentColor", "Boolean"},
        {"ParentFont", "Boolean"},      {"ParentShowHint", "Boolean"},
        {"PopupMenu", "TPopupMenu"},    {"ResourceType", "TResourceType"},
        {"ShowHint", "Boolean"},        {"ShowPercent", "Boolean"},
        {"Top", "Integer"},             {"Visible", "Boolean"},
        {"Width", "Integer"},
    };
    const std::vector<const TPropInfo*> list = PropertyList(*gauge);
    // Asserting the size first keeps the index loop within the expected table.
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
    // Booleans write as 1 or 0, enumerations by identifier and sets in brackets. Constraints
    // writes as four numbers joined by '|', and events with no handler write as empty text.
    for (const Row& r : {Row{"Active", "1"}, Row{"BackColor", "clBtnFace"}, Row{"BarColor", "clHighlight"},
                         Row{"BarStyle", "bsTraditional"}, Row{"BorderWidth", "1"},
                         Row{"CaptionOffset", "2"}, Row{"FrameStyle", "fsStatus"}, Row{"Interval", "500"},
                         Row{"NumSegments", "15"}, Row{"ResourceType", "rtSystem"},
                         Row{"ShowHint", "1"}, Row{"ParentShowHint", "0"}, Row{"Width", "100"},
                         Row{"Height", "20"}, Row{"Cursor", "crDefault"}, Row{"OnTimerExpired", ""},
                         Row{"Anchors", "[akLeft,akTop]"}, Row{"Constraints", "0|0|0|0"},
                         Row{"DragCursor", "crDrag"}, Row{"DragKind", "dkDrag"}, Row{"DragMode", "dmManual"},
                         Row{"OnMouseDown", ""}, Row{"OnDragOver", ""}})
        EXPECT_EQ(Write(r.property), r.text) << r.property;
    // An enumeration value with no identifier of its own, here 12, writes as fsNone.
    gauge->SetFrameStyle(static_cast<TFrameStyle>(12));
    EXPECT_EQ(Write("FrameStyle"), "fsNone");
}

TEST_F(GaugePropertiesTest, ReadingGoesThroughTheGaugesAccessors) {
    // The fake reports 42 of 100 units, so reading rtMemory makes the gauge sample at once and
    // give 42 as both percent and hint. The property name and the identifier are each matched
    // regardless of case.
    os.memory = {100 * 1024, 42 * 1024};
    Read("resourcetype", "RTMEMORY");
    EXPECT_EQ(gauge->ResourceType(), rtMemory);
    EXPECT_EQ(gauge->FreePercent(), 42); // the accessor samples at once
    EXPECT_EQ(gauge->Hint(), "Memory: 42%");

    gauge->SetShowPercent(true);
    // Setting bsLED clears ShowPercent, which shows that the text goes through the setter rather
    // than straight into a field.
    Read("BarStyle", "bsLED");
    EXPECT_FALSE(gauge->ShowPercent());

    // "False" reads as a Boolean although the written form is "0".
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
    // The rows run in order on one gauge, so each expected text carries the results of the earlier
    // rows. NumSegments accepts 1 to 100 and keeps 15 for 0 and 101. BorderWidth refuses -1 but
    // takes 2147483647, and the Word properties refuse 65536 and -5 but take 0.
    for (const Row& r : {Row{"NumSegments", "0", "15"}, Row{"NumSegments", "101", "15"},
                         Row{"NumSegments", "100", "100"}, Row{"NumSegments", "1", "1"},
                         Row{"BorderWidth", "-1", "1"}, Row{"BorderWidth", "2147483647", "2147483647"},
                         Row{"Interval", "65536", "500"}, Row{"Interval", "0", "0"},
                         Row{"BlinkIntervalOn", "-5", "500"}}) {
        Read(r.property, r.text);
        EXPECT_EQ(Write(r.property), r.after) << r.property << " " << r.text;
    }
}

// With no property given, the text lists values in published order joined by '|'. The first 13
// fill Active through CaptionOffset, and from "constraints" on nothing is applied, so Cursor and
// DisplayStyle keep their defaults.
TEST_F(GaugePropertiesTest, AnObjectTextRestoresOnlyThePropertiesBeforeTheConstraints) {
    // Active .. CaptionOffset come before Constraints, the first object-typed property;
    // Cursor and everything after it keep theirs.
    TextToProperty(*gauge, nullptr,
                   "1|alTop|taCenter|[akRight]|clRed|clLime|bsLED|clBlue|0|400|300|3|4|constraints|"
                   "crHandPoint|dsText",
                   nullptr);
    EXPECT_EQ(gauge->Align(), alTop);
    EXPECT_EQ(gauge->Alignment(), taCenter);
    EXPECT_EQ(gauge->Anchors(), TAnchors{akRight});
    EXPECT_EQ(gauge->BackColor(), clRed);
    EXPECT_EQ(gauge->BarStyle(), bsLED);
    EXPECT_EQ(gauge->BlinkIntervalOn(), 300);
    EXPECT_EQ(gauge->BorderWidth(), 3u);
    EXPECT_EQ(gauge->CaptionOffset(), 4);
    EXPECT_EQ(gauge->Cursor(), crDefault);
    EXPECT_EQ(gauge->DisplayStyle(), dsBar);
}

TEST_F(GaugePropertiesTest, ThePlatformControlsPropertiesGoToTextAndBack) {
    TComponent form(nullptr);
    auto* menu = new TPopupMenu(&form);
    menu->SetName("PaneMenu");
    // The form is the root for name lookup, so "panemenu" finds the menu named PaneMenu regardless
    // of case; the form is also the menu's owner.
    auto readIn = [&](std::string_view name, std::string_view text) { TextToProperty(*gauge, P(name), text, &form); };

    readIn("Anchors", "[akLeft,akRight,akBottom]");
    readIn("constraints", "30|200|5|40"); // MaxHeight|MaxWidth|MinHeight|MinWidth
    readIn("DragCursor", "crHandPoint");
    readIn("DragKind", "dkDock");
    readIn("DragMode", "dmAutomatic");
    readIn("PopupMenu", "panemenu");
    EXPECT_EQ(Write("Anchors"), "[akLeft,akRight,akBottom]");
    EXPECT_EQ(Write("Constraints"), "30|200|5|40");
    EXPECT_EQ(gauge->Constraints().MaxWidth(), 200);
    EXPECT_EQ(gauge->Height(), 20); // within 5 .. 30
    EXPECT_EQ(Write("DragCursor"), "crHandPoint");
    EXPECT_EQ(Write("DragKind"), "dkDock");
    EXPECT_EQ(Write("DragMode"), "dmAutomatic");
    EXPECT_EQ(gauge->PopupMenu(), menu);
    EXPECT_EQ(Write("PopupMenu"), "PaneMenu");

    // Text that fits no value keeps what there is; a name of no popup menu too.
    readIn("DragMode", "dmSometimes");
    // A malformed Constraints text changes none of the four numbers, not just the unreadable ones.
    readIn("Constraints", "x|-|y");
    readIn("PopupMenu", "Nothing");
    EXPECT_EQ(gauge->DragMode(), dmAutomatic);
    EXPECT_EQ(Write("Constraints"), "30|200|5|40");
    EXPECT_EQ(gauge->PopupMenu(), menu);
    // The menu goes: the property references nothing, and saying so raises as for any
    // empty object reference.
    delete menu;
    EXPECT_EQ(gauge->PopupMenu(), nullptr);
    EXPECT_THROW(Write("PopupMenu"), EPropertyError);
}

} // namespace
} // namespace kelvane
