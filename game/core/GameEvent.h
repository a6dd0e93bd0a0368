#pragma once

#include <any>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// What the event bus carries: the gem balance changed, or the level display should refresh.
enum class GameEvent {
    OnCoinChange = 0,
    OnLevelChange = 1,
};

// A listener of the event bus: a method bound to its target object, or a plain function.
// It is called with the event, the component that posted it and an optional parameter (an
// empty `std::any` when there is none). Two listeners are equal when they call the same
// method on the same target object, which is what removal compares.
//
// A listener whose target is an engine object holds it weakly: once the target is destroyed
// the listener counts as null, so a post skips it and the bus's clean-up drops it.
class OnEvent {
public:
    using Function = void (*)(GameEvent Event_Type, engine::Component* Sender,
                              const std::any& Param);

    // The null listener.
    OnEvent() noexcept = default;
    OnEvent(std::nullptr_t) noexcept {}
    // A plain function (or a lambda without captures); a null function gives the null listener.
    OnEvent(Function function) noexcept;
    // `method` called on `target`; a null target gives the null listener.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> &&
        std::invocable<M, T*, GameEvent, engine::Component*, const std::any&>
        OnEvent(T* target, M method)
    noexcept;

    // False for the null listener and for one whose target object has been destroyed.
    explicit operator bool() const noexcept;
    // Calls the listener; the caller checks that it is not null first.
    void operator()(GameEvent Event_Type, engine::Component* Sender, const std::any& Param) const;

    // Same method on the same target (the same engine object, not just the same address).
    friend bool operator==(const OnEvent& a, const OnEvent& b) noexcept;

private:
    // Big enough for a member function pointer of any class on the compilers we build with.
    using Storage = std::array<std::byte, 2 * sizeof(void*)>;
    using Invoker = void (*)(const Storage& callee, void* target, GameEvent Event_Type,
                             engine::Component* Sender, const std::any& Param);
    using Comparer = bool (*)(const Storage& a, const Storage& b);

    template <class C>
    static Storage Store(C callee) noexcept {
        static_assert(sizeof(C) <= sizeof(Storage) && std::is_trivially_copyable_v<C>);
        Storage storage{};
        std::memcpy(storage.data(), &callee, sizeof(C));
        return storage;
    }
    template <class C>
    static C Restore(const Storage& storage) noexcept {
        C callee;
        std::memcpy(&callee, storage.data(), sizeof(C));
        return callee;
    }
    template <class C>
    static bool Same(const Storage& a, const Storage& b) noexcept {
        return Restore<C>(a) == Restore<C>(b);
    }

    void* target_ = nullptr;
    // Set when the target is an engine object, to tell whether it still exists.
    engine::ObjectId targetId_;
    Storage callee_{};
    const std::type_info* calleeType_ = nullptr;
    Invoker invoke_ = nullptr;
    Comparer same_ = nullptr;
};

template <class T, class M>
requires std::is_member_function_pointer_v<M> &&
    std::invocable<M, T*, GameEvent, engine::Component*, const std::any&>
    OnEvent::OnEvent(T* target, M method)
noexcept {
    if (target == nullptr || method == nullptr) {
        return;
    }
    target_ = const_cast<void*>(static_cast<const void*>(target));
    if constexpr (std::derived_from<T, engine::Object>) {
        targetId_ = static_cast<const engine::Object*>(target)->id();
    }
    callee_ = Store(method);
    calleeType_ = &typeid(M);
    same_ = &Same<M>;
    invoke_ = [](const Storage& callee, void* bound, GameEvent Event_Type,
                 engine::Component* Sender, const std::any& Param) {
        std::invoke(Restore<M>(callee), static_cast<T*>(bound), Event_Type, Sender, Param);
    };
}

inline OnEvent::OnEvent(Function function) noexcept {
    if (function == nullptr) {
        return;
    }
    callee_ = Store(function);
    calleeType_ = &typeid(Function);
    same_ = &Same<Function>;
    invoke_ = [](const Storage& callee, void*, GameEvent Event_Type, engine::Component* Sender,
                 const std::any& Param) { Restore<Function>(callee)(Event_Type, Sender, Param); };
}

inline OnEvent::operator bool() const noexcept {
    return invoke_ != nullptr &&
           (targetId_.IsNull() || engine::Object::Resolve(targetId_) != nullptr);
}

inline void OnEvent::operator()(GameEvent Event_Type, engine::Component* Sender,
                                const std::any& Param) const {
    invoke_(callee_, target_, Event_Type, Sender, Param);
}

inline bool operator==(const OnEvent& a, const OnEvent& b) noexcept {
    if (a.invoke_ == nullptr || b.invoke_ == nullptr) {
        return a.invoke_ == b.invoke_;
    }
    return a.target_ == b.target_ && a.targetId_ == b.targetId_ &&
           *a.calleeType_ == *b.calleeType_ && a.same_(a.callee_, b.callee_);
}
