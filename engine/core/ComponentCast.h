#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

// A small number for each type that components are asked to be (by ComponentCast), in the
// order of first asking.
std::size_t NextComponentQuery();
template <class T>
std::size_t ComponentQueryOf() {
    static const std::size_t query = NextComponentQuery();
    return query;
}

// `component` as a T, or null when it is not one. A component's type is the type it was made
// as, so whether it is a T is the same for every component of its type: the first answer is
// kept with the type, and scans over many components pay for one dynamic_cast per type.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::derived_from<T, Component>) {
        const ComponentType* type = component->componentType();
        if (type != nullptr) {
            const std::size_t query = ComponentQueryOf<T>();
            if (query < type->isA.size() && type->isA[query] != ComponentType::kUnknown) {
                return type->isA[query] == ComponentType::kIs ? static_cast<T*>(component)
                                                              : nullptr;
            }
            T* cast = dynamic_cast<T*>(component);
            if (query >= type->isA.size()) {
                type->isA.resize(query + 1, ComponentType::kUnknown);
            }
            type->isA[query] = cast != nullptr ? ComponentType::kIs : ComponentType::kIsNot;
            return cast;
        }
    }
    return dynamic_cast<T*>(component);
}

}  // namespace engine
