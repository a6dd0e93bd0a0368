/*
 * Keeps one ad settings record in each world's statics, fills it from the settings file and the
 * environment, and copies out the values the local ad service needs.
 */
#include "game/ads/AdSettings.h"

#include <string_view>

#include "engine/core/World.h"
#include "game/account/SettingsFile.h"

engine::LocalAdSettings AdSettings::local() const {
    engine::LocalAdSettings settings;
    settings.loadSeconds = load_seconds;
    settings.failLoads = fail_loads;
    settings.adSeconds = ad_seconds;
    settings.skipAfterSeconds = skip_after_seconds;
    return settings;
}

engine::Status LoadAdSettings(const std::filesystem::path& settingsFolder, AdSettings& out,
                              const engine::EnvironmentLookup& lookup) {
    if (!settingsFolder.empty()) {
        // A bad file ends the load here, before the environment is looked at.
        if (engine::Status read = account::ReadSettingsFile(settingsFolder / kAdSettingsFile, out);
            !read.ok()) {
            return read;
        }
    }
    account::OverrideFromEnvironment(lookup, "BRAMO_AD_GAME_ID", out.game_id);
    if (const char* fail = lookup("BRAMO_AD_FAIL_LOADS"); fail != nullptr && *fail != '\0') {
        // Text other than exactly "0" turns failing on, so "false" does too, while "0" overrules a
        // file that had switched it on.
        out.fail_loads = std::string_view(fail) != "0";
    }
    return engine::Status::Ok();
}

AdSettings& AdSettingsOf(engine::World& world) {
    return world.Statics<AdSettings>();
}

AdSettings& WorldAdSettings() {
    return AdSettingsOf(engine::World::Require());
}
