#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Singleton.h"
#include "game/core/SkinModel.h"

// Skins and authored levels: the model of a skin, the skin the player works toward or may
// win next, and the level template of the saved level number. Models load from the
// resource named after the skin followed by "Model", levels from "Levels/Level" and a number.
class AssetManager : public Singleton<AssetManager> {
public:
    // The order in which skins are offered; Default is not in it.
    static constexpr std::array<PlayerSkin, 6> UNLOCK_SKIN_LIST = {
        PlayerSkin::Boxer,   PlayerSkin::Thief, PlayerSkin::Mime,
        PlayerSkin::Cyclist, PlayerSkin::Chef,  PlayerSkin::Janitor,
    };
    // The number of authored levels.
    static constexpr int levelCount = 60;

    // The skin's enumeration name ("Boxer"); empty for a value outside the enumeration.
    [[nodiscard]] static std::string_view SkinName(PlayerSkin playerSkin);
    // "Levels/Level" followed by the authored level that saved level `level` plays:
    // ((level - 1) mod 60) + 1, so 61 plays Level1 again. Levels below 1 wrap the same way.
    [[nodiscard]] static std::string LevelPath(int level);

    // The model template of the skin (its SkinModel), or null when there is none; callers
    // instantiate it.
    [[nodiscard]] SkinModel* GetSkinModel(PlayerSkin playerSkin) const;
    // The skin at `index` of the unlock order (wrapping; a negative index counts back from
    // the end) when the profile does not own it, else the first unowned skin of that order,
    // else Default.
    [[nodiscard]] PlayerSkin SkinInProgress(int index) const;
    // A skin of the unlock order that the profile does not own, drawn uniformly; Default
    // when it owns them all.
    [[nodiscard]] PlayerSkin RandomRewardSkin() const;
    // The level template of the profile's saved level, or null (logged) when it is missing.
    [[nodiscard]] engine::GameObject* GetLevel() const;
    // The level template of the profile's saved level; when it has no file, one warning and
    // the authored levels that exist (Level1, Level2, ... up to the first gap) taken in turn:
    // with two of them, saved level 3 plays Level1 and 4 plays Level2. Null when not even
    // Level1 exists.
    [[nodiscard]] engine::GameObject* GetPlayableLevel() const;
};
