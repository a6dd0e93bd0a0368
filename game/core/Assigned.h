#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"

// Throws for a missing reference. Out of line and cold, so that the check itself stays small
// enough to inline in loops that resolve a reference per item.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowUnassigned(const char* field) {
    throw std::logic_error(std::string("'") + field + "' is not assigned");
}

// The object behind a reference assigned in a scene ("Gameplay.character"). A missing one is
// a programming error: it throws, which ends the frame's work of the hook that asked and names
// the field in the log.
template <class T>
[[nodiscard]] T& Assigned(const engine::Ref<T>& ref, const char* field) {
    if (T* object = ref.get(); object != nullptr) [[likely]] {
        return *object;
    }
    ThrowUnassigned(field);
}
