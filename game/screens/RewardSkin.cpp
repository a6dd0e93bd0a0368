/*
 * Offers the skin in progress and starts a new progress whichever way the player answers. Enabling
 * the screen picks the skin from the profile's unlock index and shows a copy of its model; both
 * answers update the profile before Close uploads it and reloads gameplay.
 */
#include "game/screens/RewardSkin.h"

#include "engine/core/Instantiate.h"
#include "game/core/AssetManager.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"
#include "game/core/SkinModel.h"
#include "game/core/Utils.h"
#include "game/screens/CoinLabel.h"

void RewardSkin::OnEnable() {
    coin_label::Subscribe(OnEvent(this, &RewardSkin::OnCoinChange));
    OnCoinChange(GameEvent::OnCoinChange, nullptr, {});
    skinInProgress =
        AssetManager::Instance()->SkinInProgress(Profile::Instance()->UnlockSkinIndex());
    const SkinModel* model = AssetManager::Instance()->GetSkinModel(skinInProgress);
    // Without a model or a wrapper the preview stays empty, but both answers still work.
    if (model != nullptr && skinWraper) {
        SkinModel* copy = engine::Instantiate(*model, skinWraper->transform());
        Utils::SetLayerRecursively(copy->gameObject(), GameConstanst::UILayer);
    }
}

void RewardSkin::OnDisable() {
    coin_label::Unsubscribe(OnEvent(this, &RewardSkin::OnCoinChange));
}

void RewardSkin::OnCoinChange(GameEvent, engine::Component*, const std::any&) {
    coin_label::Show(globalGemText);
}

void RewardSkin::OnClaimClick() {
    Profile& profile = *Profile::Instance();
    // Unlocks the skin stored on enable, the one on show, rather than looking it up again.
    profile.UnlockSkin(skinInProgress);
    profile.CreateNewSkinProgress();
    Close();
}

void RewardSkin::OnSkipClick() {
    Profile::Instance()->CreateNewSkinProgress();
    Close();
}

void RewardSkin::Close() {
    Profile::Upload();
    SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
    SceneMaster::Instance()->CloseScene(SceneID::RewardSkin);
}
