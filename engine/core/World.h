#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Slots of the frame where other engine parts run their per-frame work.
enum class FramePhase { Input, Routines, Tweens, Render };

// Everything that lives: the loaded scenes, the scene of objects that survive loads, the
// clock and the queues of scene requests and destructions. One world is current at a time
// (the last one constructed that still exists); engine calls without an explicit world use it.
//
// A frame runs: input → scene loads and unloads with their notifications → Start of new
// behaviours → Update → routines → tweens → LateUpdate → deferred destruction → render.
// Within a phase, behaviours run in scene order, then depth first in hierarchy order, then
// in component order. An exception thrown by a hook is logged with the behaviour's type and
// object name and does not stop the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world, or null when none exists.
    [[nodiscard]] static World* Current() noexcept;
    // The current world; a logic error when none exists.
    [[nodiscard]] static World& Require();

    // Steps one frame that took `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta = FrameClock::kFixedDelta);
    [[nodiscard]] FrameClock& clock() noexcept { return clock_; }
    [[nodiscard]] const FrameClock& clock() const noexcept { return clock_; }

    using FrameHook = std::function<void()>;
    // Runs `hook` once per frame in `phase`, in the order added; returns an id for removal.
    int AddFrameHook(FramePhase phase, FrameHook hook);
    void RemoveFrameHook(int id);

    // Scenes. The build list names the scenes that can be loaded, by position; the
    // populator fills a scene that is being loaded (the scene is not live yet).
    void SetBuildList(std::vector<std::string> sceneNames);
    [[nodiscard]] const std::vector<std::string>& buildList() const noexcept { return buildList_; }
    using ScenePopulator = std::function<void(Scene&)>;
    void SetScenePopulator(ScenePopulator populator) { populator_ = std::move(populator); }

    // Queue a load for the start of the next frame. False (and logged) for a scene that is
    // not in the build list.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Queue an unload for the start of the next frame. False when no loaded scene matches.
    // The last loaded scene is never unloaded.
    bool UnloadScene(int buildIndex);
    bool UnloadScene(std::string_view name);
    bool UnloadScene(const Scene& scene);

    // Loaded scenes in load order; the scene of surviving objects is not among them.
    [[nodiscard]] std::size_t sceneCount() const noexcept { return scenes_.size(); }
    [[nodiscard]] Scene* GetSceneAt(std::size_t index) const;
    [[nodiscard]] Scene* GetSceneByName(std::string_view name) const;
    [[nodiscard]] Scene* GetSceneByBuildIndex(int buildIndex) const;
    // The scene new objects go into.
    [[nodiscard]] Scene& activeScene() const;
    void SetActiveScene(Scene& scene);

    using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
    using SceneUnloadedHandler = std::function<void(const std::string& name, int buildIndex)>;
    int AddSceneLoadedHandler(SceneLoadedHandler handler);
    int AddSceneUnloadedHandler(SceneUnloadedHandler handler);
    void RemoveSceneHandler(int id);

    // Moves the object's root into the scene of objects that survive every load.
    void DontDestroyOnLoad(GameObject& object);
    [[nodiscard]] Scene* persistentScene() const noexcept { return persistent_.get(); }

    // Marks for destruction at the end of the frame: OnDisable and OnDestroy run then, and
    // from the next frame on the object is gone for every handle and query.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // Queries over every scene, in frame order.
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // The application notifications.
    void SetApplicationPaused(bool paused);
    void Quit();
    [[nodiscard]] bool isQuitting() const noexcept { return quitting_; }
    // Calls OnDebugGui of every live behaviour, while a debug overlay draws.
    void DrawDebugGui();

    // State of type S that belongs to this world (class-level state of services), created on
    // first use and destroyed with the world.
    template <class S>
    S& Statics();

    // Called whenever a behaviour stops being live or is destroyed, after its own hooks ran:
    // the moment whatever it owns that runs per frame (its routines) has to stop.
    using BehaviourStoppedHandler = std::function<void(Behaviour&)>;
    int AddBehaviourStoppedHandler(BehaviourStoppedHandler handler);
    void RemoveBehaviourStoppedHandler(int id);

    // Notifications from objects whose state changed; they run the lifecycle transitions.
    // A change of place in a hierarchy or of the set of components changes the frame order;
    // a change of active or enabled flags does not (the order holds inactive ones too).
    void OnHierarchyChanged(GameObject& root);
    void OnActiveChanged(GameObject& root);
    void OnComponentAdded(Behaviour& behaviour);
    void RefreshBehaviour(Behaviour& behaviour);

private:
    struct Entry {
        Behaviour* behaviour;
        ObjectId id;
        [[nodiscard]] bool alive() const noexcept { return Object::Resolve(id) == behaviour; }
    };
    struct SceneRequest {
        bool load;
        int buildIndex;
        LoadSceneMode mode;
        // For unloads of one particular scene; 0 unloads the first scene of that index.
        int handle;
    };
    struct Hook {
        int id;
        FramePhase phase;
        FrameHook run;
    };

    template <class F>
    void ForEachScene(F&& visit) const;
    static void CollectBehaviours(GameObject& root, std::vector<Entry>& into);
    // Every behaviour of every scene, inactive ones included, in frame order.
    std::vector<Entry> AllBehaviours() const;
    // Awake, not destroyed and on an active object: what the application notifications reach.
    static bool Reachable(const Entry& entry);

    void RunHooks(FramePhase phase);
    void SweepRemovedHooks();
    void ProcessSceneRequests();
    void LoadNow(int buildIndex, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    void RunPendingStarts();
    void RunUpdates(bool late);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    void Transition(const Entry& entry);
    void Disable(const Entry& entry);
    void TearDown(GameObject& root);
    void TearDown(const Entry& entry);
    void NotifyStopped(Behaviour& behaviour);
    template <class F>
    void Call(Behaviour& behaviour, const char* hook, F&& call);

    std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;
    World* outer_;
    FrameClock clock_;
    std::deque<Hook> hooks_;
    int nextId_ = 1;

    std::vector<std::string> buildList_;
    ScenePopulator populator_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<SceneRequest> sceneRequests_;
    std::vector<std::pair<int, SceneLoadedHandler>> loadedHandlers_;
    std::vector<std::pair<int, SceneUnloadedHandler>> unloadedHandlers_;
    std::vector<std::pair<int, BehaviourStoppedHandler>> stoppedHandlers_;

    std::vector<Entry> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    // Bumped by every change of the set or order of behaviours.
    std::uint64_t structureVersion_ = 1;
    std::uint64_t updateListVersion_ = 0;
    std::vector<Entry> updateList_;
    bool quitting_ = false;
};

// Shortcuts on the current world.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Require().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Require().FindObjectsOfType<T>(includeInactive);
}

template <class F>
void World::ForEachScene(F&& visit) const {
    if (persistent_) {
        visit(*persistent_);
    }
    for (const auto& scene : scenes_) {
        visit(*scene);
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; found == nullptr && i < scene.roots_.size(); ++i) {
            found = scene.roots_[i]->template GetComponentInChildren<T>(includeInactive);
        }
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    ForEachScene([&](Scene& scene) {
        for (const auto& root : scene.roots_) {
            root->AppendComponentsInChildren(found, includeInactive);
        }
    });
    return found;
}

template <class S>
S& World::Statics() {
    auto& slot = statics_[std::type_index(typeid(S))];
    if (!slot) {
        slot = std::make_shared<S>();
    }
    return *static_cast<S*>(slot.get());
}

}  // namespace engine
