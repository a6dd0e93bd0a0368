#include "game/core/SceneID.h"

std::vector<std::string> BuildList() {
    return {"FirebaseLogin", "MainMenu", "Gameplay", "Home", "Result", "RewardSkin", "ChestRoom"};
}
