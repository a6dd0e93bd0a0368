/*
 * Brings a world to the point where it can run scenes. PrepareWorld registers component types,
 * installs services and then hands over the build list that QueueStartScene later loads from, so
 * it has to come first.
 */
#include "engine/setup/EngineSetup.h"

#include <utility>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Sound.h"
#include "engine/random/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    Physics::RegisterComponents();
}

void InstallEngineServices(World& world) {
    Input::Install(world);
    Sound::SetFileFinder(world, &Resources::FindFile);
    World* target = &world;
    // The screen size is read on each call, so a hit test uses the size of that moment, not of
    // installation.
    Input::AddUIHitTest([target](glm::vec2 screenPoint) {
        return UiHitTest(*target, screenPoint, Screen::size());
    });
}

void PrepareWorld(World& world, std::vector<std::string> buildList) {
    RegisterEngineComponents();
    InstallEngineServices(world);
    world.SetBuildList(std::move(buildList));
    world.SetScenePopulator(PopulateSceneFromTemplate);
}

Status QueueStartScene(World& world, const std::string& scene, std::optional<std::uint32_t> seed) {
    // Seeding comes before the load, so a start scene that is refused still leaves the generator
    // reseeded.
    if (seed) {
        Random::Seed(*seed);
    }
    const bool queued = scene.empty() ? world.LoadScene(0) : world.LoadScene(scene);
    if (!queued) {
        return Status::Error("scene '" + scene + "' is not in the build list");
    }
    return Status::Ok();
}

}  // namespace engine
