/*
 * Gives the road elements their shared steps: reaching the running game's chain, switching
 * colliders off, sending pieces away and finding the cell a baby stands at. The lookups log an
 * error under the element's name and return null, so callers must test the result; CostFrontBaby
 * does so itself and then takes nothing.
 */
#include "game/elements/ElementActions.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/chain/Character.h"
#include "game/core/CoolPool.h"
#include "game/loop/Gameplay.h"

namespace {

constexpr float kTumbleTime = 0.5f;
constexpr int kTumbleTurnsMin = 30;
constexpr int kTumbleTurnsEnd = 90;

}  // namespace

Gameplay* LiveGameplay(std::string_view element) {
    Gameplay* game = Gameplay::Instance();
    if (game == nullptr) {
        engine::log::Error("{}: no live Gameplay in this world", element);
    }
    return game;
}

Character* LiveChain(std::string_view element) {
    Gameplay* game = LiveGameplay(element);
    if (game == nullptr) {
        return nullptr;
    }
    Character* chain = game->character.get();
    if (chain == nullptr) {
        engine::log::Error("{}: the Gameplay controller has no chain", element);
    }
    return chain;
}

void CostFrontBaby(std::string_view element) {
    if (Character* chain = LiveChain(element)) {
        (void)chain->Decrease();
    }
}

void DisableColliders(engine::GameObject& root) {
    for (engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
    }
}

void ReleaseToPool(engine::GameObject& effect) {
    // Moved first, so the effect becomes active when it is already under the pool.
    effect.transform()->SetParent(CoolPool::Instance()->transform());
    effect.SetActive(true);
}

void TumbleAway(engine::Transform& piece, float shrinkDelay) {
    const int turns = engine::Random::Range(kTumbleTurnsMin, kTumbleTurnsEnd);
    // The random rotation turns (1, 1, 1) to a random direction of the same length; a factor of 40
    // makes it about 69 long.
    const glm::vec3 angles =
        engine::Random::rotation() * glm::vec3(1.0f) * static_cast<float>(turns);
    engine::tween::Rotate(piece, angles, kTumbleTime, engine::tween::RotateMode::Literal);
    engine::tween::Scale(piece, 0.0f, kTumbleTime).SetDelay(shrinkDelay);
}

int CellUnder(const engine::Transform& row, const engine::GameObject& baby, float cellWidth,
              int cells) {
    const float x = row.InverseTransformPoint(baby.transform()->position()).x;
    const float width = cellWidth * static_cast<float>(cells);
    // Also catches a row without cells, which would otherwise divide by zero.
    if (!(width > 0.0f)) {
        return -1;
    }
    // Three cells of width 2 span -3 to 3: x 0 gives cell 1, and x 3.5 gives 3, past the end.
    // Floor makes x -3.5 give -1, where a plain cast would turn -0.25 into cell 0.
    return static_cast<int>(std::floor((x + width * 0.5f) / width * static_cast<float>(cells)));
}
