/*
 * Keeps a list of references per tag and hands out whichever object in it is inactive. Init fills
 * a list with inactive copies, Spawn scans it and makes a further copy when none is free, and
 * Despawn only switches an object off. No separate record of free objects exists, so anything that
 * deactivates a pooled object also returns it.
 */
#include "game/core/CoolPool.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/core/Instantiate.h"
#include "engine/routines/Routines.h"

CoolPool::CoolPool() {
    pooledDict.reserve(1);
}

void CoolPool::InitObject(const std::string& tag, const engine::GameObject* objectToPool,
                          int size) {
    if (objectToPool == nullptr) {
        throw std::invalid_argument("CoolPool.Init of tag '" + tag + "' needs an object to pool");
    }
    // A known tag keeps its surviving copies even if `objectToPool` is now a different object;
    // only the copies added below come from the new one.
    auto found = pooledDict.find(tag);
    if (found != pooledDict.end()) {
        Pooled& pooled = found->second;
        std::erase_if(pooled, [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
        for (const engine::Ref<engine::GameObject>& entry : pooled) {
            entry->SetActive(false);
        }
    } else {
        Pooled pooled;
        if (size > 0) {
            pooled.reserve(static_cast<std::size_t>(size));
        }
        found = pooledDict.emplace(tag, std::move(pooled)).first;
    }
    Pooled& pooled = found->second;
    // With 3 survivors, a size of 5 adds 2 copies and a size of 2 adds none and removes none.
    // Clamping to 0 stops a negative size from becoming a huge unsigned count.
    while (pooled.size() < static_cast<std::size_t>(std::max(size, 0))) {
        engine::GameObject* copy = engine::Instantiate(*objectToPool, transform());
        copy->SetActive(false);
        pooled.emplace_back(copy);
    }
}

engine::GameObject* CoolPool::SpawnObject(const std::string& tag) {
    const auto found = pooledDict.find(tag);
    if (found == pooledDict.end()) {
        return nullptr;
    }
    Pooled& pooled = found->second;
    // Entries destroyed with a scene since the last Init are neither free nor copied.
    engine::GameObject* first = nullptr;
    for (const engine::Ref<engine::GameObject>& entry : pooled) {
        engine::GameObject* object = entry.get();
        if (object == nullptr) {
            continue;
        }
        if (!object->activeInHierarchy()) {
            object->SetActive(true);
            return object;
        }
        if (first == nullptr) {
            first = object;
        }
    }
    if (first == nullptr) {
        return nullptr;
    }
    // The pool keeps no reference to the object given to Init, so a live entry serves as the
    // source.
    engine::GameObject* copy = engine::Instantiate(*first, transform());
    copy->SetActive(true);
    pooled.emplace_back(copy);
    return copy;
}

void CoolPool::Despawn(const std::string& tag, engine::GameObject* objectToDespawn, float delay) {
    if (objectToDespawn == nullptr || !pooledDict.contains(tag)) {
        return;
    }
    if (delay > 0.0f) {
        engine::StartRoutine(*this, IEDespawn(objectToDespawn, delay));
    } else {
        objectToDespawn->SetActive(false);
    }
}

const std::vector<engine::Ref<engine::GameObject>>* CoolPool::GetPooled(
    const std::string& tag) const {
    const auto found = pooledDict.find(tag);
    return found != pooledDict.end() ? &found->second : nullptr;
}

// The reference is taken by value, so it lives in the coroutine across the wait and can be tested
// afterwards.
engine::Routine CoolPool::IEDespawn(engine::Ref<engine::GameObject> objectToDespawn, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (objectToDespawn) {
        objectToDespawn->SetActive(false);
    }
}
