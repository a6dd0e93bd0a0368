#pragma once

#include <filesystem>
#include <string>

#include "engine/fields/Status.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "engine/platform/LocalAdService.h"

namespace engine {
class World;
}

// The ad service's game identifier, the ad unit names, and how the local ad service behaves.
// Read from "ads.json" in the settings folder, then from the environment, which wins:
// BRAMO_AD_GAME_ID, and BRAMO_AD_FAIL_LOADS=1 to make every load fail.
struct AdSettings {
    // The identifier the buttons start the service with: a GUID, lower-case.
    std::string game_id = "6f1d2c3b-8a4e-4f5a-9b7c-0d1e2f3a4b5c";
    bool test_mode = true;
    std::string android_unit_id = "Rewarded_Android";
    std::string ios_unit_id = "Rewarded_iOS";
    float load_seconds = 0.8f;
    bool fail_loads = false;
    float ad_seconds = 5.0f;
    float skip_after_seconds = 2.0f;

    [[nodiscard]] engine::LocalAdSettings local() const;

    template <class V>
    void Fields(V& v) {
        v("game_id", game_id);
        v("test_mode", test_mode);
        v("android_unit_id", android_unit_id);
        v("ios_unit_id", ios_unit_id);
        v("load_seconds", load_seconds);
        v("fail_loads", fail_loads);
        v("ad_seconds", ad_seconds);
        v("skip_after_seconds", skip_after_seconds);
    }
};

inline constexpr const char* kAdSettingsFile = "ads.json";

// Reads the settings of `settingsFolder` (a missing file is no error) and applies the
// environment over them. Fails on a file that is not a settings record.
engine::Status LoadAdSettings(
    const std::filesystem::path& settingsFolder, AdSettings& out,
    const engine::EnvironmentLookup& lookup = engine::ProcessEnvironment());

// The settings of `world` (of the current world without one): the defaults until the game
// reads them at its start.
[[nodiscard]] AdSettings& AdSettingsOf(engine::World& world);
[[nodiscard]] AdSettings& WorldAdSettings();
