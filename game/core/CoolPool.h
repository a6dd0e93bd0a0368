#pragma once

#include <concepts>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/core/Singleton.h"

// Reusable copies of short-lived effect objects under string tags. An object is free while
// it is inactive in the hierarchy and in use while active. New copies go under the pool's own
// object, which survives scene loads; the copies handed out may not, so every level start
// registers its tags again, which forgets destroyed copies and switches the rest off.
class CoolPool : public Singleton<CoolPool> {
public:
    CoolPool();

    // Registers `tag` with copies of `objectToPool` (an object, or the object of a component),
    // or refreshes it: destroyed entries are dropped, the others deactivated, and the tag is
    // topped up to `size` inactive copies. A null template is a programming error and throws.
    template <class T>
    requires std::same_as<T, engine::GameObject> || std::derived_from<T, engine::Component>
    void Init(const std::string& tag, const T* objectToPool, int size);

    // The first free object of `tag`, activated; when all are in use, a new active copy of the
    // first one, added to the tag. Null for a tag that is not registered or has no object to
    // copy. The object keeps its parent and placement. Asked for as a component type, the
    // result is that component of the object, or null when it has none.
    template <class T = engine::GameObject>
    requires std::same_as<T, engine::GameObject> || std::derived_from<T, engine::Component> T*
    Spawn(const std::string& tag);

    // Deactivates `objectToDespawn`, at once or after `delay` seconds of scaled time when it
    // still exists then. Nothing happens for a null object or a tag that is not registered;
    // the object need not be one of the tag's.
    void Despawn(const std::string& tag, engine::GameObject* objectToDespawn, float delay);

    // The objects registered under `tag` (destroyed ones included until the next Init), or
    // null when the tag is not registered.
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>* GetPooled(
        const std::string& tag) const;

private:
    using Pooled = std::vector<engine::Ref<engine::GameObject>>;

    void InitObject(const std::string& tag, const engine::GameObject* objectToPool, int size);
    engine::GameObject* SpawnObject(const std::string& tag);
    // Waits `delay` seconds, then deactivates the object if it still exists.
    engine::Routine IEDespawn(engine::Ref<engine::GameObject> objectToDespawn, float delay);

    std::unordered_map<std::string, Pooled> pooledDict;
};

template <class T>
requires std::same_as<T, engine::GameObject> || std::derived_from<T, engine::Component>
void CoolPool::Init(const std::string& tag, const T* objectToPool, int size) {
    if constexpr (std::same_as<T, engine::GameObject>) {
        InitObject(tag, objectToPool, size);
    } else {
        InitObject(tag, objectToPool != nullptr ? objectToPool->gameObject() : nullptr, size);
    }
}

template <class T>
requires std::same_as<T, engine::GameObject> || std::derived_from<T, engine::Component> T*
CoolPool::Spawn(const std::string& tag) {
    engine::GameObject* spawned = SpawnObject(tag);
    if constexpr (std::same_as<T, engine::GameObject>) {
        return spawned;
    } else {
        return spawned != nullptr ? spawned->GetComponent<T>() : nullptr;
    }
}
