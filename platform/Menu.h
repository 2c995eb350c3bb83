// Menus as trees of items: TMainMenu (a window's menu bar) and TPopupMenu
// (PopupMenu.h) share TMenuItem. Items are owned by their owner component (the form),
// not by the menu; the menu only links them.
#pragma once

#include "platform/Component.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }

    // A caption of "-" makes the item a separator.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Whether a check mark shows beside the caption.
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    // With true, Click toggles Checked before OnClick runs, and the menu shows the item
    // as one that can be checked even while it is not.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool v);
    bool IsSeparator() const { return caption_ == "-"; }

    // A number that names this item for as long as it lives, never reused in the
    // process: a menu on the screen reports the chosen item by it, so a report that
    // arrives after the item went away finds nothing.
    std::uint32_t Command() const { return command_; }
    // This item or one below it with that command; null when there is none.
    TMenuItem* Find(std::uint32_t command);

    // Sub-items, in order. Add appends (taking the item from any earlier parent).
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return parent_; }

    // The command: toggles Checked when AutoCheck is set, then fires OnClick when
    // assigned.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    friend class TMenu;
    void Changed();

    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
    bool autoCheck_ = false;
    std::uint32_t command_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on the root item only
};

// A menu: the root item, whose sub-items are the menu's top-level items, and the
// notice that anything in the tree changed.
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem& Items() { return *items_; }
    const TMenuItem& Items() const { return *items_; }

protected:
    // An item of the tree changed (caption, state, sub-items).
    virtual void ItemsChanged() {}
    // Ends the notices: for a derived menu's destructor, before the items go.
    void StopNotices() { items_->menu_ = nullptr; }

private:
    friend class TMenuItem;
    TMenuItem* items_;
};

class TMainMenu;

// Told when a menu's items change or the menu goes away (the form showing it).
class IMenuListener {
public:
    virtual ~IMenuListener() = default;
    virtual void MenuChanged(TMainMenu& menu) = 0;
    virtual void MenuDestroyed(TMainMenu& menu) = 0;
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    std::string ClassName() const override { return "TMainMenu"; }

    void SetListener(IMenuListener* listener) { listener_ = listener; }
    IMenuListener* Listener() const { return listener_; }

protected:
    void ItemsChanged() override;

private:
    IMenuListener* listener_ = nullptr;
};

} // namespace kelvane
