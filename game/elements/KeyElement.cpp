/*
 * Collecting counts the key in the profile first, so it is kept even without a running game.
 */
#include "game/elements/KeyElement.h"

#include "game/core/Haptic.h"
#include "game/core/Profile.h"
#include "game/core/SoundManager.h"
#include "game/elements/ElementActions.h"
#include "game/loop/Gameplay.h"

namespace {

constexpr float kKeyVolume = 0.5f;

}  // namespace

void KeyElement::Init() {
    if (fx) {
        fx->SetActive(false);
    }
}

void KeyElement::OnHit(engine::GameObject& /*baby*/) {
    Profile& profile = *Profile::Instance();
    profile.SetKeyAmount(profile.KeyAmount() + 1);
    if (Gameplay* game = LiveGameplay("KeyElement")) {
        game->ShowKeyAmount();
    }
    // The burst moves to the pool before the key is switched off, or it would be hidden with its
    // parent.
    if (fx) {
        ReleaseToPool(*fx);
    }
    gameObject()->SetActive(false);
    SoundManager::Instance()->PlaySFX("DM-CGS-45", kKeyVolume);
    Haptic::Selection();
}
