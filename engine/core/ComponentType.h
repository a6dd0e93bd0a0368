#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RefJson.h"
#include "engine/core/RefRemap.h"
#include "engine/core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/fields/JsonFields.h"

namespace engine {

class Component;
class Behaviour;

// What the engine knows of a component type: its name and what its field list drives
// (creation, cloning, handle remapping, JSON).
struct ComponentType {
    std::string name;
    // Derives from Behaviour: has the lifecycle hooks.
    bool isBehaviour = false;
    // Null for types the engine creates itself (the transform).
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapRefs)(Component& component, const RefRemap& remap) = nullptr;
    void (*writeJson)(const Component& component, Json& out, JsonWriteContext& context) = nullptr;
    void (*readJson)(Component& component, const Json& in, JsonReadContext& context) = nullptr;
    // Whether this type is a type asked of it, by ComponentQueryOf of the type asked: filled
    // in by ComponentCast on first asking.
    enum IsA : std::uint8_t { kUnknown, kIs, kIsNot };
    mutable std::vector<IsA> isA;
};

// Type name without the engine's own namespace ("Transform", "Level").
std::string ComponentTypeName(std::string_view qualified);

template <class T>
concept NotifiesFieldChanges = requires(T& component) {
    component.FieldsChanged();
};

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType made;
        made.name = ComponentTypeName(TypeName<T>());
        made.isBehaviour = std::derived_from<T, Behaviour>;
        if constexpr (std::default_initializable<T> && !std::is_abstract_v<T>) {
            made.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        if constexpr (HasFields<T>) {
            made.copyFields = [](const Component& from, Component& to) {
                CopyFields(static_cast<const T&>(from), static_cast<T&>(to));
                if constexpr (NotifiesFieldChanges<T>) {
                    static_cast<T&>(to).FieldsChanged();
                }
            };
            made.remapRefs = [](Component& component, const RefRemap& remap) {
                RefRemapper remapper{remap};
                static_cast<T&>(component).Fields(remapper);
            };
            made.writeJson = [](const Component& component, Json& out, JsonWriteContext& context) {
                JsonCodec<T>::Write(out, static_cast<const T&>(component), context);
            };
            made.readJson = [](Component& component, const Json& in, JsonReadContext& context) {
                JsonCodec<T>::Read(in, static_cast<T&>(component), context);
                if constexpr (NotifiesFieldChanges<T>) {
                    static_cast<T&>(component).FieldsChanged();
                }
            };
        }
        return made;
    }();
    return type;
}

// Component types that templates may name, by name.
class ComponentRegistry {
public:
    static void Add(const ComponentType& type);
    [[nodiscard]] static const ComponentType* Find(std::string_view name);
};

template <class T>
void RegisterComponent() {
    ComponentRegistry::Add(ComponentTypeOf<T>());
}

}  // namespace engine
