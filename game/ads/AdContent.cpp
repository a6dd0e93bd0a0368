#include "game/ads/AdContent.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiActions.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/ClaimRewardAdsButton.h"
#include "game/ads/QORRewardAdsButton.h"
#include "game/ads/ScreenAdRewards.h"
#include "game/ads/TestAdCard.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/Palette.h"
#include "game/screens/ResultScene.h"
#include "game/screens/RewardSkin.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"

namespace {

template <class Member>
void RegisterMember() {
    engine::RegisterComponent<Member>();
    void (Member::*showAd)() = &RewardedAdButton::ShowAd;
    engine::UiActions::Register("ShowAd", showAd);
}

// The panel a screen shows while the player waits for an ad that is not ready.
struct WaitingPanel {
    engine::GameObject* panel;
    engine::Text* text;
};

WaitingPanel AddWaitingPanel(engine::Transform& canvas) {
    using widgets::anchor::kCenter;
    engine::Image* panel = widgets::AddPanel(canvas, "AdWaiting", kCenter, {0.0f, 0.0f},
                                             {720.0f, 260.0f}, palette::kPanel);
    engine::Text* text = widgets::AddLabel(*panel->transform(), "Status", kCenter, {},
                                           {680.0f, 200.0f}, "Loading...", 56, palette::kText);
    panel->gameObject()->SetActive(false);
    return {panel->gameObject(), text};
}

// Puts `Member` on `button`: a press asks for an ad instead of granting the reward.
template <class Member>
Member& OfferThroughAd(engine::Button& button, const WaitingPanel& waiting) {
    auto* member = button.gameObject()->AddComponent<Member>();
    member->_showAdButton = &button;
    member->loadingAdsPanel = waiting.panel;
    member->loadingAdsText = waiting.text;
    button.onClick.bound.clear();
    button.onClick.Bind(*member, "ShowAd");
    return *member;
}

// Writes `caption` into the label named `label` under `button`.
void Recaption(engine::Button& button, const char* label, const std::string& caption) {
    if (engine::Transform* found = button.transform()->Find(label)) {
        if (auto* text = found->gameObject()->GetComponent<engine::Text>())
            text->text = caption;
    }
}

// The first button of the scene whose object is called `name`.
engine::Button* ButtonNamed(const engine::GameObject& scene, std::string_view name) {
    for (engine::Button* button : scene.GetComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject()->name() == name)
            return button;
    }
    return nullptr;
}

std::unique_ptr<engine::GameObject> ResultWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildResultScene();
    auto* result = scene->GetComponentInChildren<ResultScene>(true);
    engine::Button* xGem = result->xGemButton.get();
    const WaitingPanel waiting = AddWaitingPanel(*xGem->transform()->parent());
    OfferThroughAd<GemAdReward>(*xGem, waiting);
    Recaption(*xGem, "Offer", "WATCH AD: 5x COINS");
    engine::Button* skip = ButtonNamed(*scene, "SkipLevel");
    OfferThroughAd<SkipAdsReward>(*skip, waiting);
    Recaption(*skip, "Caption", "AD: SKIP LEVEL");
    return scene;
}

std::unique_ptr<engine::GameObject> ChestRoomWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildChestRoomScene();
    auto* room = scene->GetComponentInChildren<ChestRoom>(true);
    engine::Button* getKeys = room->get3KeyButton.get();
    OfferThroughAd<KeysAdReward>(*getKeys, AddWaitingPanel(*getKeys->transform()->parent()));
    Recaption(*getKeys, "Caption", "AD: 3 KEYS");
    return scene;
}

std::unique_ptr<engine::GameObject> RewardSkinWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildRewardSkinScene();
    engine::Button* claim = ButtonNamed(*scene, "Claim");
    OfferThroughAd<ClaimSkinAdReward>(*claim, AddWaitingPanel(*claim->transform()->parent()));
    Recaption(*claim, "Caption", "AD: CLAIM SKIN");
    return scene;
}

}  // namespace

void RegisterAdContent() {
    engine::RegisterComponent<AdManager>();
    engine::RegisterComponent<TestAdCard>();
    RegisterMember<ClaimRewardAdsButton>();
    RegisterMember<ClaimSkinAdReward>();
    RegisterMember<GemAdReward>();
    RegisterMember<KeysAdReward>();
    RegisterMember<QORRewardAdsButton>();
    RegisterMember<SkipAdsReward>();
    engine::Resources::Register("Scenes/Result", &ResultWithAds);
    engine::Resources::Register("Scenes/ChestRoom", &ChestRoomWithAds);
    engine::Resources::Register("Scenes/RewardSkin", &RewardSkinWithAds);
}

void InstallLocalAds(engine::World& world) {
    const AdSettings& settings = WorldAdSettings();
    engine::Ads::Install(world, std::make_unique<engine::LocalAdService>(settings.local()));
    TestAdCard& card = TestAdCard::Install(world);
    auto* manager = card.gameObject()->AddComponent<AdManager>();
    manager->_androidGameId = settings.game_id;
    manager->_testMode = settings.test_mode;
}
