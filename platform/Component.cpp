/*
 * Handles ownership and free notifications. Each component registers with its owner when built and
 * leaves the owner's list when destroyed, and an owner deletes what it owns last first.
 * FreeNotification keeps a two-way list, so whichever linked component dies first notifies the
 * other.
 */
#include "platform/Component.h"

#include <algorithm>
#include <cctype>

namespace kelvane {

// Compares byte by byte through std::tolower, so only single-byte letters fold. Texts of different
// lengths never match.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->InsertComponent(this);
}

TComponent::~TComponent() {
    SetDestroying();
    // Linked components drop their references to this one (they may only compare the
    // pointer now: the derived parts are gone).
    while (!freeNotifies_.empty()) {
        // The link leaves both lists before the notice is sent. The other component therefore
        // never notifies this one back, even from inside Notification.
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        std::erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Cleared before the delete, so the child's destructor does not try to remove itself from
        // this list again.
        last->owner_ = nullptr;
        delete last;
    }
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this ||
        std::find(freeNotifies_.begin(), freeNotifies_.end(), other) != freeNotifies_.end())
        return;
    // The duplicate test looks only at this list. Both sides are pushed together, so the test
    // holds for the other list as well.
    freeNotifies_.push_back(other);
    other->freeNotifies_.push_back(this);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::AbandonComponents() {
    for (TComponent* c : components_)
        c->owner_ = nullptr;
    components_.clear();
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end())
        components_.erase(it);
}

// Searches only directly owned components, in creation order. The first match wins, and an empty
// name finds nothing.
TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name(), name))
            return c;
    return nullptr;
}

} // namespace kelvane
