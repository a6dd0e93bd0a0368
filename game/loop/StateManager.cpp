/*
 * Keeps states in a map and a plain pointer to the current one, which stays valid because entries
 * are not removed here.
 */
#include "game/loop/StateManager.h"

#include <stdexcept>
#include <string>
#include <utility>

void StateManager::AddState(const StateKey& key, std::unique_ptr<State> state) {
    if (!state) {
        throw std::invalid_argument("State " + key.name() + " is null");
    }
    if (!states.try_emplace(key, std::move(state)).second) {
        throw std::invalid_argument("State " + key.name() + " is already registered");
    }
}

void StateManager::ChangeState(const StateKey& key) {
    const auto found = states.find(key);
    if (found == states.end()) {
        throw std::out_of_range("State " + key.name() + " selectionMode exist in state stack");
    }
    if (currentState != nullptr) {
        lastState = currentState;
        // The old key stays current while the old state leaves.
        currentState->Exit();
    }
    // Key and pointer are both set before Enter runs, so a ChangeState made inside Enter leaves
    // this state and not the old one.
    _stateKey = key;
    currentState = found->second.get();
    currentState->Enter(owner);
}

void StateManager::UpdateExecute() {
    if (currentState != nullptr) {
        currentState->Execute();
    }
}
