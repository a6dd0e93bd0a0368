#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/AdService.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A button that offers a reward for watching a rewarded ad. It loads an ad of its unit when
// it starts, shows it when pressed and grants the reward only for a viewing watched to the
// end; a player with an active premium pass gets the reward at once, without an ad. There is
// no automatic retry: a new load is asked for when the button starts, after a show (where
// the member says so), after a reward and whenever it is pressed before an ad is ready.
//
// Each member names its unit field and orders its fields itself; what they share lives here.
class RewardedAdButton : public engine::Behaviour,
                         public engine::AdLoadListener,
                         public engine::AdShowListener {
public:
    engine::Ref<engine::Button> _showAdButton;
    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOSAdUnitId = "Rewarded_iOS";
    engine::Ref<engine::GameObject> loadingAdsPanel;
    engine::Ref<engine::Text> loadingAdsText;
    bool adLoaded = false;

    // Asks the service for an ad of this button's unit.
    void LoadAd();
    // The button's click action.
    void ShowAd();

    void OnAdLoaded(const std::string& unit) override;
    void OnAdFailedToLoad(const std::string& unit, engine::AdLoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& unit, engine::AdShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& unit, engine::AdShowCompletion completion) override;

protected:
    // What sets one member apart from another.
    struct Traits {
        // It starts the ad service itself and waits, disabled, for its first ad.
        bool startsService = true;
        // It asks for the next ad as soon as one is shown.
        bool loadsAfterShow = true;
    };
    explicit RewardedAdButton(Traits traits) : traits_(traits) {}

    // The member's unit field.
    virtual std::string& unit() = 0;
    // The reward after a completed viewing, in the member's order of steps.
    virtual void CompleteReward() = 0;
    // The reward granted to a premium player without an ad.
    virtual void PremiumReward() { CompleteReward(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The fields of a button on a screen, in their order, its unit field named `unitName`.
    template <class V>
    void ScreenButtonFields(V& v, const char* unitName, std::string& unitField) {
        v("_showAdButton", _showAdButton);
        v("_androidAdUnitId", _androidAdUnitId);
        v("_iOSAdUnitId", _iOSAdUnitId);
        v(unitName, unitField);
        v("loadingAdsPanel", loadingAdsPanel);
        v("loadingAdsText", loadingAdsText);
        v("adLoaded", adLoaded);
    }

    // Runs `grant` on the open screen of type S; a screen that is not open gets nothing.
    template <class S, class Grant>
    static void OnOpenScreen(Grant grant) {
        if (S* screen = engine::World::Require().FindObjectOfType<S>())
            grant(*screen);
    }

    // Steps the members share.
    void ClearRuntimeClickActions();
    void ShowLoadingText();
    // What a screen's button does after its grant: clear, load the next ad, say so.
    void FinishScreenReward();

private:
    engine::Routine waitAds();

    Traits traits_;
};
