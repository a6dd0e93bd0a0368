/*
 * Takes a rewarded ad button from loading an ad to granting the reward. Start requests an ad for
 * unit(), OnAdLoaded marks it ready, ShowAd shows it, and OnShowComplete calls the subclass's
 * CompleteReward once the ad was watched to the end. The traits decide whether the button starts
 * the service itself and whether it requests another ad right after showing one. A premium pass
 * that disables ads skips all this and leads straight to PremiumReward.
 */
#include "game/ads/RewardedAdButton.h"

#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Toasts.h"
#include "engine/routines/Routines.h"
#include "engine/routines/Waits.h"
#include "game/ads/AdSettings.h"
#include "game/online/premiumScript.h"

namespace {

// The desktop plays the Android player's part: it never runs as the iPhone player.
constexpr bool kRunsAsIPhonePlayer = false;

bool PremiumPassDisablesAds() {
    const premiumScript* premium = premiumScript::instance();
    return premium != nullptr && premium->isAdDisable;
}

}  // namespace

void RewardedAdButton::Awake() {
    // Must be set before Start, since loading, showing and the callbacks all go by this name.
    unit() = kRunsAsIPhonePlayer ? _iOSAdUnitId : _androidAdUnitId;
    // A button that starts the service itself cannot be pressed until OnAdLoaded enables it;
    // others stay as authored.
    if (traits_.startsService && _showAdButton)
        _showAdButton->SetInteractable(false);
}

void RewardedAdButton::Start() {
    if (traits_.startsService) {
        // No listener is passed, so the button hears nothing of the start itself, only of its
        // loads and shows.
        engine::Ads::Service().Initialize(WorldAdSettings().game_id, true, nullptr);
    }
    LoadAd();
}

void RewardedAdButton::OnDestroy() {
    ClearRuntimeClickActions();
}

void RewardedAdButton::LoadAd() {
    engine::Ads::Service().Load(unit(), this);
}

void RewardedAdButton::ShowAd() {
    // Checked at each press, so a change to the pass takes effect without reloading the scene.
    if (PremiumPassDisablesAds()) {
        PremiumReward();
        return;
    }
    if (adLoaded) {
        if (_showAdButton)
            _showAdButton->SetInteractable(false);
        engine::Ads::Service().Show(unit(), this);
        if (traits_.loadsAfterShow)
            LoadAd();
        return;
    }
    // The routine only informs the player while a new load is requested at once. An ad that
    // arrives meanwhile is not shown by itself; the player has to press again.
    engine::StartRoutine(*this, waitAds());
    LoadAd();
}

engine::Routine RewardedAdButton::waitAds() {
    if (loadingAdsPanel)
        loadingAdsPanel->SetActive(true);
    // The panel keeps its earlier text for one second, then says the ad is not ready for two more.
    // That text stays until ShowLoadingText resets it.
    co_await engine::WaitForSeconds(1.0f);
    if (loadingAdsText)
        loadingAdsText->text = "Ad is not ready";
    co_await engine::WaitForSeconds(2.0f);
    if (loadingAdsPanel)
        loadingAdsPanel->SetActive(false);
}

void RewardedAdButton::OnAdLoaded(const std::string& loaded) {
    // Callbacks name their ad unit; one for a different unit must not enable this button.
    if (loaded != unit())
        return;
    if (_showAdButton)
        _showAdButton->SetInteractable(true);
    adLoaded = true;
}

void RewardedAdButton::OnAdFailedToLoad(const std::string& failed, engine::AdLoadError error,
                                        const std::string& message) {
    // Only logged, with no retry from here; a later press that finds no ad ready requests a load
    // again.
    engine::log::Warning("Error loading Ad Unit {}: {} - {}", failed, engine::NameOf(error),
                         message);
}

void RewardedAdButton::OnShowFailure(const std::string& failed, engine::AdShowError error,
                                     const std::string& message) {
    engine::log::Warning("Error showing Ad Unit {}: {} - {}", failed, engine::NameOf(error),
                         message);
}

void RewardedAdButton::OnShowComplete(const std::string& shown,
                                      engine::AdShowCompletion completion) {
    if (shown != unit())
        return;
    // Any other completion counts as skipped and earns nothing.
    if (completion == engine::AdShowCompletion::Completed) {
        CompleteReward();
    } else {
        // Nothing is granted for an ad that was not watched to the end; the player is told.
        engine::Toasts::Show("Ad skipped: no reward");
    }
}

void RewardedAdButton::ClearRuntimeClickActions() {
    if (_showAdButton)
        _showAdButton->onClick.RemoveAllListeners();
}

void RewardedAdButton::ShowLoadingText() {
    if (loadingAdsText)
        loadingAdsText->text = "Loading...";
}

void RewardedAdButton::FinishScreenReward() {
    ClearRuntimeClickActions();
    LoadAd();
    ShowLoadingText();
}
