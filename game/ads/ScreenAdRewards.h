#pragma once

#include <string>

#include "game/ads/RewardedAdButton.h"

// The rewarded-ad buttons of the result screen, the chest room and the skin reward: each
// grants its reward through the open screen it sits on, and asks for the next ad after it.
// Their fields are the same but for the name of the unit field.

// The skin in progress, on the skin-reward screen.
class ClaimSkinAdReward : public RewardedAdButton {
public:
    ClaimSkinAdReward() : RewardedAdButton({}) {}
    std::string _adClaimSkinUnitId;

    template <class V>
    void Fields(V& v) {
        ScreenButtonFields(v, "_adClaimSkinUnitId", _adClaimSkinUnitId);
    }

protected:
    std::string& unit() override { return _adClaimSkinUnitId; }
    void CompleteReward() override;
};

// Five times the run's coins, on the result screen.
class GemAdReward : public RewardedAdButton {
public:
    GemAdReward() : RewardedAdButton({}) {}
    std::string _adGemUnitId;

    template <class V>
    void Fields(V& v) {
        ScreenButtonFields(v, "_adGemUnitId", _adGemUnitId);
    }

protected:
    std::string& unit() override { return _adGemUnitId; }
    void CompleteReward() override;
};

// Three keys, in the chest room.
class KeysAdReward : public RewardedAdButton {
public:
    KeysAdReward() : RewardedAdButton({}) {}
    std::string _adClaimKeysUnitId;

    template <class V>
    void Fields(V& v) {
        ScreenButtonFields(v, "_adClaimKeysUnitId", _adClaimKeysUnitId);
    }

protected:
    std::string& unit() override { return _adClaimKeysUnitId; }
    void CompleteReward() override;
};

// Skipping the level, on the result screen. It asks for its next ad only after a reward.
class SkipAdsReward : public RewardedAdButton {
public:
    SkipAdsReward() : RewardedAdButton({.startsService = true, .loadsAfterShow = false}) {}
    std::string _adSkipUnitId;

    template <class V>
    void Fields(V& v) {
        ScreenButtonFields(v, "_adSkipUnitId", _adSkipUnitId);
    }

protected:
    std::string& unit() override { return _adSkipUnitId; }
    void CompleteReward() override;
};
