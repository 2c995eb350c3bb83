// Event handlers. A handler is either any callable (a lambda in code and tests) or a
// method value: a published method of a class bound to one object. A method value keeps
// its identity (code and data), so it can be compared, and named through the class's
// table of published methods (platform/rtti/ClassInfo.h) when settings are stored.
#pragma once

#include "platform/Set.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace kelvane {

class TObject;

// One published method of a class. Its address is the method's code identity. A class
// table makes these; nothing else should.
struct TMethodEntry {
    const char* Name;
    // typeid of the TEvent type whose handlers the method can be.
    const std::type_info* EventType;
    // The call that runs the method on an object: a void (*)(TObject*, Args...) of that
    // event type, stored type-erased and cast back only after EventType matched.
    void (*Call)();
};

// A method value: the method's code and the object it is bound to. Both are null when
// there is no handler.
struct TMethod {
    const TMethodEntry* Code = nullptr;
    TObject* Data = nullptr;
    friend constexpr bool operator==(const TMethod&, const TMethod&) = default;
};

template <typename... Args> class TEvent {
public:
    using TCall = void (*)(TObject*, Args...);

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, TEvent> &&
                 !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
                 std::is_invocable_v<F&, Args...>)
    TEvent(F&& f) : call_(std::forward<F>(f)) {}

    // The method bound to data; throws std::bad_cast when the method is not of this
    // event type, and gives the empty handler when code or data is null.
    static TEvent FromMethod(TMethod method) {
        TEvent e;
        if (!method.Code || !method.Data)
            return e;
        if (*method.Code->EventType != typeid(TEvent))
            throw std::bad_cast();
        auto call = reinterpret_cast<TCall>(method.Code->Call);
        TObject* data = method.Data;
        e.call_ = [call, data](Args... args) { call(data, std::forward<Args>(args)...); };
        e.method_ = method;
        return e;
    }

    // The method value; empty for no handler and for a plain callable.
    TMethod Method() const { return method_; }
    bool IsMethod() const { return method_.Code != nullptr; }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

    // Two handlers are equal when both are empty or both are the same method value; a
    // plain callable equals no other handler.
    friend bool operator==(const TEvent& a, const TEvent& b) {
        if (!a && !b)
            return true;
        return a.IsMethod() && b.IsMethod() && a.method_ == b.method_;
    }

private:
    std::function<void(Args...)> call_;
    TMethod method_;
};

// The state of the modifier keys and mouse buttons during a mouse event.
enum TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// How a dragged object relates to the control it is over: it just came in, moved within,
// or left.
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

class TDragObject;
class TDragDockObject;

using TNotifyEvent = TEvent<TObject*>;
// Coordinates of mouse and drag events are in the client area of the control they go to.
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
// Sender, Source (the dragged control, or the drag object its OnStartDrag made), X, Y.
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
// As TDragDropEvent, with the state and Accept, which comes in true: a handler that
// leaves it false refuses the drop.
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
// Sender, Target (the control that took the drop, or null), X, Y in the target. The
// same C++ type as TDragDropEvent, so the type tables describe both by that name.
using TEndDragEvent = TDragDropEvent;
// Sender and the drag object: a handler may supply its own (it stays the handler's).
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TStartDockEvent = TEvent<TObject*, TDragDockObject*&>;

} // namespace kelvane
