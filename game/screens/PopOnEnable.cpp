/*
 * Kills the object's running tweens before restarting from zero scale, so quick re-enabling never
 * stacks two growths.
 */
#include "game/screens/PopOnEnable.h"

#include "engine/tween/Tweens.h"

void PopOnEnable::OnEnable() {
    engine::Transform& self = *transform();
    engine::tween::KillTweensOf(self);
    self.SetLocalScale(glm::vec3(0.0f));
    engine::tween::Scale(self, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUpdate(true);
}
