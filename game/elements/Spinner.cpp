/*
 * Scales the turn by frame time and multiplies it on the right, which keeps the axis local.
 */
#include "game/elements/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void Spinner::Update() {
    engine::Transform& spun = *transform();
    const float turn = degreesPerSecond * engine::Time::deltaTime();
    spun.SetLocalRotation(spun.localRotation() * engine::AngleAxis(turn, {0.0f, 1.0f, 0.0f}));
}
