/*
 * Turns a touched road baby into a chain follower and dresses it in the player's current skin.
 * Start picks the look through RefreshModel; a skin changed later shows only after another call.
 */
#include "game/elements/BabyElement.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/chain/Character.h"
#include "game/core/AssetManager.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SkinModel.h"
#include "game/core/Utils.h"
#include "game/elements/ElementActions.h"

void BabyElement::OnHit(engine::GameObject& /*baby*/) {
    // Hidden before the chain lookup, so the element goes away even when no chain is live.
    gameObject()->SetActive(false);
    if (Character* chain = LiveChain("BabyElement")) {
        chain->Increase(true);
    }
}

void BabyElement::RefreshModel() {
    const PlayerSkin skin = Profile::Instance()->CurrentSkin();
    if (skin == PlayerSkin::Default) {
        return;
    }
    const SkinModel* source = AssetManager::Instance()->GetSkinModel(skin);
    if (source == nullptr || !model) {
        // The authored look stays rather than leave an empty spot on the road.
        engine::log::Error("BabyElement: no model for skin {} or no holder",
                           AssetManager::SkinName(skin));
        return;
    }
    // Searched before the new look is created, so the search cannot return that copy and hide it.
    if (SkinModel* authored = GetComponentInChildren<SkinModel>(); authored != nullptr) {
        authored->gameObject()->SetActive(false);
    }
    SkinModel* look = engine::Instantiate(*source, model->transform());
    Utils::SetLayerRecursively(look->gameObject(), GameConstanst::Element);
}
