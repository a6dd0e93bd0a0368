#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "LoopbackBackend.h"
#include "ProgressWorld.h"
#include "engine/fields/JsonText.h"
#include "game/loop/Gameplay.h"

namespace {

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

}  // namespace
