/*
 * Shatters a wall on its first contact: the colliders go off, the chain pays with its last baby,
 * and each assigned fragment hops, spins and shrinks through tweens that run on after OnHit
 * returns.
 */
#include "game/elements/BreakObstacle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/chain/Character.h"
#include "game/elements/ElementActions.h"

namespace {

constexpr int kThrowMin = 3;
constexpr int kThrowEnd = 6;
constexpr int kHopMin = 2;
constexpr int kHopEnd = 4;
constexpr float kHopTime = 1.0f;
// Fragments shrink once they have tumbled for this long.
constexpr float kShrinkDelay = 0.5f;

}  // namespace

void BreakObstacle::OnHit(engine::GameObject& /*baby*/) {
    DisableColliders(*gameObject());
    if (Character* chain = LiveChain("BreakObstacle")) {
        (void)chain->DecreaseLast();
        chain->ForceFlow();
    }
    for (const engine::Ref<engine::GameObject>& fragment : fragments) {
        if (!fragment) {
            continue;
        }
        engine::Transform& piece = *fragment->transform();
        const glm::vec2 c = engine::Random::insideUnitCircle();
        const auto a = static_cast<float>(engine::Random::Range(kThrowMin, kThrowEnd));
        const auto hop = static_cast<float>(engine::Random::Range(kHopMin, kHopEnd));
        // A circle point of (0.5, -0.2) with a factor of 4 gives the jump target (2, 0, -0.8).
        engine::tween::LocalJump(piece, {c.x * a, 0.0f, c.y * a}, hop, 1, kHopTime);
        // The delay of 0.5 plus 0.5 of shrinking ends together with the hop of 1.0.
        TumbleAway(piece, kShrinkDelay);
    }
}
