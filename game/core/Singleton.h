#pragma once

#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

// Base of the game's long-lived services: the one T, found in a loaded scene or created on
// first use, reached through Singleton<T>::Instance(). Once the instance has been destroyed
// or the app has begun to quit, Instance() returns null for good.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance();

protected:
    // A service that handles the quit notification itself replaces this and so stays
    // reachable while the app quits.
    void OnApplicationQuit() override { ClassState().m_ShuttingDown = true; }
    void OnDestroy() override { ClassState().m_ShuttingDown = true; }

private:
    // Class-level state of Singleton<T>; it belongs to the running world.
    struct State {
        bool m_ShuttingDown = false;
        engine::Ref<T> m_Instance;
    };

    static State& ClassState() { return engine::World::Require().Statics<State>(); }

    // Reentrant: a service's Awake may reach its own Instance while it is being created.
    static inline std::recursive_mutex m_Lock;
};

template <class T>
T* Singleton<T>::Instance() {
    const std::string typeName(engine::TypeName<T>());
    State& state = ClassState();
    if (state.m_ShuttingDown) {
        engine::log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.",
                             typeName);
        return nullptr;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!state.m_Instance) {
        state.m_Instance = engine::FindObjectOfType<T>();
    }
    if (!state.m_Instance) {
        engine::GameObject* singleton = engine::GameObject::Create();
        state.m_Instance = singleton->AddComponent<T>();
        singleton->SetName(typeName + " (Singleton)");
        engine::DontDestroyOnLoad(singleton);
    }
    return state.m_Instance.get();
}
