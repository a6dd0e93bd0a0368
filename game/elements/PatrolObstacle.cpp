/*
 * Init builds an endless sequence of two legs, there and back, each with its own delay; OnHit
 * costs the front baby.
 */
#include "game/elements/PatrolObstacle.h"

#include <algorithm>
#include <utility>

#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/Assigned.h"
#include "game/elements/ElementActions.h"

namespace {

// How far a random patrol's delay may stray from the authored one, either way.
constexpr float kDelayJitter = 0.5f;

}  // namespace

void PatrolObstacle::Init() {
    engine::Transform& part = Assigned(move, "PatrolObstacle.move");
    glm::vec3 a = start;
    glm::vec3 b = end;
    if (random) {
        // Overwrites the authored delay, clamped because the jitter can exceed it: 0.2 becomes
        // anything from 0 to 0.7.
        delay = std::max(delay + engine::Random::Range(-kDelayJitter, kDelayJitter), 0.0f);
        std::swap(a, b);
    }
    part.SetLocalPosition(a);
    mySequence = engine::tween::NewSequence();
    // The second leg ends at `a`, where the part began, so looping restarts without a visible
    // jump.
    mySequence.Append(engine::tween::LocalMove(part, b, time).SetEase(ease).SetDelay(delay))
        .Append(engine::tween::LocalMove(part, a, time).SetEase(ease).SetDelay(delay))
        .SetLoops(-1)
        .SetEase(ease);
}

void PatrolObstacle::OnHit(engine::GameObject& /*baby*/) {
    CostFrontBaby("PatrolObstacle");
}

void PatrolObstacle::ManualValidate() {
    if (move) {
        move->SetLocalPosition(start);
    }
}
