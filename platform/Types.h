// Basic value types shared by every layer: colours, rectangles, points, messages.
#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <functional>

namespace kelvane {

// A colour: an RGB value stored as 0x00BBGGRR, or a system colour stored as
// 0x80000000 plus a system-colour index, resolved to RGB only when drawn.
using TColor = std::int32_t;

// The top bit marks a system colour and the index sits in the low bits: SystemColor(15) is
// 0x8000000F, which is clBtnFace.
constexpr TColor SystemColor(std::uint32_t index) {
    return static_cast<TColor>(0x80000000u | index);
}
// Only a high byte of exactly 0x80 counts, so clNone (0x1F) and clDefault (0x20) are neither
// system nor RGB colours.
constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u; }
// Only the low 8 bits are kept, so only indices 0..255 survive a round trip through SystemColor.
constexpr std::uint32_t SystemColorIndex(TColor c) { return static_cast<std::uint32_t>(c) & 0xFFu; }
// Red goes in the low byte: RGB(255, 0, 0) is 0x0000FF, equal to clRed.
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// These follow the 0x00BBGGRR layout, so clNavy 0x800000 is blue 0x80 and clMaroon 0x000080 is red
// 0x80.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
// Same values as clSilver and clGray.
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The indices run 0..24, in the order of these names.
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// A rectangle in pixels; right and bottom edges are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Saturating, so extreme edges cannot overflow.
    constexpr int Width() const { return Saturate(static_cast<long long>(Right) - Left); }
    constexpr int Height() const { return Saturate(static_cast<long long>(Bottom) - Top); }
    // An inverted rectangle counts as empty, even though Width or Height then comes out negative.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Right and bottom are exclusive: Rect(0, 0, 10, 10) contains (9, 9) but not (10, 0).
    constexpr bool Contains(int x, int y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;

private:
    // Clamps a 64-bit difference into int: Right = 2147483647 and Left = -1 give 2147483648,
    // returned as 2147483647. The minimum is written as -2147483647 - 1 because 2147483648 does
    // not fit in an int.
    static constexpr int Saturate(long long v) {
        return v > 2147483647LL ? 2147483647 : v < -2147483648LL ? -2147483647 - 1 : static_cast<int>(v);
    }
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
TRect UnionRect(const TRect& a, const TRect& b);
TRect IntersectRect(const TRect& a, const TRect& b);

struct TPoint {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// A control message as sent with Perform: id, two parameters and a result.
struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

// The ids are CM_BASE plus distinct offsets, not declared in offset order; each must stay unique
// so that message handlers can tell them apart.
constexpr std::uint32_t CM_BASE = 0xB000;
constexpr std::uint32_t CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr std::uint32_t CM_COLORCHANGED = CM_BASE + 4;
constexpr std::uint32_t CM_HITTEST = CM_BASE + 10;
constexpr std::uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr std::uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr std::uint32_t CM_TEXTCHANGED = CM_BASE + 18;
constexpr std::uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr std::uint32_t CM_MOUSELEAVE = CM_BASE + 20;
constexpr std::uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr std::uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr std::uint32_t CM_PARENTSHOWHINTCHANGED = CM_BASE + 16;
constexpr std::uint32_t WM_NCHITTEST = 0x0084;

constexpr std::intptr_t HTCLIENT = 1;

} // namespace kelvane
