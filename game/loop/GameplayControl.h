#pragma once

// What the game's states ask of the level controller. The controller implements it and
// hands itself to the state machine as the owner; the states reach it through the owner they
// are entered with, and the lose state through the live controller.
class GameplayControl {
public:
    // Answers the live controller of the current world, or null when there is none.
    using Lookup = GameplayControl* (*)();

    GameplayControl() = default;
    GameplayControl(const GameplayControl&) = delete;
    GameplayControl& operator=(const GameplayControl&) = delete;
    virtual ~GameplayControl() = default;

    // Builds the attempt: level, chain, camera and the Home screen.
    virtual void Init() = 0;
    // One frame of play: the level advances, the chain follows, the camera chases.
    virtual void DoFrame() = 0;
    // True from the start of the landing sequence at the finish.
    [[nodiscard]] virtual bool Finished() const = 0;
    // The chain's sideways steering step of this frame.
    virtual void ChainDoSwpie() = 0;
    // Switches every baby of the chain to the falling animation.
    virtual void ChainFall() = 0;

    // Where the live controller is found in the current world; null (the default) means none.
    static void SetInstanceLookup(Lookup lookup);
    // The live controller, or null.
    [[nodiscard]] static GameplayControl* Instance();
};
