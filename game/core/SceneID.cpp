/*
 * Turns a SceneID into a scene name by using its value as an index into the build list, so
 * SceneID::LogIn gives "FirebaseLogin".
 */
#include "game/core/SceneID.h"

#include <cstddef>

std::vector<std::string> BuildList() {
    return {"FirebaseLogin", "MainMenu", "Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
}

namespace {

std::string SceneName(SceneID scene) {
    return BuildList()[static_cast<std::size_t>(scene)];
}

}  // namespace

std::string StartSceneName() {
    return SceneName(SceneID::LogIn);
}

std::string RunSceneName() {
    return SceneName(SceneID::Gameplay);
}
