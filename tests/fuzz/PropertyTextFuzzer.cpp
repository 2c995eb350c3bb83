// Feeds arbitrary texts to the property text conversions. The first byte picks what is
// done with the rest; every text must give a defined result, and what the conversions
// promise about their results is checked:
// - ExtractField gives a trimmed field without the separator; TrimText is idempotent.
// - A text read into a string property writes back unchanged.
// - Whatever is read into the font or a property of the object with every kind, writing
//   it back works (or fails only as documented), and writing and reading comes to rest.
// - A float text that reads writes a text that reads to the same text.
#include "persist/FloatText.h"
#include "persist/IntegerText.h"
#include "persist/PropertyText.h"
#include "persist/SetText.h"
#include "persist/TextFields.h"
#include "platform/Font.h"
#include "platform/Strings.h"
#include "platform/rtti/ClassTable.h"
#include "platform/rtti/FormClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kelvane {

// A form with a handler to name, and an object with a property of every kind.
class TFuzzForm : public TForm {
public:
    TFuzzForm() : TForm(nullptr) { SetName("Form1"); }
    std::string ClassName() const override { return "TFuzzForm"; }
    void FormCreate(TObject*) {}
};

class TFuzzKinds : public TComponent {
public:
    explicit TFuzzKinds(TComponent* owner) : TComponent(owner) {}
    std::string ClassName() const override { return "TFuzzKinds"; }
    std::int32_t Number = 0;
    TColor Colour = 0;
    TCursor Pointer = 0;
    std::uint16_t Small = 0;
    char Letter = 0;
    bool Flag = false;
    TAlignment Place = taLeftJustify;
    long double Precise = 0;
    std::string Text;
    TFontStyles Styles;
    TNotifyEvent OnPing;
    TFont Font;
    TStringList Lines;
    TFont* FontRef() const { return const_cast<TFont*>(&Font); }
    void SetFontRef(TFont*) {}
    TStrings* LinesRef() const { return const_cast<TStringList*>(&Lines); }
    void SetLinesRef(TStrings*) {}
};

const TClassInfo& ClassInfoFor(TTag<TFuzzForm>) {
    static const TClassInfo info{
        TClassTable<TFuzzForm, TForm>("TFuzzForm").Method<&TFuzzForm::FormCreate>("FormCreate")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TFuzzKinds>) {
    using C = TFuzzKinds;
    static const TClassInfo info{TClassTable<C, TComponent>("TFuzzKinds")
                                     .Prop("Number", IntegerType, &C::Number)
                                     .Prop("Colour", ColorType, &C::Colour)
                                     .Prop("Pointer", CursorType, &C::Pointer)
                                     .Prop("Small", WordType, &C::Small)
                                     .Prop("Letter", &C::Letter)
                                     .Prop("Flag", &C::Flag)
                                     .Prop("Place", &C::Place)
                                     .Prop("Precise", &C::Precise)
                                     .Prop("Text", &C::Text)
                                     .Prop("Styles", &C::Styles)
                                     .Prop("OnPing", &C::OnPing)
                                     .Prop("Font", &C::FontRef, &C::SetFontRef)
                                     .Prop("Lines", &C::LinesRef, &C::SetLinesRef)};
    return info;
}

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// The text of obj, or of one of its properties; "failed" when the conversion refuses.
std::string Written(TObject& obj, const TPropInfo* p) {
    try {
        return PropertyToText(obj, p);
    } catch (const EPropertyError&) {
        return "failed";
    }
}

void Fuzz(std::uint8_t op, std::string_view text) {
    static TFuzzForm* form = [] {
        ClassInfoFor(TTag<TFuzzForm>{});
        ClassInfoFor(TTag<TFuzzKinds>{});
        return new TFuzzForm;
    }();
    static TFuzzKinds* kinds = [] {
        auto* k = new TFuzzKinds(form);
        k->SetName("Kinds1");
        return k;
    }();
    const std::vector<const TPropInfo*> props = PublishedProperties(*ClassOf(*kinds));

    switch (op % 8) {
    case 0: {
        const char separator = text.empty() ? ';' : text[0];
        for (int index = -1; index < 10; ++index) {
            const std::string field = ExtractField(text, index, separator);
            Check(field.find(separator) == std::string::npos || static_cast<unsigned char>(separator) <= 32);
            Check(TrimText(field) == field);
        }
        break;
    }
    case 1: {
        const std::string trimmed = TrimText(text);
        Check(TrimText(trimmed) == trimmed);
        if (auto v = TextToInteger(text))
            Check(TextToInteger(IntegerToText(*v)) == v);
        break;
    }
    case 2: {
        SetDecimalSeparator(op & 8 ? "," : ".");
        if (auto v = TextToFloat(text)) {
            const std::string once = FloatToText(*v);
            auto back = TextToFloat(once);
            Check(back.has_value() || once.find("INF") != std::string::npos);
            if (back)
                Check(FloatToText(*back) == once);
        }
        break;
    }
    case 3: {
        kinds->Text.clear();
        TextToProperty(*kinds, FindProperty(*ClassOf(*kinds), "Text"), text, form);
        Check(kinds->Text == text);
        Check(Written(*kinds, FindProperty(*ClassOf(*kinds), "text")) == text);
        break;
    }
    case 4: {
        // One property of the object from the text. What it writes may read back to
        // another text (a font's height through its point size; a list loses one empty
        // last line per reading), but writing and reading again comes to rest.
        const TPropInfo* p = props[(op >> 3) % props.size()];
        TextToProperty(*kinds, p, text, form);
        bool rests = false;
        for (std::size_t pass = 0; pass < text.size() + 3 && !rests; ++pass) {
            const std::string written = Written(*kinds, p);
            TextToProperty(*kinds, p, written, form);
            rests = Written(*kinds, p) == written;
        }
        Check(rests);
        break;
    }
    case 5: {
        TextToProperty(kinds->Font, nullptr, text, form);
        const std::string once = Written(kinds->Font, nullptr);
        TextToProperty(kinds->Font, nullptr, once, form);
        // The name field is trimmed on reading, so compare after the text is stable.
        const std::string twice = Written(kinds->Font, nullptr);
        TextToProperty(kinds->Font, nullptr, twice, form);
        Check(Written(kinds->Font, nullptr) == twice);
        break;
    }
    case 6: {
        TextToProperty(*kinds, nullptr, text, form);
        Written(*kinds, nullptr);
        Written(*form, FindProperty(*ClassOf(*form), "OnCreate"));
        break;
    }
    case 7: {
        TextToProperty(kinds->Lines, nullptr, text, form);
        const std::string once = Written(kinds->Lines, nullptr);
        Check(once.find('\r') == std::string::npos || text.find('\r') != std::string::npos);
        const std::uint32_t mask = TextToSet(text, FindProperty(*ClassOf(*kinds), "Styles")->Type());
        Check(TextToSet(SetToText(mask, FindProperty(*ClassOf(*kinds), "Styles")->Type()),
                        FindProperty(*ClassOf(*kinds), "Styles")->Type()) == mask);
        break;
    }
    }
}

} // namespace
} // namespace kelvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    kelvane::Fuzz(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
