#pragma once

namespace engine {
class Object;
}

// One state of a state machine: entered with the machine's owner, stepped once a frame while
// it is current, left before the next state is entered.
class State {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    // The state becomes current; `data` is the machine's owner (may be null).
    virtual void Enter(engine::Object* data) = 0;
    // The state stops being current; the machine still reports its key.
    virtual void Exit() = 0;
    // One frame while the state is current.
    virtual void Execute() = 0;
};
