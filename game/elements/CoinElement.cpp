/*
 * Pays one gem per touch and leaves the sparkle playing after the gem itself is hidden.
 */
#include "game/elements/CoinElement.h"

#include "game/core/SoundManager.h"
#include "game/elements/ElementActions.h"
#include "game/loop/Gameplay.h"

namespace {

constexpr float kGemVolume = 0.45f;

}  // namespace

void CoinElement::Init() {
    if (earnCoinFx) {
        earnCoinFx->SetActive(false);
    }
}

void CoinElement::OnHit(engine::GameObject& /*baby*/) {
    if (Gameplay* game = LiveGameplay("CoinElement")) {
        game->EarnedGem += 1;
    }
    // Released before the gem is hidden, so a sparkle parented to it is not hidden too.
    if (earnCoinFx) {
        ReleaseToPool(*earnCoinFx);
    }
    gameObject()->SetActive(false);
    SoundManager::Instance()->PlaySFX("gem", kGemVolume);
}
