/*
 * Fills the backend settings in layers, file first and environment second, then tidies the base
 * URL.
 */
#include "game/account/BackendSettings.h"

#include "game/account/SettingsFile.h"

namespace account {

engine::Status LoadBackendSettings(const std::filesystem::path& settingsFolder,
                                   BackendSettings& out, const engine::EnvironmentLookup& lookup) {
    // An empty folder skips the file and keeps what the caller put in the record.
    if (!settingsFolder.empty()) {
        if (engine::Status read = ReadSettingsFile(settingsFolder / kBackendSettingsFile, out);
            !read.ok()) {
            // A failed read returns before the environment is applied.
            return read;
        }
    }
    OverrideFromEnvironment(lookup, "BRAMO_BACKEND_URL", out.base_url);
    OverrideFromEnvironment(lookup, "BRAMO_PLATFORM_API_KEY", out.platform_api_key);
    OverrideFromEnvironment(lookup, "BRAMO_PREMIUM_API_KEY", out.premium_api_key);
    OverrideFromEnvironment(lookup, "BRAMO_LOGIN_MODULE_API_KEY", out.login_module_api_key);
    OverrideFromEnvironment(lookup, "BRAMO_SCREEN_API_KEY", out.screen_api_key);
    OverrideFromEnvironment(lookup, "BRAMO_WEB_SITE_URL", out.web_site_url);
    OverrideFromEnvironment(lookup, "BRAMO_STORE_URL", out.store_url);
    // Runs after both sources, so it covers either. It removes repeated slashes too, since
    // endpoint paths bring their own.
    while (out.base_url.ends_with('/')) {
        out.base_url.pop_back();
    }
    return engine::Status::Ok();
}

}  // namespace account
