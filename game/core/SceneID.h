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

// The scene a player starts on: the login scene, which leads on to the main menu.
std::string StartSceneName();

// The scene where a run is played: what the bot, the windowless runner and the screenshot
// tool's --play open unless told otherwise.
std::string RunSceneName();
