/*
 * Maps a state key to its name. The switch has no default, so a compiler that checks enum switches
 * can report a new key without a name.
 */
#include "game/loop/GameState.h"

std::string StateKeyName(GameState key) {
    switch (key) {
        case GameState::Init:
            return "Init";
        case GameState::Play:
            return "Play";
        case GameState::Lose:
            return "Lose";
        case GameState::Win:
            return "Win";
        case GameState::Pause:
            return "Pause";
        case GameState::Resume:
            return "Resume";
        case GameState::Revive:
            return "Revive";
    }
    return std::to_string(static_cast<int>(key));
}
