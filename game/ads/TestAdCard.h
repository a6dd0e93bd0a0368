#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class LocalAdService;
class Text;
class World;
}  // namespace engine

// Covers the screen while the local ad service plays an ad: a card that says it is a test
// ad, counts down, offers a skip after a short delay and a close button at the end. The game
// stands still meanwhile: no game time passes and its sound is paused.
class TestAdCard : public engine::Behaviour {
public:
    // Puts a card over every scene of `world`, for its local ad service.
    static TestAdCard& Install(engine::World& world);

    void Update() override;
    void OnDestroy() override;

    // Pieces of the card, built by Install.
    engine::GameObject* cover = nullptr;
    engine::Text* countdown = nullptr;
    engine::Button* skip = nullptr;
    engine::Button* close = nullptr;

private:
    void Cover(bool covered);

    bool covered_ = false;
    float scaleBefore_ = 1.0f;
    bool soundPausedBefore_ = false;
};
