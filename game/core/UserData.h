#pragma once

#include <string>
#include <vector>

#include "game/core/PlayerSkin.h"

// The player's progress and economy: the record that "user.dat" holds as JSON, its keys in
// the order of the fields below.
struct UserData {
    // The player bought or claimed removal of ads.
    bool noAds = false;
    // True until the app has quit once.
    bool firstOpen = true;
    // The rating prompt has been shown.
    bool rateShowed = false;
    // Gem balance.
    int coins = 0;
    // Saved level number, from 1.
    int level = 1;
    // Skin in use.
    PlayerSkin currentSkin = PlayerSkin::Default;
    // Unlocked skins; Default is not among them.
    std::vector<PlayerSkin> ownedSkins;
    // Progress toward the next skin unlock.
    float skinProgress = 0.0f;
    // Position in the unlock order of the skin in progress.
    int unlockSkinIndex = 0;
    // Keys held for the chest room.
    int keyAmount = 0;

    template <class V>
    void Fields(V& v) {
        v("noAds", noAds);
        v("firstOpen", firstOpen);
        v("rateShowed", rateShowed);
        v("coins", coins);
        v("level", level);
        v("currentSkin", currentSkin);
        v("ownedSkins", ownedSkins);
        v("skinProgress", skinProgress);
        v("unlockSkinIndex", unlockSkinIndex);
        v("keyAmount", keyAmount);
    }
};

// Largest skin progress kept: play never gets past one full bar and one step.
inline constexpr float kMaxSkinProgress = 2.0f;

// Brings a record read from outside into the range the game works in: level at least 1,
// coins, keys and the unlock index at least 0, skin progress a number from 0 to
// kMaxSkinProgress, the current skin one the game has (else Default) and owned skins only
// real, non-default ones. Returns the names of the fields it changed.
std::vector<std::string> BringIntoRange(UserData& data);
