/*
 * Builds a looping sequence from one eased rotation of the assigned part, with -1 repeating it
 * without end; contact goes straight to the shared front-baby cost.
 */
#include "game/elements/SpinObstacle.h"

#include "engine/tween/Tweens.h"
#include "game/core/Assigned.h"
#include "game/elements/ElementActions.h"

void SpinObstacle::Init() {
    engine::Transform& part = Assigned(move, "SpinObstacle.move");
    mySequence = engine::tween::NewSequence();
    mySequence
        .Append(engine::tween::LocalRotate(part, end, time, engine::tween::RotateMode::Literal)
                    .SetEase(ease))
        .SetLoops(-1)
        .SetEase(ease);
}

void SpinObstacle::OnHit(engine::GameObject& /*baby*/) {
    CostFrontBaby("SpinObstacle");
}
