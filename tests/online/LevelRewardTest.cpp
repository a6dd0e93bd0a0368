/*
 * Presses a level reward's claim button without and then with a user id: the first press must only
 * log a warning, the second must send one exact request to the scripted client.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ProgressWorld.h"
#include "engine/core/GameObject.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/ui/Graphic.h"
#include "game/online/LevelRewardManager.h"

namespace {

TEST(LevelReward, TheButtonSendsTheRewardBodyOnlyForAUser) {
    auto client = std::make_shared<engine::ScriptedHttpClient>();
    ProgressWorld world(client);
    engine::GameObject* object = engine::GameObject::Create("LevelReward");
    auto* button =
        engine::GameObject::Create("Claim", object->transform())->AddComponent<engine::Button>();
    auto* reward = object->AddComponent<LevelRewardManager>();
    // The test adds no click handler; that is left to the component, so it gets its button before
    // the first frame.
    reward->claimRewardButton = button;
    world.Step();

    const LogCapture log;
    button->onClick.Invoke();
    EXPECT_TRUE(client->requests().empty());
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_EQ(log.Warnings().back(), "UID is null. Unable to claim reward.");

    // The quotes in the id check that the body escapes them.
    reward->uid = "uid-\"7\"";
    client->ScriptAnswer("/addReward", 200, R"({"success":true})");
    button->onClick.Invoke();
    world.Step();
    ASSERT_EQ(client->requests().size(), 1u);
    const engine::HttpRequest& sent = client->requests()[0];
    EXPECT_EQ(sent.url, "https://backend.example.com/addReward");
    // Compared as text, so field order and spacing count too.
    EXPECT_EQ(sent.body, R"({"uid":"uid-\"7\"","qor_gold_claimed":1,"ip_address":"192.168.0.1",)"
                         R"("sub_event":"GAME","type":"LEVEL_COMPLETE","game_name":"kesh_torvo",)"
                         R"("comment":"Points earned on level complete"})");
    // Relies on the key's header being the last one.
    EXPECT_EQ(sent.headers.back().value, TestSettings().login_module_api_key);
}

}  // namespace
