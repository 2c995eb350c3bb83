// TObject and TComponent: the root of every platform object, ownership and names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class's own name as declared, e.g. "TResourceStatus".
    virtual std::string ClassName() const { return "TObject"; }
};

// Bits of TComponent::ComponentState.
enum TComponentStateFlag : std::uint32_t {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csDestroying = 1u << 2,
    csDesigning = 1u << 3,
};

enum TOperation : std::uint8_t { opInsert, opRemove };

// A component may own others; the owner frees what it owns, last created first.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* FindComponent(const std::string& name) const; // case-insensitive

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name) { name_ = name; }

    std::uint32_t ComponentState() const { return state_; }
    bool IsLoading() const { return (state_ & csLoading) != 0; }
    bool IsDestroying() const { return (state_ & csDestroying) != 0; }

    // Marks the component as being loaded from a window description; Loaded ends it.
    void BeginLoading() { state_ |= csLoading | csReading; }
    // The notice that loading is complete. Overrides call the base first.
    virtual void Loaded() { state_ &= ~(csLoading | csReading); }

    // Frees every owned component, last first.
    void DestroyComponents();

    // Links this component and other both ways: whichever goes first tells the other
    // with Notification(itself, opRemove). For references between components that
    // do not own each other (a control's popup menu), so none is left dangling. A
    // link stays until one of them goes: several references may share it, and an
    // extra notice costs nothing.
    void FreeNotification(TComponent* other);

protected:
    void SetDestroying() { state_ |= csDestroying; }
    // A linked component (FreeNotification) is going away: drop every reference to it.
    virtual void Notification(TComponent* component, TOperation operation);
    // Lets go of every owned component without destroying it: for the end of the
    // process, when their destructors could reach parts that are already gone.
    void AbandonComponents();

private:
    void InsertComponent(TComponent* c) { components_.push_back(c); }
    void RemoveComponent(TComponent* c);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    std::uint32_t state_ = 0;
};

bool SameText(const std::string& a, const std::string& b);

} // namespace kelvane
