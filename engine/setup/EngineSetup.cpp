#include "engine/setup/EngineSetup.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Sound.h"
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
    Input::AddUIHitTest([target](glm::vec2 screenPoint) {
        return UiHitTest(*target, screenPoint, Screen::size());
    });
}

}  // namespace engine
