#include "game/elements/Springs.h"

#include "engine/tween/Tweens.h"

namespace {

// Local height of the popped top, and how fast it gets there.
constexpr float kPoppedHeight = 0.5f;
constexpr float kPopTime = 0.1f;

}  // namespace

void Springs::OnHit(engine::GameObject& baby) {
    JumpPad::OnHit(baby);
    if (model) {
        engine::tween::LocalMoveY(*model->transform(), kPoppedHeight, kPopTime);
    }
}
