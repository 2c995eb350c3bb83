/*
 * Drives PropertyToText and TextToProperty, which turn one published property of an object into
 * text and back. They are run on each property kind of the TKinds and TTestForm fixtures. The
 * fixture fixes the decimal separator to a full stop and resets it afterwards. Reads are given the
 * form, so component and method names can be looked up among its components and published methods.
 * The tests expect reads never to throw: a text that does not convert leaves the old value, while
 * some writes throw EPropertyError. A null property makes the object itself the subject, giving
 * its sorted properties joined by bars, or the lines of a string list.
 */
#include "persist/PropertyText.h"

#include "persist/FloatText.h"
#include "TestClasses.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelvane {
namespace {

using test::TKinds;
using test::TNode;
using test::TTestForm;

// The lookup ignores case, as the tests pass left and value. It throws so that a misspelt name
// fails the test loudly instead of passing a null property, which would mean the whole object.
const TPropInfo* P(const TObject& obj, std::string_view name) {
    const TPropInfo* p = FindProperty(*ClassOf(obj), name);
    if (!p)
        throw std::runtime_error("no property " + std::string(name));
    return p;
}

class PropertyTextTest : public ::testing::Test {
protected:
    // The separator is set first so every float written uses a full stop unless a test changes it.
    // kinds gets the form as owner and a name.
    PropertyTextTest() {
        SetDecimalSeparator(".");
        kinds = new TKinds(&form);
        kinds->SetName("Kinds1");
    }
    // Resets the separator so a test that switches to a comma does not change later tests.
    ~PropertyTextTest() override { SetDecimalSeparator(""); }

    std::string Write(TObject& obj, std::string_view property) { return PropertyToText(obj, P(obj, property)); }
    void Read(TObject& obj, std::string_view property, std::string_view text) {
        // Every read passes the form, which supplies the components and methods that names are
        // looked up in.
        TextToProperty(obj, P(obj, property), text, &form);
    }

    TTestForm form;
    TKinds* kinds;
};

TEST_F(PropertyTextTest, IntegersWriteDecimalAndReadOnlyValidTexts) {
    form.SetLeft(192);
    EXPECT_EQ(Write(form, "Left"), "192");
    form.SetLeft(-150);
    // The property name lookup ignores case, so left finds Left.
    EXPECT_EQ(Write(form, "left"), "-150");

    struct Row {
        std::string text;
        std::int32_t after; // the value after reading text over 77
    };
    // Each row starts from 77, so a 77 afterwards means the text was refused. Accepted texts
    // follow TextToInteger, and 1e3 shows that an exponent is not an integer.
    const Row rows[] = {
        {"  12", 12},  {"12 ", 77},      {"abc", 77},    {"", 77},
        {"$FF", 255},  {"0x1f", 31},     {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 77}, {" ", 77},   {"1e3", 77},
    };
    for (const Row& r : rows) {
        kinds->Number = 77;
        Read(*kinds, "Number", r.text);
        EXPECT_EQ(kinds->Number, r.after) << testing::PrintToString(r.text);
    }
}

TEST_F(PropertyTextTest, NarrowIntegerTypesRefuseNumbersOutsideTheirRange) {
    kinds->Small = 5;
    // 65535 is the top of the 16-bit Word type. Both 65536 and -1 fall outside it and leave the
    // property unchanged rather than wrapping.
    Read(*kinds, "Small", "65535");
    EXPECT_EQ(kinds->Small, 65535);
    Read(*kinds, "Small", "65536");
    EXPECT_EQ(kinds->Small, 65535);
    Read(*kinds, "Small", "-1");
    EXPECT_EQ(kinds->Small, 65535);
}

TEST_F(PropertyTextTest, ColoursAsIdentifiersWhereTheTableHasThem) {
    struct WriteRow {
        TColor value;
        const char* text;
    };
    // Colours named in the table are written by name. Others, including clDefault and -1, are
    // written in decimal, so 0x123456 becomes 1193046.
    for (const WriteRow& r : {WriteRow{clBtnFace, "clBtnFace"}, WriteRow{clWhite, "clWhite"},
                              WriteRow{0x123456, "1193046"}, WriteRow{clDefault, "536870912"},
                              WriteRow{-1, "-1"}}) {
        kinds->Colour = r.value;
        EXPECT_EQ(Write(*kinds, "Colour"), r.text);
    }
    struct ReadRow {
        const char* text;
        TColor after; // over clRed
    };
    // Names match in any case, and numbers may be decimal or hex, as 16777215 for clWhite shows.
    // An unknown name, an empty text or a blank before a name is refused.
    for (const ReadRow& r : {ReadRow{"clbtnface", clBtnFace}, ReadRow{"16777215", clWhite},
                             ReadRow{"CLNONE", clNone}, ReadRow{"$FF0000", clBlue},
                             ReadRow{"clNoSuch", clRed}, ReadRow{"", clRed}, ReadRow{" clBlack", clRed}}) {
        kinds->Colour = clRed;
        Read(*kinds, "Colour", r.text);
        EXPECT_EQ(kinds->Colour, r.after) << r.text;
    }
}

TEST_F(PropertyTextTest, CursorsAsIdentifiersWhereTheTableHasThem) {
    // -22 has a name, while -5 and -1 have none and are written as numbers.
    kinds->Pointer = -22;
    EXPECT_EQ(Write(*kinds, "Pointer"), "crSizeAll");
    kinds->Pointer = -1;
    EXPECT_EQ(Write(*kinds, "Pointer"), "-1");
    kinds->Pointer = -5;
    EXPECT_EQ(Write(*kinds, "Pointer"), "-5");
    // crSize and crSizeAll both read as -22; writing gives crSizeAll.
    Read(*kinds, "Pointer", "crSize");
    EXPECT_EQ(kinds->Pointer, -22);
    Read(*kinds, "Pointer", "crhandpoint");
    EXPECT_EQ(kinds->Pointer, -21);
    Read(*kinds, "Pointer", "-1");
    EXPECT_EQ(kinds->Pointer, -1);
    // 40000 is outside TCursor, so the read is refused.
    Read(*kinds, "Pointer", "40000"); // beyond TCursor
    EXPECT_EQ(kinds->Pointer, -1);
}

TEST_F(PropertyTextTest, BooleansWriteOneOrZeroAndReadTheFirstCharacter) {
    kinds->Flag = true;
    EXPECT_EQ(Write(*kinds, "Flag"), "1");
    kinds->Flag = false;
    EXPECT_EQ(Write(*kinds, "Flag"), "0");
    struct Row {
        const char* text;
        bool before, after;
    };
    // Only the first character counts: T, t, Y, y or 1 give true and any other character gives
    // false. An empty text leaves the value alone, and a leading blank is itself the first
    // character, so it gives false.
    for (const Row& r : {Row{"True", false, true}, Row{"yes", false, true}, Row{"1", false, true},
                         Row{"t", false, true}, Row{"Y", false, true}, Row{"False", true, false},
                         Row{"no", true, false}, Row{"0", true, false}, Row{"x", true, false},
                         Row{" 1", true, false}, Row{"", true, true}, Row{"", false, false}}) {
        kinds->Flag = r.before;
        Read(*kinds, "Flag", r.text);
        EXPECT_EQ(kinds->Flag, r.after) << '"' << r.text << '"';
    }
}

TEST_F(PropertyTextTest, EnumerationsByNameAndOutOfRangeAsTheFirstName) {
    kinds->Place = taCenter;
    EXPECT_EQ(Write(*kinds, "Place"), "taCenter");
    // 7 is outside TAlignment, so the write falls back to the first name.
    kinds->Place = static_cast<TAlignment>(7);
    EXPECT_EQ(Write(*kinds, "Place"), "taLeftJustify");
    Read(*kinds, "Place", "TARIGHTJUSTIFY");
    EXPECT_EQ(kinds->Place, taRightJustify);
    // Enumerations read only by whole name, ignoring case. An ordinal number, a leading blank or
    // an unknown name is refused.
    for (const char* text : {"taMiddle", "", " taCenter", "2"}) {
        Read(*kinds, "Place", text);
        EXPECT_EQ(kinds->Place, taRightJustify) << text;
    }
}

TEST_F(PropertyTextTest, FontStyleSets) {
    kinds->Styles = {fsBold, fsItalic};
    EXPECT_EQ(Write(*kinds, "Styles"), "[fsBold,fsItalic]");
    kinds->Styles = {};
    EXPECT_EQ(Write(*kinds, "Styles"), "[]");
    // Member names are found anywhere in the text, as with TextToSet, so other words are ignored.
    // A text that names no member clears the set.
    Read(*kinds, "Styles", "fsItalic and fsBold");
    EXPECT_EQ(kinds->Styles, (TFontStyles{fsBold, fsItalic}));
    Read(*kinds, "Styles", "none of them");
    EXPECT_EQ(kinds->Styles, TFontStyles{});
}

TEST_F(PropertyTextTest, CharactersStringsAndTheKindsWithoutText) {
    EXPECT_EQ(Write(*kinds, "Letter"), "a");
    // A character takes the first character of the text. An empty text keeps the old one, but a
    // NUL is a real character and is written back as one.
    Read(*kinds, "Letter", "Zebra");
    EXPECT_EQ(kinds->Letter, 'Z');
    Read(*kinds, "Letter", "");
    EXPECT_EQ(kinds->Letter, 'Z');
    Read(*kinds, "Letter", std::string_view("\0", 1));
    EXPECT_EQ(kinds->Letter, '\0');
    EXPECT_EQ(Write(*kinds, "Letter"), std::string(1, '\0'));

    // Strings are stored as given, keeping blanks and bars.
    Read(*kinds, "Text", "  kept as it is | even this ");
    EXPECT_EQ(kinds->Text, "  kept as it is | even this ");
    EXPECT_EQ(Write(*kinds, "Text"), kinds->Text);

    // Wide characters and wide strings have no text form: writing gives empty text and reading
    // changes nothing.
    EXPECT_EQ(Write(*kinds, "Wide"), "");
    EXPECT_EQ(Write(*kinds, "WideText"), "");
    Read(*kinds, "Wide", "x");
    Read(*kinds, "WideText", "x");
    EXPECT_EQ(kinds->Wide, L'w');
    EXPECT_EQ(kinds->WideText, L"wide");
}

TEST_F(PropertyTextTest, PropertyOfAKindThatTakesNoPart) {
    // Big is a 64-bit integer, a kind that takes no part. Writing it throws EPropertyError, while
    // reading it silently does nothing.
    EXPECT_THROW(Write(*kinds, "Big"), EPropertyError);
    Read(*kinds, "Big", "5");
    EXPECT_EQ(kinds->Big, 0);
}

TEST_F(PropertyTextTest, FloatsInBothDirections) {
    kinds->Ratio = 0.1;
    EXPECT_EQ(Write(*kinds, "Ratio"), "0.1"); // the double's value rounded to 15 digits
    kinds->Precise = 1.0L / 3;
    // Long double is also written to 15 significant digits.
    EXPECT_EQ(Write(*kinds, "Precise"), "0.333333333333333");
    // Blanks around the number and an exponent are accepted.
    Read(*kinds, "Precise", " -2.5E-7 ");
    EXPECT_EQ(kinds->Precise, -2.5e-7L);
    // While the separator is a full stop, a comma is refused and the old value stays.
    Read(*kinds, "Precise", "2,5");
    EXPECT_EQ(kinds->Precise, -2.5e-7L);
    // A value that fits the extended text but not the double property is refused.
    kinds->Ratio = 3;
    Read(*kinds, "Ratio", "1e400");
    EXPECT_EQ(kinds->Ratio, 3);
    // Switching the separator to a comma changes both reading and writing.
    SetDecimalSeparator(",");
    Read(*kinds, "Ratio", "2,5");
    EXPECT_EQ(kinds->Ratio, 2.5);
    EXPECT_EQ(Write(*kinds, "Ratio"), "2,5");
}

TEST_F(PropertyTextTest, StringListsAsLinesJoinedByBars) {
    // Lines are joined with bars on write. On read, the text is split at bars and replaces the
    // list.
    TStrings& lines = *kinds->Lines();
    lines.SetText("a\r\nb");
    EXPECT_EQ(Write(*kinds, "Lines"), "a|b");
    lines.Clear();
    Read(*kinds, "Lines", "a|b");
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Strings(0), "a");
    EXPECT_EQ(lines.Strings(1), "b");

    // An empty last line leaves a trailing bar. Reading a| back gives one line, so that empty line
    // is lost in a round trip.
    lines.SetText("a\r\n\r\n"); // the last line is empty
    EXPECT_EQ(Write(*kinds, "Lines"), "a|");
    Read(*kinds, "Lines", Write(*kinds, "Lines"));
    EXPECT_EQ(lines.Count(), 1);

    lines.Clear();
    EXPECT_EQ(Write(*kinds, "Lines"), "");
    lines.Add("x");
    // An empty text clears the list rather than adding one empty line.
    Read(*kinds, "Lines", "");
    EXPECT_EQ(lines.Count(), 0);

    // A list passed directly, whatever the property.
    TStringList direct;
    // A string list given as the object is read and written as lines whatever the property, here
    // Number on write and null on read.
    TextToProperty(direct, P(*kinds, "Number"), "1|2|3", nullptr);
    EXPECT_EQ(PropertyToText(direct, nullptr), "1|2|3");
}

TEST_F(PropertyTextTest, ListThatRefusesALineKeepsWhatItTook) {
    // A sorted list that refuses duplicates. Reading b|a|b|c stops at the second b, so c never
    // arrives, and the lines already taken stay.
    auto* sorted = new TStringList;
    sorted->SetSorted(true);
    sorted->SetDuplicates(dupError);
    TStrings* old = kinds->Lines();
    // The original list is restored before the swapped-in list is deleted, because TKinds deletes
    // whatever list it holds when destroyed.
    kinds->SetLines(sorted);
    Read(*kinds, "Lines", "b|a|b|c");
    EXPECT_EQ(PropertyToText(*sorted, nullptr), "a|b");
    kinds->SetLines(old);
    delete sorted;
}

TEST_F(PropertyTextTest, FontWritesItsSevenFieldsAndReadsThemBack) {
    TFont& font = form.Font();
    // Assigning a fresh TFont resets the form's font, so the expected text is fixed.
    font.Assign(TFont());
    // Seven bar-separated fields in sorted property order: Charset, Color, Height, Name, Pitch,
    // Size, Style.
    EXPECT_EQ(Write(form, "Font"), "1|clWindowText|-11|MS Sans Serif|fpDefault|8|[]");

    TFont& other = *kinds->Font();
    Read(*kinds, "Font", "0|clRed|-16|DejaVu Sans|fpFixed|12|[fsBold,fsUnderline]");
    EXPECT_EQ(other.Charset(), 0);
    EXPECT_EQ(other.Color(), clRed);
    EXPECT_EQ(other.Name(), "DejaVu Sans");
    EXPECT_EQ(other.Pitch(), fpFixed);
    EXPECT_EQ(other.Style(), (TFontStyles{fsBold, fsUnderline}));
    // Size comes after Height in the list, so it decides the height: 12 points at 96 dpi.
    EXPECT_EQ(other.Height(), -16);
    EXPECT_EQ(Write(*kinds, "Font"), "0|clRed|-16|DejaVu Sans|fpFixed|12|[fsBold,fsUnderline]");

    // Fields that cannot be converted leave theirs alone; missing fields count as empty.
    Read(*kinds, "Font", " 2 | nocolour | x | Other |fpVariable");
    EXPECT_EQ(other.Charset(), 2);
    EXPECT_EQ(other.Color(), clRed);
    EXPECT_EQ(other.Name(), "Other");
    EXPECT_EQ(other.Pitch(), fpVariable);
    EXPECT_EQ(other.Height(), -16);
    EXPECT_EQ(other.Style(), TFontStyles{}); // the empty text names no style
}

TEST_F(PropertyTextTest, ComponentReferencesByName) {
    form.SetMenu(form.MainMenu1);
    // A reference is written as the component's name, and a null reference cannot be written.
    EXPECT_EQ(Write(form, "Menu"), "MainMenu1");
    form.SetMenu(nullptr);
    EXPECT_THROW(Write(form, "Menu"), EPropertyError);
    // Names are matched among the form's components ignoring case. A component of the wrong class
    // is refused.
    Read(form, "Menu", "mainmenu1");
    EXPECT_EQ(form.Menu(), form.MainMenu1);
    Read(form, "Menu", "Label1"); // a component of another class
    EXPECT_EQ(form.Menu(), form.MainMenu1);
    Read(form, "Menu", ""); // no component has the empty name
    EXPECT_EQ(form.Menu(), form.MainMenu1);

    kinds->SetPartner(&form); // any component writes its own name
    EXPECT_EQ(Write(*kinds, "Partner"), "Form1");
    Read(*kinds, "Partner", "Label1");
    EXPECT_EQ(kinds->Partner(), form.Label1);
    Read(*kinds, "Partner", "Label1");
    TextToProperty(*kinds, P(*kinds, "Partner"), "IniOut1", nullptr); // no form: nothing found
    EXPECT_EQ(kinds->Partner(), form.Label1);
}

TEST_F(PropertyTextTest, UnknownNameForAClassPropertyReadsIntoItsObject) {
    Read(*kinds, "Font", "NotAComponent");
    // Read as the font's object text: field 0 is no number, field 3 (Name) is empty.
    EXPECT_EQ(kinds->Font()->Charset(), 1);
    EXPECT_EQ(kinds->Font()->Name(), "");
    kinds->SetPartner(nullptr);
    Read(*kinds, "Partner", "NoSuchComponent"); // references nothing: left alone
    EXPECT_EQ(kinds->Partner(), nullptr);
}

TEST_F(PropertyTextTest, HandlersByTheirPublishedMethodNames) {
    const TPropInfo* onCreate = P(form, "OnCreate");
    // An unassigned handler is written as empty text.
    EXPECT_EQ(PropertyToText(form, onCreate), "");
    // The name is matched against the form's published methods ignoring case, and written back in
    // its published spelling.
    Read(form, "OnCreate", "formcreate");
    ASSERT_TRUE(form.OnCreate);
    EXPECT_EQ(PropertyToText(form, onCreate), "FormCreate");
    form.OnCreate(&form);
    EXPECT_EQ(form.creates, 1);

    // Unknown names, empty text and a method with another signature all leave the bound handler in
    // place.
    const TMethod bound = form.OnCreate.Method();
    for (const char* text : {"NoSuchMethod", "", "TrayIcon1MouseMove" /* another event type */}) {
        Read(form, "OnCreate", text);
        EXPECT_EQ(form.OnCreate.Method(), bound) << text;
    }
    // Only the first 255 characters name the method.
    Read(form, "OnDestroy", "FormDestroy" + std::string(300, 'x'));
    EXPECT_FALSE(form.OnDestroy);
    // 11 letters and 244 blanks fill exactly 255 characters, so the tail is cut off. The name
    // still fails to match, so the blanks are not trimmed.
    Read(form, "OnDestroy", std::string("FormDestroy").append(244, ' ').append("tail"));
    EXPECT_FALSE(form.OnDestroy);

    // A handler on another object of the form names the form's method.
    Read(*kinds, "OnPing", "FORMCREATE");
    EXPECT_EQ(Write(*kinds, "OnPing"), "FormCreate");
    // A plain callable has no published name.
    kinds->OnPing = [](TObject*) {};
    EXPECT_EQ(Write(*kinds, "OnPing"), "");
    // Bound to an object whose class does not publish the method.
    kinds->OnPing = TNotifyEvent::FromMethod({FindMethod(*ClassOf(form), "FormCreate"), &form});
    TKinds stranger;
    kinds->OnPing = TNotifyEvent::FromMethod({kinds->OnPing.Method().Code, &stranger});
    EXPECT_EQ(Write(*kinds, "OnPing"), "");
}

TEST_F(PropertyTextTest, ObjectTextJoinsTheSortedListAndStopsReadingAtAClassOrMethod) {
    TNode second;
    second.Value = 2;
    TNode first;
    first.Value = 1;
    first.Next = &second;
    EXPECT_THROW(PropertyToText(first, nullptr), EPropertyError); // second.Next is none
    second.Next = &first;
    EXPECT_THROW(PropertyToText(first, nullptr), EPropertyError); // a ring never ends
    TNode third;
    third.Value = 3;
    third.Next = &second;
    second.Next = nullptr;
    // Writing a class property writes the referenced object's own text, so the null Next of
    // second, one level down, makes this throw as well.
    EXPECT_THROW(PropertyToText(third, P(third, "Next")), EPropertyError);

    // Next sorts before Value, so an object text stops before reaching Value.
    TextToProperty(third, nullptr, "ignored|9", nullptr);
    EXPECT_EQ(third.Value, 3);
    // With a property named, the text goes to that property alone.
    TextToProperty(third, P(third, "value"), "9", nullptr);
    EXPECT_EQ(third.Value, 9);

    // TKinds: Colour, Flag, then Font (a class) ends the walk.
    kinds->Colour = clRed;
    kinds->Flag = false;
    kinds->Number = 5;
    // Fields are used in sorted order: Colour takes clLime, Flag takes yes, and the walk stops at
    // Font, so 42 never reaches Number.
    TextToProperty(*kinds, nullptr, "clLime|yes|0|x|x|x|42", &form);
    EXPECT_EQ(kinds->Colour, clLime);
    EXPECT_TRUE(kinds->Flag);
    EXPECT_EQ(kinds->Number, 5);
}

TEST_F(PropertyTextTest, EveryPropertyHasItsOwnGuard) {
    kinds->SetPicky(1);
    // SetPicky throws on 13. The read swallows the error and keeps 1, and the next valid read
    // still works.
    Read(*kinds, "Picky", "13");
    EXPECT_EQ(kinds->Picky(), 1);
    Read(*kinds, "Picky", "14");
    EXPECT_EQ(kinds->Picky(), 14);

    TFont font; // Charset, Color, Height, Name, Pitch, Size, Style
    // Each field is guarded separately. Refused fields keep their defaults while Color, Name and
    // Style still take their values.
    TextToProperty(font, nullptr, "x|clAqua|y|Face|nopitch|z|[fsItalic]", nullptr);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Color(), clAqua);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Name(), "Face");
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_EQ(font.Style(), TFontStyles{fsItalic});
}

TEST_F(PropertyTextTest, OddAndHugeTextsNeverFail) {
    // Ten MiB of digits overflows every number type, odd holds every byte value, and the other
    // texts are bars and NULs.
    const std::string huge(10 * 1024 * 1024, '7');
    std::string odd;
    for (int c = 0; c < 256; ++c)
        odd += static_cast<char>(c);
    const std::string texts[] = {huge, odd, std::string(1000, '|'), std::string("\0|\0|\0", 5),
                                 huge + "|" + odd};
    for (const std::string& text : texts) {
        for (const TPropInfo* p : PublishedProperties(*ClassOf(*kinds)))
            TextToProperty(*kinds, p, text, &form);
        TextToProperty(*kinds, nullptr, text, &form);
        TextToProperty(form, nullptr, text, &form);
        TextToProperty(form.Font(), nullptr, text, &form);
        TextToProperty(*kinds->Lines(), nullptr, text, &form);
    }
    // Text is stored verbatim and is not reached by the object-text walk, so it ends with the last
    // text read into it: huge, a bar, then odd.
    EXPECT_EQ(kinds->Text.size(), huge.size() + 1 + odd.size());
    EXPECT_EQ(PropertyToText(*kinds, P(*kinds, "Text")), kinds->Text);
}

} // namespace
} // namespace kelvane
