#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameEvent.h"
#include "game/core/Singleton.h"

// The game's publish/subscribe bus: listeners registered per event are called synchronously,
// in the order they were added, when that event is posted.
class EventManager : public Singleton<EventManager> {
public:
    // Appends `Listener` to the event's list, creating the list when the event has none. The
    // same listener may be added more than once and is then called once per addition.
    void AddListener(GameEvent Event_Type, OnEvent Listener);
    // Calls the event's listeners with these arguments. The count is read again before every
    // call: a listener added meanwhile is called in this post; removing one shifts the later
    // ones down, so the one that moves into its place is skipped in this post. An exception a
    // listener throws ends the post and reaches the poster.
    void PostNotification(GameEvent Event_Type, engine::Component* Sender,
                          const std::any& Param = {});
    // Drops the event's entry with every listener in it.
    void RemoveEvent(GameEvent Event_Type);
    // Removes the first listener equal to `onEvent` from the event's list, if there is one.
    void RemoveEvent(GameEvent Event_Type, const OnEvent& onEvent);
    // Drops null listeners (and those whose target is gone) and the events left without any.
    // Runs after every scene load.
    void RemoveRedundancies();

    // The event's listeners, or null when the event has no entry.
    [[nodiscard]] const std::vector<OnEvent>* GetListeners(GameEvent Event_Type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Shared so that a post in progress keeps walking its list when the list leaves the map.
    using ListenerList = std::shared_ptr<std::vector<OnEvent>>;

    std::map<GameEvent, ListenerList> Listeners;
    // The world's scene-loaded handler that runs the clean-up; 0 when none is registered.
    int sceneLoadedHandler = 0;
};
