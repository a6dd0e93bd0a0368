#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiActions.h"

namespace engine {

// An action bound to a control in the scene: a registered action ("MainMenu.Play") of a
// component on `target`. Plain data, so it is cloned (and remapped) with the scene.
struct BoundAction {
    Ref<GameObject> target;
    std::string action;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("action", action);
    }
};

// What a control calls when something happens to it (a click, a new value). Two lists: the
// actions bound in the scene, which are part of the scene's data, and the listeners added at
// run time. Only the latter can be removed. Invoke calls the bound actions first, then the
// listeners, each list in the order added.
//
// A copy (a cloned control) keeps the bound actions only: listeners added at run time belong
// to the control they were added to.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<BoundAction> bound;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : bound(other.bound) {}
    UiEvent& operator=(const UiEvent& other) {
        bound = other.bound;
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;
    ~UiEvent() = default;

    // Binds a registered action ("MainMenu.Play") of a component on `target`, as a scene does.
    void Bind(GameObject& target, std::string action) {
        bound.push_back({Ref<GameObject>(&target), std::move(action)});
    }
    // Binds the action `name` registered for the type of `component`.
    void Bind(const Component& component, std::string_view name) {
        Bind(*component.gameObject(), component.type().name + "." + std::string(name));
    }

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Removes the listeners added at run time; the bound actions stay.
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const noexcept { return listeners_.size(); }

    // Bound actions whose object is gone are skipped. Actions may add or remove listeners;
    // the change applies from the next call.
    void Invoke(Args... args) const {
        const std::vector<BoundAction> actions = bound;
        for (const BoundAction& action : actions) {
            if (GameObject* target = action.target.get()) {
                UiActions::Invoke(*target, action.action, args...);
            }
        }
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) {
            listener(args...);
        }
    }

    template <class V>
    void Fields(V& v) {
        v("bound", bound);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
