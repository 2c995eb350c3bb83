// TMainMenu and TMenuItem: a window's menu bar as a tree of items. Items are owned by
// their owner component (the form), not by the menu; the menu only links them.
#pragma once

#include "platform/Component.h"
#include "platform/Types.h"

#include <string>
#include <vector>

namespace kelvane {

class TMainMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);

    // Sub-items, in order. Add appends (taking the item from any earlier parent).
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return parent_; }

    // The command: fires OnClick when assigned.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    void Changed();

    std::string caption_;
    bool enabled_ = true;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr; // set on the root item only
};

// Told when a menu's items change or the menu goes away (the form showing it).
class IMenuListener {
public:
    virtual ~IMenuListener() = default;
    virtual void MenuChanged(TMainMenu& menu) = 0;
    virtual void MenuDestroyed(TMainMenu& menu) = 0;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    std::string ClassName() const override { return "TMainMenu"; }

    // The root item; its sub-items are the menu bar's top-level items.
    TMenuItem& Items() { return *items_; }
    const TMenuItem& Items() const { return *items_; }

    void SetListener(IMenuListener* listener) { listener_ = listener; }
    IMenuListener* Listener() const { return listener_; }

private:
    friend class TMenuItem;
    void Changed();

    TMenuItem* items_;
    IMenuListener* listener_ = nullptr;
};

} // namespace kelvane
