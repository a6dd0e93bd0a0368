#pragma once

#include <map>
#include <memory>
#include <optional>

#include "game/loop/State.h"
#include "game/loop/StateKey.h"

namespace engine {
class Object;
}

// A finite-state machine: states registered under keys, one of them current, switched with
// the old state's Exit before the new state's Enter, and stepped once a frame. It owns its
// states.
class StateManager {
public:
    // The object handed to every Enter.
    void Configure(engine::Object* go) noexcept { owner = go; }
    // Registers `state` under `key`. A key registered before, or a null state, throws
    // std::invalid_argument and changes nothing.
    void AddState(const StateKey& key, std::unique_ptr<State> state);
    // Leaves the current state (if any) and enters the state of `key`, also when it is the
    // current one. A key without a state throws std::out_of_range with "State <name>
    // selectionMode exist in state stack" and leaves the current state running.
    void ChangeState(const StateKey& key);
    // Steps the current state; nothing while there is none.
    void UpdateExecute();
    // The key of the current state; empty before the first change.
    [[nodiscard]] const std::optional<StateKey>& CurrentStateKey() const noexcept {
        return _stateKey;
    }

private:
    std::optional<StateKey> _stateKey;
    std::map<StateKey, std::unique_ptr<State>> states;
    State* currentState = nullptr;
    // The state that ran before the last change; kept for debugging.
    State* lastState = nullptr;
    engine::Object* owner = nullptr;
};
