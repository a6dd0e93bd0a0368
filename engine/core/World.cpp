/*
 * Runs the scenes of a world frame by frame and takes their behaviours from Awake to OnDestroy.
 * Scene loads, unloads and destructions are queued when asked for and carried out at fixed points
 * of Step, so game code does not pull objects away in the middle of an update. Callbacks may still
 * change the tree, so walks over behaviours use collected entries of pointer and id and test them
 * before use. `structureVersion_` counts changes to the tree, and the update list is rebuilt when
 * its own version falls behind.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

World* currentWorld = nullptr;

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

template <class Handlers>
void RemoveById(Handlers& handlers, int id) {
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

// `outer_` remembers the world that was current before, and the destructor makes it current again.
// Nested worlds therefore have to end in the reverse order of their creation.
World::World() : outer_(currentWorld) {
    // Objects created before any load go into an untitled scene.
    scenes_.push_back(std::make_unique<Scene>("", Scene::kNotInBuild, nextSceneHandle_++));
    // Set by hand, as this scene does not pass through LoadNow.
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
    currentWorld = this;
}

World::~World() {
    // Everything goes the way destroyed objects go, while this world is still current.
    for (auto& scene : scenes_) {
        for (const auto& root : scene->roots_) {
            TearDown(*root);
        }
    }
    if (persistent_) {
        for (const auto& root : persistent_->roots_) {
            TearDown(*root);
        }
    }
    // Deletion starts only after the behaviours of all scenes were torn down, so an OnDestroy can
    // still reach objects of other scenes. `statics_` is cleared after the objects and outlives
    // them.
    scenes_.clear();
    persistent_.reset();
    statics_.clear();
    currentWorld = outer_;
}

World* World::Current() noexcept {
    return currentWorld;
}

World& World::Require() {
    // For callers that cannot work without a world; those that can use Current() and test for
    // null.
    if (currentWorld == nullptr) {
        throw std::logic_error("no world exists: construct an engine::World first");
    }
    return *currentWorld;
}

void World::Step(float unscaledDelta) {
    // The order of these steps is a contract. The clock goes first so the whole frame reads the
    // new time, and scenes load before the starts so that their behaviours start and update in the
    // same frame. Destruction follows the late updates and precedes rendering: an object destroyed
    // during Update still gets its LateUpdate, but is gone when the Render hooks run.
    clock_.Advance(unscaledDelta);
    RunHooks(FramePhase::Input);
    ProcessSceneRequests();
    RunPendingStarts();
    RunUpdates(/*late=*/false);
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tweens);
    RunUpdates(/*late=*/true);
    ProcessDestroyQueue();
    RunHooks(FramePhase::Render);
    // Erasing moves hooks within the deque, so it waits until no hook is running.
    SweepRemovedHooks();
}

int World::AddFrameHook(FramePhase phase, FrameHook hook) {
    const int id = nextId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    // Only marked here: the hook may be running right now. Marked hooks go after the frame.
    for (Hook& hook : hooks_) {
        if (hook.id == id) {
            hook.run = nullptr;
        }
    }
}

void World::RunHooks(FramePhase phase) {
    // Hooks added while this runs wait for the next frame. The deque keeps every hook where
    // it is while others are added, so the one running is never moved.
    const std::size_t count = hooks_.size();
    // Walked by index because adding to a deque invalidates its iterators, though not references
    // to its elements.
    for (std::size_t i = 0; i < count; ++i) {
        const Hook& hook = hooks_[i];
        if (hook.phase == phase && hook.run) {
            hook.run();
        }
    }
}

void World::SweepRemovedHooks() {
    std::erase_if(hooks_, [](const Hook& hook) { return !hook.run; });
}

// --- Scenes -------------------------------------------------------------------------------

void World::SetBuildList(std::vector<std::string> sceneNames) {
    buildList_ = std::move(sceneNames);
}

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
    const auto found = std::find(buildList_.begin(), buildList_.end(), name);
    if (found == buildList_.end()) {
        log::Error("Scene '{}' is not in the build list and cannot be loaded", name);
        return false;
    }
    // The name becomes an index at the time of the request: with the list "Menu", "Level", asking
    // for "Level" queues index 1.
    return LoadScene(static_cast<int>(found - buildList_.begin()), mode);
}

bool World::LoadScene(int buildIndex, LoadSceneMode mode) {
    // The sign is tested first, since a negative index would turn into a huge one in the cast.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size()) {
        log::Error("Scene with build index {} is not in the build list and cannot be loaded",
                   buildIndex);
        return false;
    }
    // True means queued, not loaded; the scene appears when Step next processes the requests.
    sceneRequests_.push_back({true, buildIndex, mode, 0});
    return true;
}

bool World::UnloadScene(int buildIndex) {
    if (GetSceneByBuildIndex(buildIndex) == nullptr) {
        return false;
    }
    // Handle 0 makes the request match by build index, so the first loaded scene with that index
    // goes. The mode has no effect on an unload.
    sceneRequests_.push_back({false, buildIndex, LoadSceneMode::Additive, 0});
    return true;
}

bool World::UnloadScene(std::string_view name) {
    const Scene* scene = GetSceneByName(name);
    return scene != nullptr && UnloadScene(*scene);
}

bool World::UnloadScene(const Scene& scene) {
    // The handle pins down this very scene, even when another one with the same build index is
    // loaded. If it is gone by the time the request runs, nothing happens.
    sceneRequests_.push_back({false, scene.buildIndex(), LoadSceneMode::Additive, scene.handle()});
    return true;
}

Scene* World::GetSceneAt(std::size_t index) const {
    return index < scenes_.size() ? scenes_[index].get() : nullptr;
}

// The persistent scene is kept outside `scenes_`, so these lookups do not find it.
Scene* World::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : scenes_) {
        if (scene->buildIndex() == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& World::activeScene() const {
    return *active_;
}

void World::SetActiveScene(Scene& scene) {
    active_ = &scene;
}

int World::AddSceneLoadedHandler(SceneLoadedHandler handler) {
    const int id = nextId_++;
    loadedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

int World::AddSceneUnloadedHandler(SceneUnloadedHandler handler) {
    const int id = nextId_++;
    unloadedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void World::RemoveSceneHandler(int id) {
    // Both kinds of handler draw their ids from one counter, so trying both lists cannot remove a
    // handler of the other kind by mistake.
    RemoveById(loadedHandlers_, id);
    RemoveById(unloadedHandlers_, id);
}

void World::ProcessSceneRequests() {
    // Requests made while these run (by a loaded handler, by Awake) wait for the next frame.
    const std::vector<SceneRequest> requests = std::move(sceneRequests_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // requests arrive.
    sceneRequests_.clear();
    for (const SceneRequest& request : requests) {
        if (request.load) {
            LoadNow(request.buildIndex, request.mode);
            continue;
        }
        const auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& scene) {
            return request.handle != 0 ? scene->handle() == request.handle
                                       : scene->buildIndex() == request.buildIndex;
        });
        if (found == scenes_.end()) {
            continue;
        }
        // Requests run in the order they were made. With only A loaded, unloading A and then
        // adding B keeps A, as it is still the last one; adding B first lets A go.
        if (scenes_.size() == 1) {
            log::Warning("Scene '{}' is the last loaded scene and is not unloaded",
                         (*found)->name());
            continue;
        }
        UnloadNow(**found);
    }
}

void World::LoadNow(int buildIndex, LoadSceneMode mode) {
    const std::string& name = buildList_[static_cast<std::size_t>(buildIndex)];
    auto owned = std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++);
    Scene& scene = *owned;
    if (mode == LoadSceneMode::Single) {
        // The new scene is active before the old ones go, so an object created while they
        // are torn down has a scene to go into.
        active_ = &scene;
        // The new scene is still held by `owned` and not in `scenes_`, so this loop ends without
        // reaching it.
        while (!scenes_.empty()) {
            UnloadNow(*scenes_.back());
        }
    }
    scenes_.push_back(std::move(owned));
    if (populator_) {
        populator_(scene);
    }
    scene.loaded_ = true;
    ++structureVersion_;
    // Runs after the populator has finished, so an Awake triggered here can find every object the
    // populator made. Behaviours that are already awake or live are left as they are by
    // Transition.
    for (GameObject* root : scene.GetRootGameObjects()) {
        OnHierarchyChanged(*root);
    }
    // A copy, since a handler may add or remove handlers. One added meanwhile waits for the next
    // load, and one removed meanwhile is still called this time.
    const auto handlers = loadedHandlers_;
    for (const auto& [id, handler] : handlers) {
        handler(scene, mode);
    }
}

void World::UnloadNow(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        TearDown(*root);
    }
    // Handlers get name and index by value because the scene itself is on its way out.
    const std::string name = scene.name();
    const int buildIndex = scene.buildIndex();
    const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                    [&](const auto& owned) { return owned.get() == &scene; });
    const std::unique_ptr<Scene> removed = std::move(*found);
    // Taken off the list before the handlers run, so their lookups no longer find the scene.
    scenes_.erase(found);
    // The list is empty only when a Single load removes the last old scene, and LoadNow has
    // already made the new one active by then.
    if (active_ == &scene && !scenes_.empty()) {
        active_ = scenes_.front().get();
    }
    ++structureVersion_;
    // `removed` and its objects are deleted after the handlers ran.
    const auto handlers = unloadedHandlers_;
    for (const auto& [id, handler] : handlers) {
        handler(name, buildIndex);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Scenes own only roots, so asking this for a child moves the whole tree it belongs to.
    Transform* root = object.transform()->root();
    GameObject& moving = *root->gameObject();
    Scene* from = moving.scene();
    if (from == nullptr) {
        log::Warning("DontDestroyOnLoad of '{}' ignored: it is not in a scene", moving.name());
        return;
    }
    if (!persistent_) {
        // Being outside `scenes_` is what lets this scene survive a Single load, which unloads
        // everything in that list.
        persistent_ =
            std::make_unique<Scene>(kPersistentSceneName, Scene::kNotInBuild, nextSceneHandle_++);
        persistent_->loaded_ = true;
    }
    if (from == persistent_.get()) {
        return;
    }
    const auto found = std::find_if(from->roots_.begin(), from->roots_.end(),
                                    [&](const auto& owned) { return owned.get() == &moving; });
    std::unique_ptr<GameObject> owned = std::move(*found);
    from->roots_.erase(found);
    persistent_->AdoptRoot(std::move(owned));
}

// --- Destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject* object) {
    // The flag makes repeated calls harmless: an object enters the queue once.
    if (object == nullptr || object->destroyQueued_) {
        return;
    }
    object->destroyQueued_ = true;
    // The id is queued rather than the pointer, because the object may be deleted before its turn,
    // for instance together with its parent.
    destroyQueue_.push_back(object->id());
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyQueued_) {
        return;
    }
    // An object cannot be without its transform, which also owns its children.
    if (component == component->transform()) {
        log::Error("The transform of '{}' cannot be destroyed; destroy the object instead",
                   component->name());
        return;
    }
    component->destroyQueued_ = true;
    destroyQueue_.push_back(component->id());
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more; those go in the same frame.
    while (!destroyQueue_.empty()) {
        const std::vector<ObjectId> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* target = Object::Resolve(id);
            // A null target stays null through both casts and is skipped.
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
}

void World::DestroyNow(GameObject& object) {
    // Kept aside because OnDestroy can run arbitrary code; afterwards the id tells whether the
    // object still exists before it is touched again.
    const ObjectId id = object.id();
    TearDown(object);
    if (Object::Resolve(id) != &object) {
        return;
    }
    // Looked up after the teardown, since a callback may have moved the object to another parent.
    auto* owner = object.transform()->OwnerList();
    if (owner == nullptr) {
        log::Error("'{}' is the root of a template and is not destroyed", object.name());
        return;
    }
    const auto found = std::find_if(owner->begin(), owner->end(),
                                    [&](const auto& owned) { return owned.get() == &object; });
    // The object leaves its list first and is deleted when `removed` goes out of scope, so
    // destructors do not run inside the list's erase.
    const std::unique_ptr<GameObject> removed = std::move(*found);
    owner->erase(found);
    ++structureVersion_;
}

void World::DestroyNow(Component& component) {
    GameObject& object = *component.gameObject();
    // Only behaviours have callbacks to run; other components are simply erased.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        const Entry entry{behaviour, behaviour->id()};
        TearDown(entry);
        if (!entry.alive()) {
            return;
        }
    }
    std::erase_if(object.components_, [&](const auto& owned) { return owned.get() == &component; });
    ++structureVersion_;
}

void World::TearDown(GameObject& root) {
    std::vector<Entry> behaviours;
    // Collected up front, because the callbacks below may add, move or delete objects of this
    // tree.
    CollectBehaviours(root, behaviours);
    for (const Entry& entry : behaviours) {
        TearDown(entry);
    }
    ++structureVersion_;
}

void World::TearDown(const Entry& entry) {
    if (!entry.alive() || entry.behaviour->tornDown_) {
        return;
    }
    Behaviour& behaviour = *entry.behaviour;
    // Set before any callback, so a nested teardown returns at once and Transition can no longer
    // wake or enable this behaviour.
    behaviour.tornDown_ = true;
    // Read now because Disable clears `live_`.
    const bool wasLive = behaviour.live_;
    if (wasLive) {
        Disable(entry);
    }
    // A behaviour that was never awoken, such as one on an inactive object, gets no OnDestroy.
    if (entry.alive() && behaviour.awoken_) {
        Call(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
    }
    // A live one was told when it was disabled just above.
    if (!wasLive && entry.alive()) {
        // One that was disabled earlier was also reported then, so stopped handlers have to accept
        // the same behaviour twice.
        NotifyStopped(behaviour);
    }
}

void World::Disable(const Entry& entry) {
    Behaviour& behaviour = *entry.behaviour;
    // Cleared before the callback, so a nested Transition does not run OnDisable a second time.
    behaviour.live_ = false;
    Call(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    if (entry.alive()) {
        NotifyStopped(behaviour);
    }
}

int World::AddBehaviourStoppedHandler(BehaviourStoppedHandler handler) {
    const int id = nextId_++;
    stoppedHandlers_.emplace_back(id, std::move(handler));
    return id;
}

void World::RemoveBehaviourStoppedHandler(int id) {
    RemoveById(stoppedHandlers_, id);
}

void World::NotifyStopped(Behaviour& behaviour) {
    const auto handlers = stoppedHandlers_;
    for (const auto& [id, handler] : handlers) {
        handler(behaviour);
    }
}

// --- Lifecycle ------------------------------------------------------------------------------

void World::CollectBehaviours(GameObject& root, std::vector<Entry>& into) {
    root.ForEachInHierarchy([&](GameObject& object) {
        for (const auto& component : object.components()) {
            if (component->type().isBehaviour) {
                // The type's flag vouches for the static cast, which spares a dynamic_cast per
                // component.
                auto* behaviour = static_cast<Behaviour*>(component.get());
                into.push_back({behaviour, behaviour->id()});
            }
        }
    });
}

std::vector<World::Entry> World::AllBehaviours() const {
    std::vector<Entry> all;
    // The size of the last update list serves as an estimate; a wrong one costs at most a
    // reallocation or some spare room.
    all.reserve(updateList_.size());
    ForEachScene([&](Scene& scene) {
        for (const auto& root : scene.roots_) {
            CollectBehaviours(*root, all);
        }
    });
    return all;
}

void World::OnHierarchyChanged(GameObject& root) {
    ++structureVersion_;
    OnActiveChanged(root);
}

void World::OnActiveChanged(GameObject& root) {
    // Transition reads activeInHierarchy(), so the flags have to be right before the first
    // callback.
    root.RefreshActiveInHierarchy();
    std::vector<Entry> behaviours;
    CollectBehaviours(root, behaviours);
    for (const Entry& entry : behaviours) {
        Transition(entry);
    }
}

void World::OnComponentAdded(Behaviour& behaviour) {
    ++structureVersion_;
    Transition({&behaviour, behaviour.id()});
}

void World::RefreshBehaviour(Behaviour& behaviour) {
    // Enabling or disabling leaves the structure version alone: the update list keeps the entry,
    // and RunUpdates tests `live_` at each turn.
    Transition({&behaviour, behaviour.id()});
}

void World::Transition(const Entry& entry) {
    if (!entry.alive() || entry.behaviour->tornDown_) {
        return;
    }
    Behaviour& behaviour = *entry.behaviour;
    const GameObject& object = *behaviour.gameObject();
    // Awake depends on the object being active, not on the behaviour being enabled, and the flag
    // set before the call keeps it to a single run.
    if (object.activeInHierarchy() && !behaviour.awoken_) {
        behaviour.awoken_ = true;
        Call(behaviour, "Awake", [&] { behaviour.Awake(); });
        if (!entry.alive() || behaviour.tornDown_) {
            return;
        }
    }
    // Worked out after Awake, which may have changed either value. If Awake disables the
    // behaviour, OnEnable is not called.
    const bool shouldBeLive = object.activeInHierarchy() && behaviour.enabled_;
    if (shouldBeLive && !behaviour.live_) {
        behaviour.live_ = true;
        if (!behaviour.started_) {
            // Queued before OnEnable, so an exception there does not cost the behaviour its Start.
            pendingStart_.push_back(entry);
        }
        Call(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    } else if (!shouldBeLive && behaviour.live_) {
        Disable(entry);
    }
}

void World::RunPendingStarts() {
    // Behaviours that become live during a Start get theirs in the same pass.
    while (!pendingStart_.empty()) {
        const std::vector<Entry> pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (const Entry& entry : pending) {
            if (!entry.alive()) {
                continue;
            }
            Behaviour& behaviour = *entry.behaviour;
            // One that was disabled again before its Start is queued anew when re-enabled.
            if (behaviour.started_ || !behaviour.live_) {
                continue;
            }
            behaviour.started_ = true;
            Call(behaviour, "Start", [&] { behaviour.Start(); });
        }
    }
}

void World::RunUpdates(bool late) {
    if (updateListVersion_ != structureVersion_) {
        updateList_ = AllBehaviours();
        updateListVersion_ = structureVersion_;
    }
    // The list is only rebuilt here, so it stays put while it is walked. Behaviours added
    // during the walk have not started and wait for the next frame.
    for (const Entry& entry : updateList_) {
        // Tested at each entry's own turn, so a behaviour disabled or deleted by an earlier one in
        // this walk is skipped.
        if (!entry.alive() || !entry.behaviour->live_ || !entry.behaviour->started_) {
            continue;
        }
        Behaviour& behaviour = *entry.behaviour;
        if (late) {
            Call(behaviour, "LateUpdate", [&] { behaviour.LateUpdate(); });
        } else {
            Call(behaviour, "Update", [&] { behaviour.Update(); });
        }
    }
}

// --- Application ----------------------------------------------------------------------------

bool World::Reachable(const Entry& entry) {
    // Does not ask whether the behaviour is enabled: a disabled one on an active object still
    // hears of pause and quit.
    return entry.alive() && entry.behaviour->awoken_ && !entry.behaviour->tornDown_ &&
           entry.behaviour->gameObject()->activeInHierarchy();
}

void World::SetApplicationPaused(bool paused) {
    // AllBehaviours returns a fresh list, so callbacks may change the tree during the walk;
    // Reachable tests each entry just before its call.
    for (const Entry& entry : AllBehaviours()) {
        if (Reachable(entry)) {
            Call(*entry.behaviour, "OnApplicationPause",
                 [&] { entry.behaviour->OnApplicationPause(paused); });
        }
    }
}

void World::Quit() {
    if (quitting_) {
        return;
    }
    // Set first, so a Quit called from OnApplicationQuit returns at once.
    quitting_ = true;
    for (const Entry& entry : AllBehaviours()) {
        if (Reachable(entry)) {
            Call(*entry.behaviour, "OnApplicationQuit",
                 [&] { entry.behaviour->OnApplicationQuit(); });
        }
    }
}

void World::DrawDebugGui() {
    for (const Entry& entry : AllBehaviours()) {
        // Needs a live behaviour but not a started one, so this can reach a behaviour before its
        // Start.
        if (entry.alive() && entry.behaviour->live_) {
            Call(*entry.behaviour, "OnDebugGui", [&] { entry.behaviour->OnDebugGui(); });
        }
    }
}

template <class F>
void World::Call(Behaviour& behaviour, const char* hook, F&& call) {
    // An exception ends only this one callback and the frame goes on with the next. Flags set
    // before the call stay set, so a failed Awake or Start is not tried again.
    try {
        call();
    } catch (const std::exception& error) {
        log::Error("{} of {} on '{}' failed: {}", hook, behaviour.type().name, behaviour.name(),
                   error.what());
    } catch (...) {
        log::Error("{} of {} on '{}' failed with an unknown exception", hook, behaviour.type().name,
                   behaviour.name());
    }
}

// --- Shortcuts ------------------------------------------------------------------------------

void Destroy(GameObject* object) {
    World::Require().Destroy(object);
}

void Destroy(Component* component) {
    World::Require().Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    // Null is ignored even without a world, whereas the Destroy shortcuts require a world before
    // they look at their argument.
    if (object != nullptr) {
        World::Require().DontDestroyOnLoad(*object);
    }
}

}  // namespace engine
