// TDrawnMenuBar: a window's menu bar drawn by the program on a surface of its own, in
// the window's font, so it looks like the rest of the window and needs none of the
// toolkit's text machinery before the window first shows.
//
// The top-level items of a TMainMenu stand side by side, the first at x = 0, each its
// caption's width plus kItemPadding on either side; the caption's cell is centred in
// the bar's kHeight rows. A caption's "&" marks the next letter as the item's mnemonic
// ("&&" is a plain "&"); the "&" is not drawn.
//
// Pointer: an enabled item under the pointer is raised; a left press on it sinks it
// while the pointer stays on it, and the release there chooses it.
// Keys: Alt pressed and let go alone, or F10, enters the keyboard mode with the first
// item selected (drawn in the highlight colours); Left and Right move the selection
// (wrapping round), Enter, Space and Down choose the item, Esc, Alt or F10 leave; a
// letter chooses the first enabled item whose mnemonic, or else whose first letter, it
// is. Alt held with a letter does the same from outside the keyboard mode.
//
// The bar never runs an item itself: the input calls return the chosen item's command
// number (TMenuItem::Command; 0 for none), so the host can finish with the bar before
// the item's handler runs, which may destroy the window. OnChange tells the host the
// look changed and the bar should be painted again.
#pragma once

#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/canvas/Surface.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvane {

enum class TMenuBarKey { Alt, F10, Left, Right, Up, Down, Enter, Space, Escape, Letter, Other };

class TDrawnMenuBar {
public:
    static constexpr int kHeight = 19;
    static constexpr int kItemPadding = 6;

    explicit TDrawnMenuBar(const IColorResolver& colors = ClassicColors());

    // Reads the captions, states and commands of menu's top-level items (none for null)
    // and lays them out again; call it whenever the menu changed.
    void SetItems(const TMainMenu* menu);
    void SetFont(const TFont& font);
    // The resolver must outlive the bar.
    void SetColorResolver(const IColorResolver& colors);
    // The bar's width in client pixels and the device pixels per client pixel.
    void SetSize(int width, int scale);

    int Count() const { return static_cast<int>(items_.size()); }
    // Item index's span in client pixels (top 0, bottom kHeight).
    TRect ItemRect(int index) const;
    // The item under p (client pixels of the bar), or -1.
    int ItemAt(TPoint p) const;
    int Hot() const { return hot_; }
    int Pressed() const { return pressed_; }
    // The item selected in the keyboard mode, or -1 outside it.
    int Selected() const { return selected_; }
    bool InKeyboardMode() const { return selected_ >= 0; }

    void MouseMove(TPoint p);
    void MouseLeave();
    void MouseDown(TPoint p);
    std::uint32_t MouseUp(TPoint p);

    // A key pressed while the window has the focus: letter is the typed character for
    // TMenuBarKey::Letter. Returns the chosen command; handled says whether the bar used
    // the key (a host passes the others on).
    std::uint32_t KeyDown(TMenuBarKey key, char32_t letter, bool& handled);
    // Alt went down and came up with no other key in between.
    void AltTapped();
    // Alt held with a letter.
    std::uint32_t AltLetter(char32_t letter);
    // The window lost the focus: the keyboard mode and any press end.
    void Reset();

    // Draws the whole bar into the surface, made at the bar's size.
    void Paint();
    const TSurface& Surface() const { return surface_; }
    // Every paint draws the whole bar, so between paints the pixels may go.
    void ReleaseSurface();

    std::function<void()> OnChange;

private:
    struct TItem {
        std::string caption; // as drawn, without the mnemonic mark
        char32_t mnemonic = 0;
        bool enabled = true;
        std::uint32_t command = 0;
        int left = 0;
        int right = 0;
    };

    void Layout();
    void SetState(int hot, int pressed, int selected);
    int Step(int from, int direction) const;
    // The first enabled item whose mnemonic or first letter is letter; its command or 0.
    std::uint32_t MatchLetter(char32_t letter) const;
    std::uint32_t Choose(int index);
    void DrawItem(int index);

    std::vector<TItem> items_;
    TFont font_;
    TSurface surface_;
    TCanvas canvas_;
    int width_ = 0;
    int hot_ = -1;
    int pressed_ = -1;
    int selected_ = -1;
};

} // namespace kelvane
