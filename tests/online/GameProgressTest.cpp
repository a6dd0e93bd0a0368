/*
 * Tests how the player's progress travels between the profile, its save file and the backend, with
 * a scripted client in the backend's place. A load fills the service's holder and the profile, the
 * changed profile is uploaded, and an acknowledged upload marks the save file as sent. Progress
 * without that mark goes out before the next load, or holds the load back if it cannot be sent.
 * Answers are queued per path, so a test scripts them in the order in which the requests for that
 * path will come.
 */
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ProgressWorld.h"
#include "engine/fields/JsonText.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"

namespace {

// Both paths are matched against the end of a request's URL, so the host in front of them does not
// matter.
constexpr const char* kLoadPath = "/checkAccessCode";
constexpr const char* kUploadPath = "/updateUserGameData";

// A load answer with this progress.
std::string LoadAnswer(int points, int level, int keys, int character, float progress,
                       int unlockSkinIndex) {
    // The answer nests the progress under userGameData and gamedata, while the requests carry it
    // under game_data.
    engine::Json gameData = {{"bramo_ingame_points", points},
                             {"bramo_current_level", level},
                             {"bramo_ingame_keys", keys},
                             {"bramo_character_unlocked", character},
                             {"bramo_character_progress", progress},
                             {"bramo_unlock_skin_index", unlockSkinIndex}};
    return engine::DumpCompact(
        engine::Json{{"success", true}, {"userGameData", {{"gamedata", gameData}}}});
}

// A body that does not parse fails the test and is printed as it was sent.
engine::Json BodyOf(const engine::HttpRequest& request) {
    engine::Json body;
    EXPECT_TRUE(engine::ParseJson(request.body, body).ok()) << request.body;
    return body;
}

class CloudProgress : public ::testing::Test {
protected:
    // Requests sent so far to `path`.
    [[nodiscard]] std::vector<engine::HttpRequest> Sent(std::string_view path) const {
        // Copies in sending order, so the first entry is the oldest request and back() the newest.
        // Requests made later do not appear in a list already taken.
        std::vector<engine::HttpRequest> sent;
        for (const engine::HttpRequest& request : client->requests()) {
            if (request.url.ends_with(path)) {
                sent.push_back(request);
            }
        }
        return sent;
    }
    // Three frames are enough for the load to be answered and for the upload that it sets off to
    // be answered too. With unsent progress they also cover the upload that goes ahead of the
    // load.
    void LoginAndLoad() {
        world.progress().LoadData();
        world.Step(3);
    }

    // Declared before the world, which is constructed from it.
    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    ProgressWorld world{client};
};

TEST_F(CloudProgress, ALoadFillsTheProfileEnablesPlayAndIsUploadedBackTheNextFrame) {
    world.Start();
    // The six values all differ, so two fields swapped on the way into the profile or back out
    // would show up.
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(42, 0, 2, 3, 0.5f, 7));
    client->ScriptAnswer(kUploadPath, 200, R"({"success":true})");
    LoginAndLoad();

    const engine::Json load = BodyOf(Sent(kLoadPath).at(0));
    EXPECT_EQ(load["uid"], "uid-1");
    EXPECT_EQ(load["code"], "CODE-1");
    EXPECT_EQ(load["game_name"], "bramo");
    EXPECT_EQ(load["ip_address"], "192.1.1.1");
    // This is the level before the answer came in; the load request already carries the current
    // progress.
    EXPECT_EQ(load["game_data"]["bramo_current_level"], 1);
    EXPECT_EQ(load["game_data"]["bramo_current_version"], 15);
    // The key is looked for in the last header, so a header appended after it would break this
    // check.
    EXPECT_EQ(Sent(kLoadPath)[0].headers.back().value, TestSettings().platform_api_key);

    EXPECT_EQ(world.profile().Coins(), 42);
    EXPECT_EQ(world.profile().Level(), 1) << "a level of 0 becomes 1";
    EXPECT_EQ(world.profile().KeyAmount(), 2);
    EXPECT_EQ(world.profile().CurrentSkin(), PlayerSkin::Chef);
    EXPECT_FLOAT_EQ(world.profile().SkinProgress(), 0.5f);
    EXPECT_EQ(world.profile().UnlockSkinIndex(), 0) << "a load leaves the unlock index alone";
    // The holder keeps what the backend sent, level 0 and unlock index 7, while the profile holds
    // 1 and 0. The upload below takes its level from the profile, so it sends 1.
    EXPECT_EQ(world.progress().currentUnlockSkinIndex, 7);
    EXPECT_EQ(world.progress().currentLevel, 0);
    EXPECT_EQ(world.panel.points, "42");
    EXPECT_TRUE(world.panel.playEnabled);

    // Exactly one upload is expected, so writing several loaded values into the profile must not
    // send one request for each.
    ASSERT_EQ(Sent(kUploadPath).size(), 1u);
    const engine::Json upload = BodyOf(Sent(kUploadPath)[0]);
    EXPECT_EQ(upload["email"], "runner@example.com");
    EXPECT_EQ(upload["uid"], "uid-1");
    EXPECT_EQ(upload["code"], "CODE-1");
    EXPECT_EQ(upload["game_data"]["bramo_ingame_points"], 42);
    EXPECT_EQ(upload["game_data"]["bramo_current_level"], 1);
    EXPECT_EQ(upload["game_data"]["bramo_ingame_keys"], 2);
    EXPECT_EQ(upload["game_data"]["bramo_character_unlocked"], 3);
    EXPECT_EQ(upload["game_data"]["bramo_exit"], 200);
    EXPECT_EQ(upload["game_data"]["bramo_level_unlocked"], 0);
    EXPECT_EQ(upload["game_data"]["bramo_current_version"], 15);
    EXPECT_FALSE(Profile::UnacknowledgedProgress()) << "the acknowledged upload marks the file";
}

// A load that fails leaves Play off, and the profile's defaults never reach the backend.
TEST(CloudProgressLoad, AFailedLoadKeepsPlayOffAndUploadsNothing) {
    struct Case {
        const char* name;
        engine::HttpResponse answer;
        const char* logged;
    };
    // The load can fail in three ways: no connection, a well-formed answer that reports no
    // success, and a status of 200 whose body is not JSON. The first and the last log the same
    // message.
    const Case cases[] = {
        {"no answer",
         {engine::HttpOutcome::ConnectionError, 0, "", "refused"},
         "Game data load failed"},
        {"unsuccessful",
         {engine::HttpOutcome::Success, 200, R"({"success":false})", ""},
         "Game data not found in the response."},
        {"not JSON", {engine::HttpOutcome::Success, 200, "<html>", ""}, "Game data load failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_shared<engine::ScriptedHttpClient>();
        // Each case gets its own client and world, so the request count below starts from zero.
        ProgressWorld failing(scripted);
        failing.Start();
        scripted->Script(kLoadPath, c.answer);
        const LogCapture log;
        failing.progress().LoadData();
        failing.Step(3);
        // After a good load a level change would be uploaded. Here it must not be, because the
        // profile was not filled from the backend and would overwrite the real progress.
        failing.profile().SetLevel(9);
        failing.Step(2);
        EXPECT_FALSE(failing.panel.playEnabled);
        EXPECT_EQ(scripted->requests().size(), 1u) << "only the load was sent";
        bool found = false;
        for (const std::string& line : log.Warnings()) {
            found = found || line.find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.logged;
    }
}

TEST_F(CloudProgress, AFailedUploadKeepsTheSaveFileAndTheNextSaveSendsItAgain) {
    world.Start();
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(0, 3, 0, 0, 0.0f, 0));
    client->ScriptAnswer(kUploadPath, 200, "{}");
    LoginAndLoad();
    // Level 3 came from the load, and the upload of level 4 is answered with 503. The save file
    // then holds the only copy of level 4, so ClearUploadedUserData must refuse to drop it.
    client->Script(kUploadPath, {engine::HttpOutcome::ProtocolError, 503, "busy", "503"});
    world.profile().SetLevel(4);
    world.Step(3);
    EXPECT_TRUE(Profile::UnacknowledgedProgress()) << "level 4 never reached the backend";
    EXPECT_FALSE(Profile::ClearUploadedUserData()) << "the login screen keeps the file";

    client->ScriptAnswer(kUploadPath, 200, "{}");
    // Changing only the coins is enough to repair this, because an upload carries the whole
    // progress: the retry holds level 4 together with the 5 points.
    world.profile().SetCoins(5);
    world.Step(3);
    const engine::Json retried = BodyOf(Sent(kUploadPath).back());
    EXPECT_EQ(retried["game_data"]["bramo_current_level"], 4);
    EXPECT_EQ(retried["game_data"]["bramo_ingame_points"], 5);
    EXPECT_FALSE(Profile::UnacknowledgedProgress());
    EXPECT_TRUE(Profile::ClearUploadedUserData());
}

// Uploads handed in while one is away wait behind it; the newest replaces older ones.
TEST_F(CloudProgress, UploadsWhileOneIsAwayAreCoalescedBehindIt) {
    world.Start();
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(0, 1, 0, 0, 0.0f, 0));
    client->ScriptAnswer(kUploadPath, 200, "{}");
    LoginAndLoad();
    // The load has already caused an upload of its own, so the new ones are counted from here.
    const std::size_t before = Sent(kUploadPath).size();
    // No frame runs inside the loop. The upload with 1 point leaves at once, the one with 2 waits
    // behind it, and the one with 3 takes the waiting place, so two requests go out, with 1 and 3
    // points. One of the queued answers is left over.
    for (int points = 1; points <= 3; ++points) {
        client->ScriptAnswer(kUploadPath, 200, "{}");
        world.progress().UploadInGameDataFunction("runner@example.com", "uid-1", "CODE-1", points,
                                                  0, 1, 0, 0.0f, 0);
    }
    world.StepUntilUploadsLanded();
    const std::vector<engine::HttpRequest> uploads = Sent(kUploadPath);
    ASSERT_EQ(uploads.size() - before, 2u) << "the second waited and was replaced";
    EXPECT_EQ(BodyOf(uploads[before])["game_data"]["bramo_ingame_points"], 1);
    EXPECT_EQ(BodyOf(uploads.back())["game_data"]["bramo_ingame_points"], 3);
}

TEST_F(CloudProgress, UnacknowledgedProgressIsUploadedAfterLoginBeforeTheLoad) {
    // The file is written before Start(), which reads it. It carries no mark of an acknowledged
    // upload, so it counts as unsent, and the owner matches the account that logs in.
    ASSERT_TRUE(engine::PersistentFolders::Data()
                    .Write(Profile::SAVE_NAME, R"({"coins":30,"level":9,"keyAmount":2})")
                    .ok());
    engine::Preferences::SetString("SavedProgressOwner", "uid-1");
    world.Start();
    EXPECT_EQ(world.progress().currentLevel, 9) << "the holder starts from the unsent progress";
    EXPECT_EQ(world.profile().Level(), 9);

    // The first upload answer serves the unsent progress and the second serves the upload that
    // follows the load.
    client->ScriptAnswer(kUploadPath, 200, "{}");
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(30, 9, 2, 0, 0.0f, 0));
    client->ScriptAnswer(kUploadPath, 200, "{}");
    LoginAndLoad();
    ASSERT_GE(client->requests().size(), 2u);
    EXPECT_TRUE(client->requests()[0].url.ends_with(kUploadPath));
    EXPECT_EQ(BodyOf(client->requests()[0])["game_data"]["bramo_current_level"], 9);
    EXPECT_TRUE(client->requests()[1].url.ends_with(kLoadPath));
    EXPECT_EQ(world.profile().Level(), 9);
    EXPECT_TRUE(world.panel.playEnabled);
}

TEST_F(CloudProgress, UnacknowledgedProgressThatStillFailsHoldsTheLoadBack) {
    ASSERT_TRUE(engine::PersistentFolders::Data().Write(Profile::SAVE_NAME, R"({"level":9})").ok());
    engine::Preferences::SetString("SavedProgressOwner", "uid-1");
    world.Start();
    // The upload ahead of the load is refused, so the load must not go out, Play stays off and the
    // file remains unsent.
    client->Script(kUploadPath, {engine::HttpOutcome::ConnectionError, 0, "", "refused"});
    LoginAndLoad();
    EXPECT_TRUE(Sent(kLoadPath).empty()) << "a load would overwrite what was never sent";
    EXPECT_FALSE(world.panel.playEnabled);
    EXPECT_TRUE(Profile::UnacknowledgedProgress());
}

TEST_F(CloudProgress, AnotherAccountsUnsentProgressIsNotSentToThisOne) {
    ASSERT_TRUE(engine::PersistentFolders::Data().Write(Profile::SAVE_NAME, R"({"level":9})").ok());
    // The owner differs from uid-1, so the saved level 9 is neither uploaded nor kept: the load
    // goes first and its level 2 wins.
    engine::Preferences::SetString("SavedProgressOwner", "uid-other");
    world.Start();
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(0, 2, 0, 0, 0.0f, 0));
    LoginAndLoad();
    ASSERT_FALSE(client->requests().empty());
    EXPECT_TRUE(client->requests()[0].url.ends_with(kLoadPath));
    EXPECT_EQ(world.profile().Level(), 2);
}

TEST_F(CloudProgress, DeleteDataZeroesTheHolderButKeepsTheUnlockIndex) {
    world.Start();
    // All of these values are non-zero, so each zero in the comparison below comes from
    // DeleteData, and the 5 shows that the unlock index was spared.
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(10, 4, 3, 2, 0.25f, 5));
    LoginAndLoad();
    world.progress().DeleteData();
    const CloudProgressHolder holder = world.progress().Holder();
    EXPECT_EQ(holder, (CloudProgressHolder{0, 0, PlayerSkin::Default, 0, 0.0f, 5}));
}

TEST_F(CloudProgress, QuittingSendsTheLastProgressAndWaitsForIt) {
    world.Start();
    client->ScriptAnswer(kLoadPath, 200, LoadAnswer(0, 1, 0, 0, 0.0f, 0));
    client->ScriptAnswer(kUploadPath, 200, "{}");
    LoginAndLoad();
    client->ScriptAnswer(kUploadPath, 200, "{}");
    world.profile().SetLevel(6);
    // No frame is stepped after Quit(), so the upload of level 6 must have been sent and its
    // answer taken in by the time it returns.
    world.screens.world().Quit();
    const engine::Json last = BodyOf(Sent(kUploadPath).back());
    EXPECT_EQ(last["game_data"]["bramo_current_level"], 6);
    EXPECT_TRUE(world.progress().uploads().idle());
    EXPECT_FALSE(Profile::UnacknowledgedProgress());
}

}  // namespace
