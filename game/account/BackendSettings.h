#pragma once

#include <filesystem>
#include <string>

#include "engine/fields/Status.h"
#include "engine/platform/DataDirectoryPaths.h"

namespace account {

// Where the backend lives and the keys it expects. Read from "backend.json" in the settings
// folder, then from the environment, which wins:
//   BRAMO_BACKEND_URL, BRAMO_PLATFORM_API_KEY, BRAMO_PREMIUM_API_KEY,
//   BRAMO_LOGIN_MODULE_API_KEY, BRAMO_SCREEN_API_KEY, BRAMO_WEB_SITE_URL, BRAMO_STORE_URL.
// With no base URL the game runs the reference backend itself (see EmbeddedBackend).
struct BackendSettings {
    // Absolute address without a trailing slash; every endpoint path is appended to it.
    std::string base_url;
    std::string platform_api_key;
    std::string premium_api_key;
    std::string login_module_api_key;
    std::string screen_api_key;
    std::string web_site_url;
    std::string store_url;

    template <class V>
    void Fields(V& v) {
        v("base_url", base_url);
        v("platform_api_key", platform_api_key);
        v("premium_api_key", premium_api_key);
        v("login_module_api_key", login_module_api_key);
        v("screen_api_key", screen_api_key);
        v("web_site_url", web_site_url);
        v("store_url", store_url);
    }
};

inline constexpr const char* kBackendSettingsFile = "backend.json";

// Reads the settings file of `settingsFolder` (a missing file is no error) and applies the
// environment over it. Fails on a file that is not a settings record.
engine::Status LoadBackendSettings(
    const std::filesystem::path& settingsFolder, BackendSettings& out,
    const engine::EnvironmentLookup& lookup = engine::ProcessEnvironment());

}  // namespace account
