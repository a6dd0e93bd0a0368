/*
 * These tests load the backend settings from a file in a temporary folder and from a substitute
 * environment, and check which source wins and what happens when the file is absent or broken. The
 * lookup built by Environment stands in for the process environment, so nothing set on the machine
 * can change a result.
 */
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "game/account/BackendSettings.h"

namespace {

engine::EnvironmentLookup Environment(const std::map<std::string, std::string>& values) {
    // The map is captured by value because the lookup outlives the temporary passed in. The
    // returned pointers point into that copy and are valid only as long as the lookup is.
    return [values](const char* name) -> const char* {
        const auto found = values.find(name);
        return found != values.end() ? found->second.c_str() : nullptr;
    };
}

TEST(BackendSettings, TheFileIsReadAndTheEnvironmentWins) {
    TempFolder folder("bramo-settings");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder.path() / account::kBackendSettingsFile)
        << R"({"base_url":"https://file.example.com/","platform_api_key":"from-file",)"
        << R"("store_url":"https://store.example.com","unknown":1})";
    account::BackendSettings settings;
    ASSERT_TRUE(account::LoadBackendSettings(folder.path(), settings,
                                             Environment({{"BRAMO_PLATFORM_API_KEY", "from-env"},
                                                          {"BRAMO_SCREEN_API_KEY", ""}}))
                    .ok());
    // The trailing slash in the file is dropped, and the unknown key did not make loading fail.
    EXPECT_EQ(settings.base_url, "https://file.example.com");
    EXPECT_EQ(settings.platform_api_key, "from-env");
    EXPECT_EQ(settings.store_url, "https://store.example.com");
    EXPECT_TRUE(settings.screen_api_key.empty());
}

TEST(BackendSettings, NoFileLeavesTheBaseUrlEmptyAndABrokenFileIsReported) {
    TempFolder folder("bramo-settings");
    account::BackendSettings settings;
    // A missing file is not an error.
    ASSERT_TRUE(account::LoadBackendSettings(folder.path(), settings, Environment({})).ok());
    EXPECT_TRUE(settings.base_url.empty());
    std::ofstream(folder.path() / account::kBackendSettingsFile) << "{not json";
    const engine::Status broken =
        account::LoadBackendSettings(folder.path(), settings, Environment({}));
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.message().find(account::kBackendSettingsFile), std::string::npos);
}

}  // namespace
