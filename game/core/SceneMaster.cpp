#include "game/core/SceneMaster.h"

#include <cstddef>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

// The enumeration name of a scene identifier, which is the scene name of every screen.
std::string_view EnumerationName(SceneID scene) {
    switch (scene) {
        case SceneID::LogIn:
            return "LogIn";
        case SceneID::MainMenu:
            return "MainMenu";
        case SceneID::Gameplay:
            return "Gameplay";
        case SceneID::Home:
            return "Home";
        case SceneID::Result:
            return "Result";
        case SceneID::RewardSkin:
            return "RewardSkin";
        case SceneID::ChestRoom:
            return "ChestRoom";
    }
    return {};
}

int BuildIndex(SceneID scene) {
    return static_cast<int>(scene);
}

}  // namespace

void SceneMaster::OpenScene(SceneID scene) {
    // A name that is not in the build list is reported by the world and loads nothing.
    engine::World::Require().LoadScene(EnumerationName(scene), engine::LoadSceneMode::Additive);
}

void SceneMaster::CloseScene(SceneID scene) {
    engine::World& world = engine::World::Require();
    // Each request names its own scene, so every loaded copy of a screen goes.
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        const engine::Scene* loaded = world.GetSceneAt(i);
        if (loaded->buildIndex() == BuildIndex(scene)) {
            world.UnloadScene(*loaded);
        }
    }
}

void SceneMaster::ReloadScene(SceneID scene) {
    engine::World& world = engine::World::Require();
    if (world.GetSceneByBuildIndex(BuildIndex(scene)) != nullptr) {
        world.LoadScene(BuildIndex(scene), engine::LoadSceneMode::Single);
    }
}
