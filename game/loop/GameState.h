#pragma once

#include <string>

// Keys of the states of a level attempt. Only Init, Play, Lose and Win have a state; the
// others are keys without one.
enum class GameState {
    Init = 0,
    Play = 1,
    Lose = 2,
    Win = 3,
    Pause = 4,
    Resume = 5,
    Revive = 6,
};

// The key's name ("Pause"), or its number for a value outside the enumeration.
[[nodiscard]] std::string StateKeyName(GameState key);
