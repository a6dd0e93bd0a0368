#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

// Named actions of component types ("MainMenu.Play"), so that an action bound to a control in
// a scene can be kept as data (an object and a name) and survive cloning and JSON.
class UiActions {
public:
    // Makes `method` callable as "<Type>.<name>" with the arguments Args.
    template <class T, class... Args>
    static void Register(std::string_view name, void (T::*method)(Args...)) {
        std::string key = ComponentTypeOf<T>().name + "." + std::string(name);
        Add(std::move(key),
            std::function<void(Component&, Args...)>([method](Component& target, Args... args) {
                (static_cast<T&>(target).*method)(args...);
            }));
    }

    // Calls the action on the first component of its type on `target`: the form taking
    // `args` when registered, else the form taking nothing. False (and logged) when the
    // action or the component is missing.
    template <class... Args>
    static bool Invoke(GameObject& target, std::string_view action, Args... args) {
        Component* component = nullptr;
        const std::any* found = Find(target, action, component);
        if (found == nullptr) {
            return false;
        }
        if (const auto* call = std::any_cast<std::function<void(Component&, Args...)>>(found)) {
            (*call)(*component, args...);
            return true;
        }
        if (const auto* call = std::any_cast<std::function<void(Component&)>>(found)) {
            (*call)(*component);
            return true;
        }
        ReportMismatch(target, action);
        return false;
    }

private:
    static void Add(std::string key, std::any call);
    static const std::any* Find(GameObject& target, std::string_view action, Component*& component);
    static void ReportMismatch(const GameObject& target, std::string_view action);
};

}  // namespace engine
