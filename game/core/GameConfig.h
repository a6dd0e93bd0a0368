#pragma once

#include "game/core/Singleton.h"

// Advertising timing settings. Nothing reads them: the game shows no interstitial ads.
class GameConfig : public Singleton<GameConfig> {
public:
    // Seconds; set by content, no default of its own.
    float InterstitialTime = 0.0f;
    int InterstitialIntervalTime = 45;

    template <class V>
    void Fields(V& v) {
        v("InterstitialTime", InterstitialTime);
        v("InterstitialIntervalTime", InterstitialIntervalTime);
    }
};
