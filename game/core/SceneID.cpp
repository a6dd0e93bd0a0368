#include "game/core/SceneID.h"

#include <cstddef>

std::vector<std::string> BuildList() {
    return {"FirebaseLogin", "MainMenu", "Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
}

std::string StartSceneName() {
    return BuildList()[static_cast<std::size_t>(SceneID::Gameplay)];
}
