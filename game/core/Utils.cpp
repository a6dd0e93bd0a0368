/*
 * Gives static access to helper state kept in the current world, and shows toasts through an
 * Android object. Toast runs InitPlugin first, which creates that object once per world and
 * returns early afterwards.
 */
#include "game/core/Utils.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

Utils::State& Utils::ClassState() {
    return engine::World::Require().Statics<State>();
}

bool Utils::PluginReady() {
    return ClassState().PluginReady;
}

engine::AndroidObjectPtr Utils::plugin() {
    return ClassState().plugin;
}

// Returns a reference, so callers set the flag by assigning to the result.
bool& Utils::RequestShowRate() {
    return ClassState().RequestShowRate;
}

// Covers the object itself and then its descendants, depth first; null does nothing.
void Utils::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
    if (obj == nullptr) {
        return;
    }
    obj->SetLayer(newLayer);
    const engine::Transform* transform = obj->transform();
    for (std::size_t i = 0; i < transform->childCount(); ++i) {
        SetLayerRecursively(transform->GetChild(i)->gameObject(), newLayer);
    }
}

void Utils::InitPlugin() {
    State& state = ClassState();
    if (state.PluginReady) {
        return;
    }
    // No native library runs on the desktop: its toasts go to the world's toast queue.
    engine::AndroidBridge::ForwardToastsToQueue(engine::World::Require(), std::string(UTILS_CLASS));
    const engine::AndroidObjectPtr activity = engine::AndroidBridge::CurrentActivity();
    state.plugin = engine::AndroidBridge::NewObject(std::string(UTILS_CLASS));
    state.plugin->Call("SetActivity", {activity});
    // Set last, so the flag is true only once the object exists and has received its activity.
    state.PluginReady = true;
}

void Utils::Toast(const std::string& message) {
    InitPlugin();
    ClassState().plugin->Call("Toast", {message});
}
