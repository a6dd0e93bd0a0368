#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

// Stands in for the two buttons of the screens that are not in the game yet: on the Home
// screen, the first tap or steering key starts play; on the Result screen, a short while after
// a win or a loss, the Gameplay scene is reloaded for the next attempt. It lives across scene
// loads and does nothing while no level controller is live.
class ScreenStandIn : public engine::Behaviour {
public:
    // Seconds the end of an attempt stays on screen before the next one starts.
    static constexpr float kResultPause = 2.5f;

    // Adds the stand-in to `world`, kept across scene loads.
    static void Install(engine::World& world);

protected:
    void Update() override;

private:
    float shownFor_ = 0.0f;
};
