/*
 * Implements the test fixtures and builds their run-time class tables. TTestForm makes a named
 * form that owns three named components, which gives component and method lookups something to
 * find. TKinds creates a font and a string list, deletes them in its destructor, and has a setter
 * that throws. Each ClassInfoFor builds its table once in a function-local static, chaining
 * published methods, component fields and properties with their type info, getters and setters. A
 * namespace-scope initializer calls all three before any test runs, so the tests can find the
 * classes by name.
 */
#include "TestClasses.h"

#include "platform/rtti/ClassTable.h"

#include <stdexcept>

namespace kelvane::test {

// Each component gets the form as owner and a name that the reference and handler tests use.
TTestForm::TTestForm() : TForm(nullptr) {
    SetName("Form1");
    SetBounds(192, 100, 378, 109);
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    IniOut1 = new TIniOut(this);
    IniOut1->SetName("IniOut1");
}

// Counts calls so the handler test can check that a handler read from text really runs.
void TTestForm::FormCreate(TObject*) { ++creates; }
void TTestForm::FormDestroy(TObject*) {}
// Its signature differs from a notify event, so a read must refuse it for OnCreate.
void TTestForm::TrayIcon1MouseMove(TObject*, TShiftState, int, int) {}

// The setters replace these pointers without freeing the old objects, so a caller that swaps in
// its own must restore the originals before destruction.
TKinds::TKinds(TComponent* owner) : TComponent(owner), font_(new TFont), lines_(new TStringList) {}

TKinds::~TKinds() {
    delete font_;
    delete lines_;
}

void TKinds::SetPicky(std::int32_t v) {
    // The refusal lets a test check that a throwing setter leaves the old value and does not stop
    // the read.
    if (v == 13)
        throw std::runtime_error("unlucky");
    picky_ = v;
}

} // namespace kelvane::test

namespace kelvane {

using test::TKinds;
using test::TNode;
using test::TTestForm;

const TClassInfo& ClassInfoFor(TTag<TTestForm>) {
    using C = TTestForm;
    // Published methods make FormCreate and the other two findable by name, and the component
    // fields expose the three owned components.
    static const TClassInfo info{TClassTable<C, TForm>("TTestForm")
                                     .Method<&C::FormCreate>("FormCreate")
                                     .Method<&C::FormDestroy>("FormDestroy")
                                     .Method<&C::TrayIcon1MouseMove>("TrayIcon1MouseMove")
                                     .ComponentField("MainMenu1", &C::MainMenu1)
                                     .ComponentField("Label1", &C::Label1)
                                     .ComponentField("IniOut1", &C::IniOut1)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TKinds>) {
    using C = TKinds;
    // Number, Colour, Pointer and Small pass their type info explicitly. This gives colours and
    // cursors their name tables and keeps Small within the Word range. Font, Lines, Partner and
    // Picky go through their getters and setters.
    static const TClassInfo info{TClassTable<C, TComponent>("TKinds")
                                     .Prop("Text", &C::Text)
                                     .Prop("Number", IntegerType, &C::Number)
                                     .Prop("Colour", ColorType, &C::Colour)
                                     .Prop("Pointer", CursorType, &C::Pointer)
                                     .Prop("Small", WordType, &C::Small)
                                     .Prop("Letter", &C::Letter)
                                     .Prop("Flag", &C::Flag)
                                     .Prop("Place", &C::Place)
                                     .Prop("Ratio", &C::Ratio)
                                     .Prop("Precise", &C::Precise)
                                     .Prop("Styles", &C::Styles)
                                     .Prop("Wide", &C::Wide)
                                     .Prop("WideText", &C::WideText)
                                     .Prop("Big", &C::Big)
                                     .Prop("OnPing", &C::OnPing)
                                     .Prop("Font", &C::Font, &C::SetFont)
                                     .Prop("Lines", &C::Lines, &C::SetLines)
                                     .Prop("Partner", &C::Partner, &C::SetPartner)
                                     .Prop("Picky", IntegerType, &C::Picky, &C::SetPicky)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TNode>) {
    // Next points to another TNode, so it is a class property, which lets tests build chains and
    // rings.
    static const TClassInfo info{TClassTable<TNode, TObject>("TNode")
                                     .Prop("Value", IntegerType, &TNode::Value)
                                     .Prop("Next", &TNode::Next)};
    return info;
}

namespace {
// The tests find these classes by name from the start.
const bool registered = (ClassInfoFor(TTag<TTestForm>{}), ClassInfoFor(TTag<TKinds>{}),
                         ClassInfoFor(TTag<TNode>{}), true);
} // namespace

} // namespace kelvane
