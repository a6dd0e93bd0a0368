#pragma once

#include <concepts>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an engine object that may be destroyed while the handle is held.
// `if (ref)` tells whether the object still exists; a handle never keeps it alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}

    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : id_(other.id()) {}

    [[nodiscard]] T* get() const noexcept {
        // The id was taken from a T and a reused slot never matches its generation.
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

    [[nodiscard]] ObjectId id() const noexcept { return id_; }
    void Reset() noexcept { id_ = {}; }

    // Handle to the same object as a more derived type, or a null handle when it is not one.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }

private:
    ObjectId id_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace engine
