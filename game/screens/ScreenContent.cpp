/*
 * Registers the screens' parts under the types and names by which the engine refers to them.
 * RegisterScreenContent is the entry point: it registers the online content, then the component
 * types, then the action handlers, and last the scene builders. The actions and builders are
 * passed as addresses, so no handler runs and no scene is built here.
 */
#include "game/screens/ScreenContent.h"

#include "engine/core/ComponentType.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ShorterSideScaler.h"
#include "engine/ui/UiActions.h"
#include "game/core/ShapeLayout.h"
#include "game/loop/CounterPop.h"
#include "game/online/OnlineContent.h"
#include "game/screens/ButtonSelection.h"
#include "game/screens/ChestItemView.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/HomeScene.h"
#include "game/screens/KeyboardScroll.h"
#include "game/screens/LoadingAnimation.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PopOnEnable.h"
#include "game/screens/PreviewViewport.h"
#include "game/screens/ProfileUI.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/ResultScene.h"
#include "game/screens/RewardSkin.h"
#include "game/screens/ScreenScenes.h"

namespace {

void RegisterComponents() {
    engine::RegisterComponent<HomeScene>();
    engine::RegisterComponent<MainMenu>();
    engine::RegisterComponent<ResultScene>();
    engine::RegisterComponent<ChestItemView>();
    engine::RegisterComponent<ChestRoom>();
    engine::RegisterComponent<RewardSkin>();
    engine::RegisterComponent<ProfileUI>();
    engine::RegisterComponent<RatePrompt>();
    engine::RegisterComponent<ButtonSelection>();
    engine::RegisterComponent<KeyboardScroll>();
    engine::RegisterComponent<LoadingAnimation>();
    engine::RegisterComponent<PopOnEnable>();
    engine::RegisterComponent<PreviewViewport>();
    // The widget helpers attach ShorterSideScaler, CounterPop, PreviewViewport and ShapeLayout to
    // the objects they build, so these types belong in the list although no action below names
    // them.
    engine::RegisterComponent<engine::ShorterSideScaler>();
    engine::RegisterComponent<CounterPop>();
    engine::RegisterComponent<PauseMenu>();
    engine::RegisterComponent<ShapeLayout>();
}

void RegisterActions() {
    using engine::UiActions;
    // Each action name is paired with a member function, and the string has to match the one a
    // control is bound to. A name need not be unique: "Close" is registered for both HomeScene and
    // ChestRoom, so changing one of them must leave the other in place.
    UiActions::Register("OnNoAds", &HomeScene::OnNoAds);
    UiActions::Register("Close", &HomeScene::Close);
    UiActions::Register("Play", &MainMenu::Play);
    UiActions::Register("OnCloseClicked", &ResultScene::OnCloseClicked);
    UiActions::Register("OnXGemClicked", &ResultScene::OnXGemClicked);
    UiActions::Register("OnReplayClicked", &ResultScene::OnReplayClicked);
    UiActions::Register("OnSkipLevelClicked", &ResultScene::OnSkipLevelClicked);
    UiActions::Register("Get3Key", &ChestRoom::Get3Key);
    UiActions::Register("Close", &ChestRoom::Close);
    UiActions::Register("OnClaimClick", &RewardSkin::OnClaimClick);
    UiActions::Register("OnSkipClick", &RewardSkin::OnSkipClick);
    UiActions::Register("OnShow", &ProfileUI::OnShow);
    UiActions::Register("OnRate", &RatePrompt::OnRate);
    UiActions::Register("OnLater", &RatePrompt::OnLater);
    UiActions::Register("Resume", &PauseMenu::Resume);
    UiActions::Register("ToggleSound", &PauseMenu::ToggleSound);
    UiActions::Register("LeaveToMenu", &PauseMenu::LeaveToMenu);
}

}  // namespace

void RegisterScreenContent() {
    // The main menu carries the home panel, the result screen the ad reward.
    RegisterOnlineContent();
    RegisterComponents();
    RegisterActions();
    engine::Resources::Register("Scenes/Home", &BuildHomeScene);
    engine::Resources::Register("Scenes/MainMenu", &BuildMainMenuScene);
    engine::Resources::Register("Scenes/Result", &BuildResultScene);
    engine::Resources::Register("Scenes/ChestRoom", &BuildChestRoomScene);
    engine::Resources::Register("Scenes/RewardSkin", &BuildRewardSkinScene);
    // The pause menu goes through the same call as the scenes because its builder has the same
    // form, returning the root of an owned object tree. The "UI/" prefix is part of its key.
    engine::Resources::Register("UI/PauseMenu", &BuildPauseMenu);
}
