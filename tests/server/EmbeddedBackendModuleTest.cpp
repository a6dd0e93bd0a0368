// The reference backend as the game runs it: loaded from libbramo-backend.so through its C
// entry points, with the keys and files the game gives it.

#include <fstream>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "EmbeddedBackend.h"
#include "LoopbackBackend.h"
#include "TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The constructor itself must throw, since FAIL() is reached only when the load succeeds. Catching
// std::runtime_error alone pins the type as well: any other exception would leave the test body
// and fail it. The full path must be in the message, not just the file name.
TEST(EmbeddedBackendModule, MissingModuleIsAnErrorNamingTheFile) {
    TempFolder folder{"bramo-module"};
    const std::filesystem::path missing = folder.path() / "libbramo-backend.so";
    try {
        const BackendModule module(missing);
        FAIL() << "a missing module loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("backend module"));
        EXPECT_THAT(error.what(), HasSubstr(missing.string()));
    }
}

TEST(EmbeddedBackendModule, ServesTheGivenKeysOnLoopbackAndTellsEachMail) {
    // Declared before the backend it starts, so it is destroyed after it; the backend's code comes
    // from this module.
    const BackendModule module(BRAMO_BACKEND_MODULE);
    TempFolder folder{"bramo-module"};
    EmbeddedBackendOptions options;
    options.database = folder.path() / "bramo.db";
    options.outbox = folder.path() / "outbox";
    options.keys = {kTestKeys.platform, kTestKeys.premium, kTestKeys.loginModule, kTestKeys.screen};
    options.threads = 2;

    // The listener captures both by reference and may run on a server thread. They are declared
    // before the backend so that they outlive it.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> told;
    const std::unique_ptr<EmbeddedBackend> backend = module.Start(options);
    ASSERT_GT(backend->port(), 0);
    backend->SetMailListener([&](const std::string& to, const std::string& body) {
        const std::lock_guard lock(mutex);
        told.emplace_back(to, body);
    });

    httplib::Client client("127.0.0.1", backend->port());
    const std::string body = R"({"email":"new@example.com"})";
    // A platform key does not open this endpoint; the same body with the screen key does. The
    // listener is already set, so a mail caused by the refused request would be recorded too.
    const httplib::Result refused = client.Post(
        "/emailVerifier", {{"Authorization", kTestKeys.platform}}, body, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->status, 200);
    const httplib::Result sent = client.Post(
        "/emailVerifier", {{"Authorization", kTestKeys.screen}}, body, "application/json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);

    // The mail is written before the request is answered.
    const std::lock_guard lock(mutex);
    // Exactly one entry also proves that the refused request mailed nothing, and it guards the
    // indexing below.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "new@example.com");
    EXPECT_TRUE(std::regex_search(told[0].second, std::regex(" is [0-9]{6}")));
    EXPECT_TRUE(std::filesystem::exists(options.database));
    EXPECT_FALSE(std::filesystem::is_empty(options.outbox));
}

TEST(EmbeddedBackendModule, StartFailureIsAnError) {
    const BackendModule module(BRAMO_BACKEND_MODULE);
    TempFolder folder{"bramo-module"};
    EmbeddedBackendOptions options;
    // A database in a folder that is a file cannot open.
    const std::filesystem::path file = folder.path() / "file";
    std::ofstream(file) << "x";
    // The parent of this path is a regular file, so no folder can be made there and no database
    // opened.
    options.database = file / "bramo.db";
    options.outbox = folder.path() / "outbox";
    EXPECT_THROW((void)module.Start(options), std::runtime_error);
}

TEST(EmbeddedBackendModule, RandomHexIsFreshLowerCaseHexadecimal) {
    const BackendModule module(BRAMO_BACKEND_MODULE);
    // Sixteen bytes make 32 digits, two per byte. regex_match must cover the whole string, so a
    // prefix or an upper-case digit fails.
    const std::string first = module.RandomHex(16);
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}")));
    EXPECT_NE(first, module.RandomHex(16));
}

}  // namespace
