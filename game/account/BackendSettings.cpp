#include "game/account/BackendSettings.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/fields/JsonFields.h"

namespace account {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64u * 1024u;

void Override(const engine::EnvironmentLookup& lookup, const char* name, std::string& field) {
    if (const char* value = lookup(name); value != nullptr && *value != '\0') {
        field = value;
    }
}

}  // namespace

engine::Status LoadBackendSettings(const std::filesystem::path& settingsFolder,
                                   BackendSettings& out, const engine::EnvironmentLookup& lookup) {
    const std::filesystem::path file = settingsFolder / kBackendSettingsFile;
    std::error_code error;
    if (!settingsFolder.empty() && std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            return engine::Status::Error("cannot read " + file.string());
        }
        engine::JsonLimits limits;
        limits.maxBytes = kMaxSettingsBytes;
        if (engine::Status read = engine::FromJson(text, out, limits); !read.ok()) {
            return engine::Status::Error(file.string() + ": " + read.message());
        }
    }
    Override(lookup, "BRAMO_BACKEND_URL", out.base_url);
    Override(lookup, "BRAMO_PLATFORM_API_KEY", out.platform_api_key);
    Override(lookup, "BRAMO_PREMIUM_API_KEY", out.premium_api_key);
    Override(lookup, "BRAMO_LOGIN_MODULE_API_KEY", out.login_module_api_key);
    Override(lookup, "BRAMO_SCREEN_API_KEY", out.screen_api_key);
    Override(lookup, "BRAMO_WEB_SITE_URL", out.web_site_url);
    Override(lookup, "BRAMO_STORE_URL", out.store_url);
    while (out.base_url.ends_with('/')) {
        out.base_url.pop_back();
    }
    return engine::Status::Ok();
}

}  // namespace account
