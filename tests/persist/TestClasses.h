// Classes for the persistence tests: a form with published handlers and components, and
// an object with a property of every kind the conversions know.
#pragma once

#include "persist/IniOut.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/rtti/FormClasses.h"

#include <cstdint>
#include <string>

namespace kelvane::test {

// "Form1" at (192, 100), owning MainMenu1, Label1 and IniOut1.
class TTestForm : public TForm {
public:
    TTestForm();
    std::string ClassName() const override { return "TTestForm"; }

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void TrayIcon1MouseMove(TObject* sender, TShiftState shift, int x, int y);

    TMainMenu* MainMenu1;
    TLabel* Label1;
    TIniOut* IniOut1;
    int creates = 0;
};

// One published property of each kind, in an order that is not the sorted one.
class TKinds : public TComponent {
public:
    explicit TKinds(TComponent* owner = nullptr);
    ~TKinds() override;
    std::string ClassName() const override { return "TKinds"; }

    std::int32_t Number = 0;
    TColor Colour = clBlack;
    TCursor Pointer = 0;
    std::uint16_t Small = 0;
    char Letter = 'a';
    bool Flag = false;
    TAlignment Place = taLeftJustify;
    double Ratio = 0;
    long double Precise = 0;
    std::string Text;
    TFontStyles Styles;
    wchar_t Wide = L'w';
    std::wstring WideText = L"wide";
    std::int64_t Big = 0;
    TNotifyEvent OnPing;

    TFont* Font() const { return font_; }
    void SetFont(TFont* f) { font_ = f; }
    TStrings* Lines() const { return lines_; }
    void SetLines(TStrings* l) { lines_ = l; }
    TComponent* Partner() const { return partner_; }
    void SetPartner(TComponent* c) { partner_ = c; }
    // A setter that refuses some values.
    std::int32_t Picky() const { return picky_; }
    void SetPicky(std::int32_t v);

private:
    TFont* font_;
    TStrings* lines_;
    TComponent* partner_ = nullptr;
    std::int32_t picky_ = 0;
};

// A plain object that may refer to another of its class, as an object text nests.
class TNode : public TObject {
public:
    std::string ClassName() const override { return "TNode"; }
    std::int32_t Value = 0;
    TNode* Next = nullptr;
};

} // namespace kelvane::test

namespace kelvane {
const TClassInfo& ClassInfoFor(TTag<test::TTestForm>);
const TClassInfo& ClassInfoFor(TTag<test::TKinds>);
const TClassInfo& ClassInfoFor(TTag<test::TNode>);
} // namespace kelvane
