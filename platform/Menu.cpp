/*
 * Keeps a tree of menu items and reports every change to the menu that owns the root item. Each
 * item gets a distinct command number for Find. Add, Remove and the setters call Changed, which
 * walks up to the root item and, if the root belongs to a live menu, calls ItemsChanged; TMainMenu
 * forwards that call to its listener.
 */
#include "platform/Menu.h"

#include <algorithm>

namespace kelvane {

namespace {

std::uint32_t NextCommand() {
    // 0 stays free as "no item"; 2^32 items in one run will not be made.
    static std::uint32_t last = 0;
    return ++last;
}

} // namespace

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

TMenuItem::~TMenuItem() {
    // Children are detached, not deleted, so their own destruction later does not call Remove on
    // this item.
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    items_.clear();
    if (parent_)
        parent_->Remove(this);
}

void TMenuItem::SetCaption(const std::string& v) {
    if (v == caption_)
        return;
    caption_ = v;
    Changed();
}

void TMenuItem::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    Changed();
}

void TMenuItem::SetChecked(bool v) {
    if (v == checked_)
        return;
    checked_ = v;
    Changed();
}

void TMenuItem::SetAutoCheck(bool v) {
    if (v == autoCheck_)
        return;
    autoCheck_ = v;
    Changed();
}

TMenuItem* TMenuItem::Find(std::uint32_t command) {
    if (command == command_)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->Find(command))
            return found;
    return nullptr;
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item == this)
        return;
    // An item cannot hold its own ancestor: the tree would become a loop.
    for (const TMenuItem* up = parent_; up; up = up->parent_)
        if (up == item)
            return;
    // Adding an item that already has a parent moves it.
    if (item->parent_)
        item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Click() {
    // The check toggles before OnClick, so the handler sees the new state.
    if (autoCheck_)
        SetChecked(!checked_);
    if (OnClick)
        OnClick(this);
}

void TMenuItem::Changed() {
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    // Only the root item created by TMenu has menu_ set; changes made while the menu is being
    // destroyed are not reported.
    if (root->menu_ && !root->menu_->IsDestroying())
        root->menu_->ItemsChanged();
}

// ---- TMenu ----

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
    items_->menu_ = this;
}

TMenu::~TMenu() {
    // Cleared before the delete so no Changed call reaching the root item can call back into this
    // menu from then on.
    items_->menu_ = nullptr;
    delete items_;
}

// ---- TMainMenu ----

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    // No notices from here on: the items go with the base.
    StopNotices();
    if (listener_)
        listener_->MenuDestroyed(*this);
}

void TMainMenu::ItemsChanged() {
    if (listener_)
        listener_->MenuChanged(*this);
}

} // namespace kelvane
