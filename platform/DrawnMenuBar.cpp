/*
 * Turns a TMainMenu's top-level items into a row of laid-out captions, follows pointer and
 * keyboard input as three item indices (hot, pressed, selected), and paints the bar onto its own
 * surface. SetItems, SetFont and SetSize feed Layout, which fixes each item's left and right
 * edges; ItemRect, ItemAt and DrawItem then read those edges. The input calls change the indices
 * through SetState, which fires OnChange only when one of them really differs. Calls that pick an
 * item hand back its command instead of running it. DrawItem reads the indices directly, so the
 * surface matches the state only after the next Paint.
 */
#include "platform/DrawnMenuBar.h"

#include "platform/canvas/Utf8.h"

#include <algorithm>

namespace kelvane {

namespace {

// Letters compare without case for the ASCII range, exactly beyond it.
char32_t Folded(char32_t c) {
    // Only 'A' to 'Z' are lowered: U'Q' becomes U'q', while an accented capital stays as it is and
    // so matches only the same letter in the same case.
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// The caption as drawn and its mnemonic: "&x" marks x, "&&" is a plain "&".
void SplitMnemonic(const std::string& caption, std::string& shown, char32_t& mnemonic) {
    shown.clear();
    mnemonic = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone '&' at the very end has nothing to mark, so it is kept as plain text.
        if (caption[i] != '&' || i + 1 == caption.size()) {
            shown += caption[i];
            continue;
        }
        ++i; // the character after the mark
        if (caption[i] == '&') {
            shown += '&';
            continue;
        }
        std::size_t pos = i;
        // The marked character may be several UTF-8 bytes long; NextCodePoint moves pos past all
        // of them so the whole sequence is copied to shown. For example, "&File" gives shown
        // "File" and mnemonic 'f'.
        const char32_t c = NextCodePoint(caption, pos);
        // Only the first mark counts: "&Save &As" gives mnemonic 's' and shown "Save As". An
        // undecodable byte sets no mnemonic but is still copied.
        if (!mnemonic && c != kInvalidUtf8)
            mnemonic = Folded(c);
        shown.append(caption, i, pos - i);
        // The loop's ++i then lands on the first byte after the code point.
        i = pos - 1;
    }
}

// MatchLetter falls back to this for items with no mnemonic. An empty caption or an undecodable
// first byte gives 0, which never matches because MatchLetter rejects 0.
char32_t FirstLetter(const std::string& text) {
    if (text.empty())
        return 0;
    std::size_t pos = 0;
    const char32_t c = NextCodePoint(text, pos);
    return c == kInvalidUtf8 ? 0 : Folded(c);
}

} // namespace

TDrawnMenuBar::TDrawnMenuBar(const IColorResolver& colors)
    : surface_(0, 0), canvas_(surface_, colors) {}

// The menu is read once, so later changes to it appear only after another SetItems. Separators are
// dropped, so indices count drawn items only.
void TDrawnMenuBar::SetItems(const TMainMenu* menu) {
    items_.clear();
    if (menu) {
        const TMenuItem& root = menu->Items();
        for (int i = 0; i < root.Count(); ++i) {
            const TMenuItem& source = *root.Items(i);
            if (source.IsSeparator())
                continue;
            TItem item;
            SplitMnemonic(source.Caption(), item.caption, item.mnemonic);
            item.enabled = source.Enabled();
            item.command = source.Command();
            items_.push_back(std::move(item));
        }
    }
    // Old indices may be out of range for the new list, so all three are cleared directly, before
    // Layout; OnChange below still reports the change.
    hot_ = pressed_ = selected_ = -1;
    Layout();
    if (OnChange)
        OnChange();
}

void TDrawnMenuBar::SetFont(const TFont& font) {
    // The canvas's own font takes each item's colour while drawing: compare with the
    // font as given.
    if (font_.SameAs(font))
        return;
    font_.Assign(font);
    canvas_.Font().Assign(font);
    // TextWidth measures with the canvas font, so the layout must follow the assignment.
    Layout();
    if (OnChange)
        OnChange();
}

void TDrawnMenuBar::SetColorResolver(const IColorResolver& colors) {
    // Compared by address: the same resolver object means nothing changes.
    if (&canvas_.Colors() == &colors)
        return;
    canvas_.SetColorResolver(colors);
    if (OnChange)
        OnChange();
}

void TDrawnMenuBar::SetSize(int width, int scale) {
    // Negative widths become 0. Unlike the other setters, this one fires no OnChange.
    width = std::max(width, 0);
    if (width == width_ && scale == canvas_.Scale())
        return;
    width_ = width;
    canvas_.SetScale(scale);
    Layout(); // a face at another scale may measure differently
}

void TDrawnMenuBar::Layout() {
    int x = 0;
    for (TItem& item : items_) {
        item.left = x;
        // A caption 30 pixels wide starting at x = 0 spans 0 to 42, and the next item starts at
        // 42. Items past width_ are still laid out; Paint's clip cuts them off.
        item.right = x + kItemPadding + canvas_.TextWidth(item.caption) + kItemPadding;
        x = item.right;
    }
}

TRect TDrawnMenuBar::ItemRect(int index) const {
    // at() throws std::out_of_range for a bad index, unlike the unchecked indexing elsewhere in
    // this class.
    const TItem& item = items_.at(static_cast<std::size_t>(index));
    return {item.left, 0, item.right, kHeight};
}

// Scans in order and returns the first item whose rect contains p.
int TDrawnMenuBar::ItemAt(TPoint p) const {
    for (int i = 0; i < Count(); ++i)
        if (ItemRect(i).Contains(p.X, p.Y))
            return i;
    return -1;
}

// Skipping unchanged states means repeated moves over the same item cost no repaint.
void TDrawnMenuBar::SetState(int hot, int pressed, int selected) {
    if (hot == hot_ && pressed == pressed_ && selected == selected_)
        return;
    hot_ = hot;
    pressed_ = pressed;
    selected_ = selected;
    if (OnChange)
        OnChange();
}

void TDrawnMenuBar::MouseMove(TPoint p) {
    const int at = ItemAt(p);
    // Disabled items never become hot, so they never get the raised bevel.
    const int hot = at >= 0 && items_[static_cast<std::size_t>(at)].enabled ? at : -1;
    // In the keyboard mode the pointer moves the selection, as the keys do.
    SetState(hot, pressed_, selected_ >= 0 && hot >= 0 ? hot : selected_);
}

void TDrawnMenuBar::MouseLeave() {
    SetState(-1, pressed_, selected_);
}

void TDrawnMenuBar::MouseDown(TPoint p) {
    const int at = ItemAt(p);
    const int pressed = at >= 0 && items_[static_cast<std::size_t>(at)].enabled ? at : -1;
    // A press leaves the keyboard mode. It sets hot and pressed to the same item, which is what
    // DrawItem needs to draw it sunk.
    SetState(pressed, pressed, -1);
}

std::uint32_t TDrawnMenuBar::MouseUp(TPoint p) {
    // Saved because the SetState below clears pressed_.
    const int pressed = pressed_;
    const int at = ItemAt(p);
    SetState(at >= 0 && items_[static_cast<std::size_t>(at)].enabled ? at : -1, -1, selected_);
    // An item is chosen only when the release is over the item that was pressed; a release
    // elsewhere just ends the press.
    return pressed >= 0 && at == pressed ? Choose(pressed) : 0;
}

int TDrawnMenuBar::Step(int from, int direction) const {
    const int n = Count();
    for (int i = 1; i <= n; ++i) {
        // Wraps both ways: with n = 4, from 0 and direction -1, i = 1 gives ((-1 % 4) + 4) % 4 =
        // 3. The second modulo is needed because % of a negative number is negative in C++. The
        // last step, i = n, lands on from itself.
        const int at = ((from + direction * i) % n + n) % n;
        if (items_[static_cast<std::size_t>(at)].enabled)
            return at;
    }
    return from;
}

std::uint32_t TDrawnMenuBar::Choose(int index) {
    // Ends the press and the keyboard mode before handing back the command, but keeps hot so the
    // item under the pointer stays raised.
    SetState(hot_, -1, -1);
    return items_[static_cast<std::size_t>(index)].command;
}

std::uint32_t TDrawnMenuBar::MatchLetter(char32_t letter) const {
    // Two passes: mnemonics win across all items before any first letter is tried, and first
    // letters count only for items with no mnemonic. With "E&xit" and "Edit", 'e' skips Exit in
    // both passes and picks Edit.
    letter = Folded(letter);
    // Without this check, a letter of 0 would match, in the first pass, every item that has no
    // mnemonic.
    if (!letter)
        return 0;
    for (const TItem& item : items_)
        if (item.enabled && item.mnemonic == letter)
            return item.command;
    for (const TItem& item : items_)
        if (item.enabled && !item.mnemonic && FirstLetter(item.caption) == letter)
            return item.command;
    // A matched item whose command is 0 looks the same as no match.
    return 0;
}

std::uint32_t TDrawnMenuBar::KeyDown(TMenuBarKey key, char32_t letter, bool& handled) {
    handled = false;
    // handled stays false, so the host passes the key on.
    if (items_.empty())
        return 0;
    if (selected_ < 0) {
        // Outside the keyboard mode only F10 is taken; other keys, letters included, go to the
        // window.
        if (key != TMenuBarKey::F10)
            return 0;
        handled = true;
        // The keyboard mode starts on item 0 even when it is disabled; Left and Right then skip
        // disabled items.
        SetState(hot_, -1, 0);
        return 0;
    }
    handled = true;
    switch (key) {
    case TMenuBarKey::Left:
        SetState(hot_, pressed_, Step(selected_, -1));
        return 0;
    case TMenuBarKey::Right:
        SetState(hot_, pressed_, Step(selected_, +1));
        return 0;
    case TMenuBarKey::Enter:
    case TMenuBarKey::Space:
    case TMenuBarKey::Down:
        // Because the selection can rest on a disabled item 0, choosing checks enabled again.
        return items_[static_cast<std::size_t>(selected_)].enabled ? Choose(selected_) : 0;
    case TMenuBarKey::Escape:
    case TMenuBarKey::Alt:
    case TMenuBarKey::F10:
        SetState(hot_, pressed_, -1);
        return 0;
    case TMenuBarKey::Letter: {
        const std::uint32_t command = MatchLetter(letter);
        // The key counts as handled even when nothing matched, and the keyboard mode then stays
        // on.
        if (command)
            SetState(hot_, -1, -1);
        return command;
    }
    case TMenuBarKey::Up:
    case TMenuBarKey::Other:
        // Up and Other are swallowed while in the keyboard mode.
        return 0;
    }
    return 0;
}

void TDrawnMenuBar::AltTapped() {
    if (items_.empty())
        return;
    // Each tap toggles the mode: it leaves the keyboard mode if the bar is in it, and otherwise
    // enters it at item 0.
    SetState(hot_, -1, selected_ >= 0 ? -1 : 0);
}

std::uint32_t TDrawnMenuBar::AltLetter(char32_t letter) {
    const std::uint32_t command = MatchLetter(letter);
    // When nothing matches, the state is left exactly as it was.
    if (command)
        SetState(hot_, -1, -1);
    return command;
}

void TDrawnMenuBar::Reset() {
    // Hot is kept, since the pointer may still be over the bar.
    SetState(hot_, -1, -1);
}

void TDrawnMenuBar::Paint() {
    const int s = canvas_.Scale();
    // The surface is in device pixels while drawing uses client pixels, and it is resized only
    // when the size differs: width 300 at scale 2 gives 600 by 38.
    if (surface_.Width() != width_ * s || surface_.Height() != kHeight * s)
        surface_.Resize(width_ * s, kHeight * s);
    // The clip is in client pixels; items laid out past width_ are cut off here.
    canvas_.SetClipRect({0, 0, width_, kHeight});
    canvas_.Brush().SetStyle(bsSolid);
    canvas_.Brush().SetColor(clMenu);
    canvas_.FillRect({0, 0, width_, kHeight});
    for (int i = 0; i < Count(); ++i)
        DrawItem(i);
}

// The size mismatch makes the next Paint recreate the surface at full size.
void TDrawnMenuBar::ReleaseSurface() { surface_.Resize(0, 0); }

void TDrawnMenuBar::DrawItem(int index) {
    const TItem& item = items_[static_cast<std::size_t>(index)];
    const TRect r = ItemRect(index);
    const bool selected = index == selected_;
    // Sunk only while the pointer stays on the pressed item: moving off shows it flat, and moving
    // back sinks it again.
    const bool sunk = index == pressed_ && index == hot_;
    // A hot item is raised only while no press is under way and it is not the keyboard selection.
    const bool raised = index == hot_ && pressed_ < 0 && !selected;
    if (selected) {
        canvas_.Brush().SetColor(clHighlight);
        canvas_.FillRect(r);
    } else if (sunk || raised) {
        // A one-pixel bevel a row inside the bar: light above and left when raised,
        // shadow there when sunk.
        const TColor lightEdge = raised ? clBtnHighlight : clBtnShadow;
        const TColor darkEdge = raised ? clBtnShadow : clBtnHighlight;
        // With kHeight 19, the top edge is row 1 and the bottom edge row 17, leaving row 0 and row
        // 18 untouched.
        const int top = r.Top + 1, bottom = r.Bottom - 1;
        canvas_.Brush().SetColor(lightEdge);
        canvas_.FillRect({r.Left, top, r.Right, top + 1});
        canvas_.FillRect({r.Left, top, r.Left + 1, bottom});
        canvas_.Brush().SetColor(darkEdge);
        canvas_.FillRect({r.Left, bottom - 1, r.Right, bottom});
        canvas_.FillRect({r.Right - 1, top, r.Right, bottom});
    }
    // The selection's colour wins over the disabled grey.
    const TColor text = selected ? clHighlightText : !item.enabled ? clGrayText : clMenuText;
    canvas_.Font().SetColor(text);
    canvas_.Brush().SetStyle(bsClear);
    canvas_.SetTextAlign(0);
    const int shift = sunk ? 1 : 0;
    // The height of "Ag" stands for the cell height: a text height of 13 gives (19 - 13) / 2 = 3.
    const int top = (kHeight - canvas_.TextHeight("Ag")) / 2;
    canvas_.TextOut(r.Left + kItemPadding + shift, top + shift, item.caption);
    // The next item's highlight or bevel fills set only the brush colour, so they rely on the
    // solid style being restored here.
    canvas_.Brush().SetStyle(bsSolid);
}

} // namespace kelvane
