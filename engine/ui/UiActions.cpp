/*
 * Keeps one table, shared by the whole program, from action keys to type-erased functions. Find
 * returns the stored function together with the component to call it on, and Invoke then casts the
 * function back to a signature it can call.
 */
#include "engine/ui/UiActions.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::any, std::less<>>& Registry() {
    // Built on first use, so registering during static initialisation works in whatever order
    // files are initialised.
    static std::map<std::string, std::any, std::less<>> registry;
    return registry;
}

}  // namespace

void UiActions::Add(std::string key, std::any call) {
    Registry().insert_or_assign(std::move(key), std::move(call));
}

const std::any* UiActions::Find(GameObject& target, std::string_view action,
                                Component*& component) {
    const auto entry = Registry().find(action);
    if (entry == Registry().end()) {
        log::Warning("UI action '{}' on '{}' is not registered", action, target.name());
        return nullptr;
    }
    // Cuts at the last dot: "MainMenu.Play" gives "MainMenu".
    const std::string_view typeName = action.substr(0, action.rfind('.'));
    for (const auto& candidate : target.components()) {
        if (candidate->type().name == typeName) {
            component = candidate.get();
            return &entry->second;
        }
    }
    log::Warning("UI action '{}': '{}' has no {}", action, target.name(), typeName);
    return nullptr;
}

void UiActions::ReportMismatch(const GameObject& target, std::string_view action) {
    log::Warning("UI action '{}' on '{}' takes other arguments", action, target.name());
}

}  // namespace engine
