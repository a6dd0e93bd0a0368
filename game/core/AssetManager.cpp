/*
 * Turns saved progress into resources: a level number or a skin becomes a resource path, and the
 * profile's ownership record decides which skin is offered. WrapIndex keeps both level numbers and
 * unlock-order indexes in range. No state is kept here; the Profile instance is read at each call,
 * so a newly owned skin or a changed level counts from the next call on.
 */
#include "game/core/AssetManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/Profile.h"

namespace {

// The remainder of `value` by `divisor` in [0, divisor), also for negative values. Wide
// enough that any int, and one below it, wraps without overflowing.
int WrapIndex(std::int64_t value, int divisor) {
    // The remainder takes the sign of `value`, so -1 by 6 gives -1 and is lifted to 5. `divisor`
    // must be positive.
    const auto remainder = static_cast<int>(value % divisor);
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace

std::string_view AssetManager::SkinName(PlayerSkin playerSkin) {
    switch (playerSkin) {
        case PlayerSkin::Default:
            return "Default";
        case PlayerSkin::Boxer:
            return "Boxer";
        case PlayerSkin::Thief:
            return "Thief";
        case PlayerSkin::Chef:
            return "Chef";
        case PlayerSkin::Cyclist:
            return "Cyclist";
        case PlayerSkin::Mime:
            return "Mime";
        case PlayerSkin::Janitor:
            return "Janitor";
    }
    return {};
}

std::string AssetManager::LevelPath(int level) {
    // Widened before the subtraction so that the lowest int cannot overflow. Level 0 gives -1,
    // wraps to 59 and plays Level60.
    return "Levels/Level" + std::to_string(WrapIndex(std::int64_t{level} - 1, levelCount) + 1);
}

SkinModel* AssetManager::GetSkinModel(PlayerSkin playerSkin) const {
    const std::string_view name = SkinName(playerSkin);
    // Otherwise a value outside the enumeration would look up a resource called just "Model".
    if (name.empty()) {
        return nullptr;
    }
    return engine::Resources::Load<SkinModel>(std::string(name) + "Model");
}

PlayerSkin AssetManager::SkinInProgress(int index) const {
    const Profile& profile = *Profile::Instance();
    const int count = static_cast<int>(UNLOCK_SKIN_LIST.size());
    const PlayerSkin skin = UNLOCK_SKIN_LIST[static_cast<std::size_t>(WrapIndex(index, count))];
    if (!profile.OwnedSkin(skin)) {
        return skin;
    }
    // This search starts at the front of the list, not at `index`.
    for (const PlayerSkin candidate : UNLOCK_SKIN_LIST) {
        if (!profile.OwnedSkin(candidate)) {
            return candidate;
        }
    }
    return PlayerSkin::Default;
}

PlayerSkin AssetManager::RandomRewardSkin() const {
    const Profile& profile = *Profile::Instance();
    std::vector<PlayerSkin> notOwned;
    for (const PlayerSkin skin : UNLOCK_SKIN_LIST) {
        if (!profile.OwnedSkin(skin)) {
            notOwned.push_back(skin);
        }
    }
    if (notOwned.empty()) {
        return PlayerSkin::Default;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(notOwned.size()));
    return notOwned[static_cast<std::size_t>(pick)];
}

engine::GameObject* AssetManager::GetLevel() const {
    return engine::Resources::Load(LevelPath(Profile::Instance()->data.level));
}

engine::GameObject* AssetManager::GetPlayableLevel() const {
    const int saved = Profile::Instance()->data.level;
    const std::string path = LevelPath(saved);
    if (engine::Resources::Exists(path)) {
        return engine::Resources::Load(path);
    }
    int authored = 0;
    while (authored < levelCount && engine::Resources::Exists(LevelPath(authored + 1))) {
        ++authored;
    }
    // Also keeps a zero divisor away from WrapIndex below.
    if (authored == 0) {
        engine::log::Warning("Level {} has no level file '{}' and no authored level exists", saved,
                             path);
        return nullptr;
    }
    // Wraps the saved number itself, not the one in `path`: with 7 authored levels, saved level 70
    // gives 69 mod 7 = 6 and plays Level7.
    const std::string instead = LevelPath(WrapIndex(saved - 1, authored) + 1);
    engine::log::Warning("Level {} has no level file '{}'; '{}' is played instead", saved, path,
                         instead);
    return engine::Resources::Load(instead);
}
