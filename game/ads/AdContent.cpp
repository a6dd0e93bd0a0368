/*
 * Puts rewarded ads in front of the rewards on four screens and sets up the local ad service of a
 * world. Each scene builder here takes the plain scene from its screen's own builder and rewires
 * named buttons, so that a press calls ShowAd on an ad component added to the button.
 * RegisterAdContent registers those components and builders. InstallLocalAds then works in a fixed
 * order: settings, service, ad card, and last the manager that starts the service.
 */
#include "game/ads/AdContent.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "engine/platform/LocalAdService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiActions.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/ClaimRewardAdsButton.h"
#include "game/ads/QORRewardAdsButton.h"
#include "game/ads/ScreenAdRewards.h"
#include "game/ads/TestAdCard.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"

namespace {

template <class Member>
void RegisterMember() {
    engine::RegisterComponent<Member>();
    // ShowAd belongs to the base class; storing it in a pointer of Member's type lets Register see
    // the concrete button type.
    void (Member::*showAd)() = &RewardedAdButton::ShowAd;
    engine::UiActions::Register("ShowAd", showAd);
}

// The panel a screen shows while the player waits for an ad that is not ready.
struct WaitingPanel {
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
};

WaitingPanel AddWaitingPanel(engine::Transform& canvas) {
    using widgets::anchor::kCenter;
    // One object holds the panel, its rim and its text, so that they show and hide together.
    engine::RectTransform* holder = widgets::AddFill(canvas, "AdWaiting");
    widgets::AddPanel(*holder->transform(), "Panel", kCenter, {}, {720.0f, 260.0f},
                      palette::kPanel);
    engine::Text* text = widgets::AddLabel(*holder->transform(), "Status", kCenter, {},
                                           {680.0f, 200.0f}, "Loading...", 56, palette::kText);
    // Starts hidden. RewardedAdButton::waitAds shows it for about three seconds when a press finds
    // no ad ready, and changes the returned text meanwhile.
    holder->gameObject()->SetActive(false);
    return {holder->gameObject(), text};
}

// The first button of the scene whose object is called `name`.
engine::Button* ButtonNamed(const engine::GameObject& scene, std::string_view name) {
    for (engine::Button* button : scene.GetComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject()->name() == name)
            return button;
    }
    return nullptr;
}

// Puts `Member` on the button called `name`, captioned `caption`: a press asks for an ad
// instead of granting the reward. Null (logged) when the scene has no such button.
template <class Member>
Member* OfferThroughAd(engine::GameObject& scene, std::string_view name, const std::string& caption,
                       WaitingPanel& waiting) {
    engine::Button* button = ButtonNamed(scene, name);
    if (button == nullptr) {
        engine::log::Error("no button '{}' to offer an ad on in {}", name, scene.name());
        return nullptr;
    }
    // Built for the first button found and handed back through the reference, so later offers in
    // the same scene share it. On the result screen, XGem creates the panel under its own parent,
    // and SkipLevel and PointsSlot reuse it.
    if (waiting.panel == nullptr)
        waiting = AddWaitingPanel(*button->transform()->parent());
    auto* member = button->gameObject()->AddComponent<Member>();
    member->_showAdButton = button;
    member->loadingAdsPanel = waiting.panel;
    member->loadingAdsText = waiting.text;
    // The old action has to go before ShowAd is bound, or a press would still grant the reward
    // without an ad.
    button->onClick.bound.clear();
    button->onClick.Bind(*member, "ShowAd");
    // The caption is the button's own label, or the offer line of a button with an amount.
    for (const char* label : {"Offer", "Caption"}) {
        if (engine::Transform* found = button->transform()->Find(label)) {
            if (auto* text = found->gameObject()->GetComponent<engine::Text>()) {
                text->text = caption;
                break;
            }
        }
    }
    return member;
}

std::unique_ptr<engine::GameObject> MainMenuWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildMainMenuScene();
    WaitingPanel waiting;
    auto* claim = OfferThroughAd<ClaimRewardAdsButton>(*scene, "Claim", "AD: CLAIM", waiting);
    // The links need both the ad button and the reward system. If either is absent, the scene is
    // still returned, only without them.
    if (auto* home = scene->GetComponentInChildren<FirebaseRewardSystem>(true); claim && home) {
        claim->_firebaseRewardSystem = home;
        // The claim borrows the reward system's own loading panel and turns it on after claiming.
        claim->loadingQORPanel = home->loadingPanel;
    }
    return scene;
}

std::unique_ptr<engine::GameObject> ResultWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildResultScene();
    WaitingPanel waiting;
    OfferThroughAd<GemAdReward>(*scene, "XGem", "WATCH AD: 5x COINS", waiting);
    OfferThroughAd<SkipAdsReward>(*scene, "SkipLevel", "AD: SKIP LEVEL", waiting);
    if (auto* points =
            OfferThroughAd<QORRewardAdsButton>(*scene, "PointsSlot", "AD: QOR", waiting)) {
        // Looked up on the button's own object. CompleteReward skips the backend claim when this
        // link is null.
        points->_claimAds = points->gameObject()->GetComponent<ClaimAds>();
    }
    return scene;
}

std::unique_ptr<engine::GameObject> ChestRoomWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildChestRoomScene();
    WaitingPanel waiting;
    // Nothing more has to be linked to this component, so the result is dropped; a missing button
    // has been logged by then and the scene is returned all the same.
    OfferThroughAd<KeysAdReward>(*scene, "Get3Key", "AD: 3 KEYS", waiting);
    return scene;
}

std::unique_ptr<engine::GameObject> RewardSkinWithAds() {
    std::unique_ptr<engine::GameObject> scene = BuildRewardSkinScene();
    WaitingPanel waiting;
    OfferThroughAd<ClaimSkinAdReward>(*scene, "Claim", "AD: CLAIM SKIN", waiting);
    return scene;
}

}  // namespace

void RegisterAdContent() {
    // These two have no ShowAd click action, so they are registered as plain components.
    engine::RegisterComponent<AdManager>();
    engine::RegisterComponent<TestAdCard>();
    RegisterMember<ClaimRewardAdsButton>();
    RegisterMember<ClaimSkinAdReward>();
    RegisterMember<GemAdReward>();
    RegisterMember<KeysAdReward>();
    RegisterMember<QORRewardAdsButton>();
    RegisterMember<SkipAdsReward>();
    engine::Resources::Register("Scenes/MainMenu", &MainMenuWithAds);
    engine::Resources::Register("Scenes/Result", &ResultWithAds);
    engine::Resources::Register("Scenes/ChestRoom", &ChestRoomWithAds);
    engine::Resources::Register("Scenes/RewardSkin", &RewardSkinWithAds);
}

void InstallLocalAds(engine::World& world) {
    AdSettings& settings = AdSettingsOf(world);
    engine::DataFolderPaths paths;
    // The environment overrides are applied inside LoadAdSettings, so they count only when the
    // folder paths resolve. A file that fails to load is logged and does not stop the
    // installation.
    if (engine::ResolveDataFolderPaths(paths).ok()) {
        if (engine::Status read = LoadAdSettings(paths.settings, settings); !read.ok()) {
            engine::log::Warning("ad settings: {}; the defaults apply", read.message());
        }
    }
    // local() returns a copy of the values, so the settings must be loaded before this line; later
    // changes to the record do not reach the service.
    engine::Ads::Install(world, std::make_unique<engine::LocalAdService>(settings.local()));
    TestAdCard& card = TestAdCard::Install(world);
    // The manager starts the service when it wakes, so its identifiers come first.
    engine::GameObject* holder = engine::GameObject::Create("AdManager", card.transform());
    // Kept inactive while the component is added and filled in, because Awake passes the game
    // identifier straight to the service and would otherwise pass an empty one.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<AdManager>();
    manager->_androidGameId = settings.game_id;
    manager->_testMode = settings.test_mode;
    // Lets the manager wake and start the service, which therefore has to be installed by now.
    holder->SetActive(true);
}
