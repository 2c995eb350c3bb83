#include "platform/Menu.h"

#include <algorithm>

namespace kelvane {

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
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

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item == this)
        return;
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
    if (OnClick)
        OnClick(this);
}

void TMenuItem::Changed() {
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    if (root->menu_)
        root->menu_->Changed();
}

// ---- TMainMenu ----

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
    items_->menu_ = this;
}

TMainMenu::~TMainMenu() {
    items_->menu_ = nullptr;
    delete items_;
    if (listener_)
        listener_->MenuDestroyed(*this);
}

void TMainMenu::Changed() {
    if (listener_ && !IsDestroying())
        listener_->MenuChanged(*this);
}

} // namespace kelvane
