/*
 * Maps each event to a shared list of listeners and calls them on the poster's own call stack.
 * Removal and clean-up edit a list in place, so a post that is still walking it sees the change.
 * Awake ties the clean-up to scene loads, and OnDestroy unties it because the handler captures
 * `this`.
 */
#include "game/core/EventManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

void EventManager::AddListener(GameEvent Event_Type, OnEvent Listener) {
    // Indexing the map inserts an empty pointer for a new event, which the check below replaces
    // with a real list.
    ListenerList& list = Listeners[Event_Type];
    if (!list) {
        list = std::make_shared<std::vector<OnEvent>>();
    }
    list->push_back(std::move(Listener));
}

void EventManager::PostNotification(GameEvent Event_Type, engine::Component* Sender,
                                    const std::any& Param) {
    const auto found = Listeners.find(Event_Type);
    if (found == Listeners.end()) {
        return;
    }
    // Held here, so a listener that removes the whole event does not pull the list away
    // from under this loop.
    const ListenerList list = found->second;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A copy: a listener added during the call may move the list's storage.
        const OnEvent listener = (*list)[i];
        if (listener) {
            listener(Event_Type, Sender, Param);
        }
    }
}

void EventManager::RemoveEvent(GameEvent Event_Type) {
    // Only the map's share goes. A listener added afterwards starts a new list, which a post
    // already running does not walk.
    Listeners.erase(Event_Type);
}

void EventManager::RemoveEvent(GameEvent Event_Type, const OnEvent& onEvent) {
    const auto found = Listeners.find(Event_Type);
    if (found == Listeners.end()) {
        return;
    }
    std::vector<OnEvent>& list = *found->second;
    const auto first = std::find(list.begin(), list.end(), onEvent);
    if (first != list.end()) {
        // Removing the last listener leaves an empty list in the map until the next clean-up, so
        // GetListeners gives an empty vector rather than null.
        list.erase(first);
    }
}

void EventManager::RemoveRedundancies() {
    std::map<GameEvent, ListenerList> kept;
    for (auto& [eventType, list] : Listeners) {
        // The lists are cleaned in place: a post walking one sees the same entries.
        for (std::size_t i = list->size(); i-- > 0;) {
            // Going from the back, an erase shifts only entries already checked; a list of 3 is
            // visited as 2, 1, 0.
            if (!(*list)[i]) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (!list->empty()) {
            kept.emplace(eventType, list);
        }
    }
    Listeners = std::move(kept);
}

const std::vector<OnEvent>* EventManager::GetListeners(GameEvent Event_Type) const {
    const auto found = Listeners.find(Event_Type);
    return found != Listeners.end() ? found->second.get() : nullptr;
}

void EventManager::Awake() {
    sceneLoadedHandler = engine::World::Require().AddSceneLoadedHandler(
        [this](engine::Scene&, engine::LoadSceneMode) { RemoveRedundancies(); });
}

void EventManager::OnDestroy() {
    if (sceneLoadedHandler != 0) {
        // Without a current world there is nothing to unregister from; the id is reset either way.
        if (engine::World* world = engine::World::Current()) {
            world->RemoveSceneHandler(sceneLoadedHandler);
        }
        sceneLoadedHandler = 0;
    }
    Singleton<EventManager>::OnDestroy();
}
