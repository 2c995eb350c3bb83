/*
 * Maps colour and cursor values to their identifier names and back, through two fixed tables of
 * value–name pairs. Lookups are linear scans that return the first matching entry. Matching by
 * name ignores ASCII letter case, while matching by value is exact. Absence is reported as an
 * empty optional.
 */
#include "platform/rtti/Identifiers.h"

#include "platform/Types.h"

#include <array>

namespace kelvane {

namespace {

// One value–name pair. Name views a string literal, so a view handed out by a lookup stays valid
// for the whole program.
struct TIdent {
    std::int32_t Value;
    std::string_view Name;
};

// The array size must match the entry count. More entries fail to compile; fewer would silently
// append default-constructed entries that the scans would also walk.
constexpr std::array<TIdent, 42> Colors{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
}};

// No entry for -1 or -5; -22 has two names, and the first is the one written.
constexpr std::array<TIdent, 22> Cursors{{
    {0, "crDefault"},     {-2, "crArrow"},      {-3, "crCross"},      {-4, "crIBeam"},
    {-6, "crSizeNESW"},   {-7, "crSizeNS"},     {-8, "crSizeNWSE"},   {-9, "crSizeWE"},
    {-10, "crUpArrow"},   {-11, "crHourGlass"}, {-12, "crDrag"},      {-13, "crNoDrop"},
    {-14, "crHSplit"},    {-15, "crVSplit"},    {-16, "crMultiDrag"}, {-17, "crSQLWait"},
    {-18, "crNo"},        {-19, "crAppStart"},  {-20, "crHelp"},      {-21, "crHandPoint"},
    {-22, "crSizeAll"},   {-22, "crSize"},
}};

// Lengths are compared first, so strings that differ in length never reach the loop. Only the
// bytes a–z are shifted to upper case; every other byte, including non-ASCII, must match exactly.
// For example, "clbtnface" against "clBtnFace" folds both sides to "CLBTNFACE" and returns true.
bool SameIdent(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Scans the table in order and returns the first entry with the value. For -22 in Cursors this
// yields "crSizeAll", so the later "crSize" is never produced.
template <std::size_t N>
std::optional<std::string_view> ToIdent(const std::array<TIdent, N>& table, std::int32_t value) {
    for (const TIdent& e : table)
        if (e.Value == value)
            return e.Name;
    return std::nullopt;
}

// Also stops at the first name that matches. Both "crSize" and "CRSIZE" therefore return -22, and
// "crsizeall" returns -22 too.
template <std::size_t N>
std::optional<std::int32_t> FromIdent(const std::array<TIdent, N>& table, std::string_view name) {
    for (const TIdent& e : table)
        if (SameIdent(e.Name, name))
            return e.Value;
    return std::nullopt;
}

} // namespace

// Thin wrappers that choose the table for each direction.
std::optional<std::string_view> ColorToIdent(std::int32_t color) { return ToIdent(Colors, color); }
std::optional<std::string_view> CursorToIdent(std::int32_t cursor) { return ToIdent(Cursors, cursor); }
std::optional<std::int32_t> IdentToColor(std::string_view ident) { return FromIdent(Colors, ident); }
std::optional<std::int32_t> IdentToCursor(std::string_view ident) { return FromIdent(Cursors, ident); }

} // namespace kelvane
