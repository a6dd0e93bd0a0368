#pragma once

#include <string>
#include <vector>

// The game's scenes; each value is the scene's position in the build list, and the screens
// are named after their value.
enum class SceneID {
    LogIn = 0,
    MainMenu = 1,
    Gameplay = 2,
    Home = 3,
    Result = 4,
    RewardSkin = 5,
    ChestRoom = 6,
};

// Scene names in build-list order.
std::vector<std::string> BuildList();

// The scene the game's programs open unless told otherwise: Gameplay, where a person can play
// (the login and menu scenes come first once they have content).
std::string StartSceneName();
