#include "platform/PopupMenu.h"

#include "platform/Application.h"

#include <algorithm>

namespace kelvane {

namespace {

TPopupMenuBackendFactory& BackendFactory() {
    static TPopupMenuBackendFactory factory;
    return factory;
}

// Stands in where the program installed no backend: there is no screen to show on.
class TNoPopupBackend : public IPopupMenuBackend {
public:
    void Popup(int, int) override {}
};

} // namespace

void SetPopupMenuBackendFactory(TPopupMenuBackendFactory factory) { BackendFactory() = std::move(factory); }

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
    StopNotices();
    // The menu on the screen closes before anything it could report to goes.
    backend_.reset();
    // Listeners may remove themselves while told.
    const std::vector<IPopupMenuListener*> listeners = listeners_;
    listeners_.clear();
    for (IPopupMenuListener* l : listeners)
        l->PopupMenuDestroyed(*this);
}

void TPopupMenu::Popup(int x, int y) {
    DoPopup();
    if (IsDestroying())
        return;
    if (!backend_) {
        auto& factory = BackendFactory();
        backend_ = factory ? factory(*this) : nullptr;
        if (!backend_)
            backend_ = std::make_unique<TNoPopupBackend>();
    }
    backend_->Popup(x, y);
}

void TPopupMenu::SetPopupComponent(TComponent* component) {
    popupComponent_ = component;
    if (popupComponent_)
        FreeNotification(popupComponent_);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TMenu::Notification(component, operation);
    if (operation == opRemove && component == popupComponent_)
        popupComponent_ = nullptr;
}

void TPopupMenu::DoPopup() {
    if (OnPopup)
        Guarded(this, [this] { OnPopup(this); });
}

bool TPopupMenu::DispatchCommand(std::uint32_t command) {
    if (command == 0 || IsDestroying())
        return false;
    TMenuItem* item = Items().Find(command);
    // The root stands for the menu itself, not a choice.
    if (!item || item == &Items() || !item->Enabled() || item->IsSeparator())
        return false;
    // A disabled submenu hides its items: none of them can be chosen.
    for (const TMenuItem* up = item->Parent(); up; up = up->Parent())
        if (!up->Enabled())
            return false;
    Guarded(item, [item] { item->Click(); });
    return true;
}

void TPopupMenu::AddListener(IPopupMenuListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TPopupMenu::RemoveListener(IPopupMenuListener* listener) { std::erase(listeners_, listener); }

void TPopupMenu::ItemsChanged() {
    // A listener may remove itself or another while told: tell only those still there.
    const std::vector<IPopupMenuListener*> listeners = listeners_;
    for (IPopupMenuListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->PopupMenuChanged(*this);
}

} // namespace kelvane
