/*
 * Repairs a record field by field, in place, and collects the name of each field it had to alter.
 * A record already in range comes back untouched with an empty list, while coins of -5 become 0
 * and add "coins".
 */
#include "game/core/UserData.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsKnownSkin(PlayerSkin skin) {
    // A skin valued above Janitor counts as unknown, so adding one there means raising this bound.
    return skin >= PlayerSkin::Default && skin <= PlayerSkin::Janitor;
}

}  // namespace

std::vector<std::string> BringIntoRange(UserData& data) {
    std::vector<std::string> changed;
    const auto atLeast = [&](const char* name, int& value, int lowest) {
        if (value < lowest) {
            value = lowest;
            changed.emplace_back(name);
        }
    };
    atLeast("coins", data.coins, 0);
    atLeast("level", data.level, 1);
    if (!IsKnownSkin(data.currentSkin)) {
        data.currentSkin = PlayerSkin::Default;
        changed.emplace_back("currentSkin");
    }
    if (std::erase_if(data.ownedSkins, [](PlayerSkin skin) {
            return !IsKnownSkin(skin) || skin == PlayerSkin::Default;
        }) > 0) {
        changed.emplace_back("ownedSkins");
    }
    const float progress = data.skinProgress;
    // NaN is handled first because clamping would let it through; 2.5 becomes 2.0.
    data.skinProgress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, kMaxSkinProgress);
    if (data.skinProgress != progress || std::isnan(progress)) {
        changed.emplace_back("skinProgress");
    }
    atLeast("unlockSkinIndex", data.unlockSkinIndex, 0);
    atLeast("keyAmount", data.keyAmount, 0);
    return changed;
}
