#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "LoginDevice.h"
#include "LoopbackBackend.h"
#include "ProgressWorld.h"
#include "engine/fields/JsonText.h"
#include "engine/input/ScriptedInput.h"
#include "game/loop/GameContent.h"
#include "game/loop/Gameplay.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/screens/ScreenContent.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Steps until `done` holds, resting a millisecond between frames so the backend's threads
// can answer. False when it never held.
template <class F>
bool StepUntil(ProgressWorld& world, F done, int maxFrames = 5'000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// What the backend holds for `user`, as a progress load reads it.
engine::Json StoredProgress(LoopbackBackend& backend, const LoopbackBackend::User& user) {
    const std::string body = fmt::format(
        R"({{"uid":"{}","code":"{}","game_name":"bramo","game_data":{{}}}})", user.uid, user.code);
    const engine::HttpResponse answer = backend.Await(
        backend.backend->PostJson("/checkAccessCode", body, account::ApiKey::Platform));
    engine::Json json;
    EXPECT_TRUE(engine::ParseJson(answer.body, json).ok()) << answer.body;
    return json["userGameData"]["gamedata"];
}

// A won level reaches the backend and comes back after a logout and a login on another
// device.
TEST(CloudProgressScenario, AWonLevelFollowsThePlayerToAFreshDevice) {
    LoopbackBackend backend;
    const LoopbackBackend::User user = backend.Register("runner@example.com");
    const PlayerIdentity identity{"runner@example.com", user.uid, user.code};
    {
        ProgressWorld device(backend.client, backend.backend->settings());
        device.panel.identity = identity;
        device.Start().LoadData();
        ASSERT_TRUE(StepUntil(device, [&] { return device.panel.playEnabled; }));
        const int level = device.profile().Level();
        device.screens.Load("Gameplay");
        device.screens.StartRun();
        Gameplay::Instance()->Win();
        ASSERT_TRUE(StepUntil(device, [&] {
            return device.progress().uploads().idle() &&
                   StoredProgress(backend, user)["bramo_current_level"] == level + 1;
        }));
        const engine::Json stored = StoredProgress(backend, user);
        EXPECT_EQ(stored["bramo_exit"], 200);
        EXPECT_FALSE(Profile::UnacknowledgedProgress()) << "the upload was acknowledged";
        // Logging out zeroes the holder and ends the service.
        device.progress().DeleteData();
        EXPECT_EQ(device.progress().Holder().level, 0);
    }
    ProgressWorld fresh(backend.client, backend.backend->settings());
    fresh.panel.identity = identity;
    fresh.Start().LoadData();
    ASSERT_TRUE(StepUntil(fresh, [&] { return fresh.panel.playEnabled; }));
    EXPECT_EQ(fresh.profile().Level(), 2);
}

// The whole way through the screens: log in, land on the menu, play and win, log out, and
// find the level again after logging in on a device with a fresh data folder.
class CloudProgressThroughTheScreens : public ::testing::Test {
protected:
    CloudProgressThroughTheScreens() {
        static const bool registered = [] {
            RegisterGameContent();
            RegisterScreenContent();
            return true;
        }();
        static_cast<void>(registered);
    }

    // Logs in on `device` and waits for the menu to have loaded the player's progress.
    static void LogIn(LoginDevice& device, const LoopbackBackend::User& user) {
        device.Launch();
        device.login().emailInputField->SetText("runner@example.com");
        device.login().codeInputField->SetText(user.code);
        device.login().Login();
        ASSERT_TRUE(device.StepUntil([&] { return device.SceneName() == "MainMenu"; }));
        ASSERT_TRUE(device.StepUntil([&] {
            const FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
            return home != nullptr && home->playButton->interactable();
        })) << "Play waits for the progress";
    }

    LoopbackBackend backend;
    LoopbackBackend::User user = backend.Register("runner@example.com");
};

TEST_F(CloudProgressThroughTheScreens, AWonLevelComesBackAfterLoggingInOnAFreshDevice) {
    int won = 0;
    {
        LoginDevice device(backend.client, backend.backend->settings());
        {
            LogCapture log;
            LogIn(device, user);
            EXPECT_THAT(log.Warnings(), Not(Contains(HasSubstr("out of range"))))
                << "a new account's progress is in range";
        }
        ASSERT_NE(GameProgress::Instance(), nullptr);
        won = Profile::Instance()->Level();
        FirebaseRewardSystem::instance()->Play();
        ASSERT_TRUE(device.StepUntil([&] { return Gameplay::Instance() != nullptr; }));
        device.input->TapKey(engine::Key::Right);
        device.Step(2);
        Gameplay::Instance()->Win();
        ASSERT_TRUE(device.StepUntil([&] {
            return GameProgress::Instance()->uploads().idle() &&
                   StoredProgress(backend, user)["bramo_current_level"] == won + 1;
        }));
        EXPECT_EQ(StoredProgress(backend, user)["bramo_exit"], 200);

        device.world->LoadScene("MainMenu");
        ASSERT_TRUE(device.StepUntil([&] {
            const FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
            return home != nullptr && home->profileLoaded;
        }));
        FirebaseRewardSystem::instance()->LogoutToApplication();
        ASSERT_TRUE(device.StepUntil([&] { return device.SceneName() == "FirebaseLogin"; }));
        EXPECT_EQ(GameProgress::Instance(), nullptr) << "the logout ended the cloud progress";
    }
    LoginDevice fresh(backend.client, backend.backend->settings());
    LogIn(fresh, user);
    EXPECT_EQ(Profile::Instance()->Level(), won + 1);
}

}  // namespace
