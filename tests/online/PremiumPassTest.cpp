/*
 * Scripts two equal premium answers, opens the home panel, plays into a run and then leaves it
 * with Escape. The premium component must stay the same object during the run, and be a new one
 * once the main menu has loaded. Counting requests by path shows that the first answer serves the
 * whole run and that the new component asks again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HomeAnswers.h"
#include "HomePanelWorld.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/net/Url.h"
#include "game/online/premiumScript.h"

namespace premium_pass_test {

namespace answers = home_answers;

TEST(PremiumPass, OutlivesTheRunAndIsCheckedAgainWhenTheGamesHomeCloses) {
    auto client = std::make_shared<engine::ScriptedHttpClient>();
    // 86,400 seconds are one day after the world's noon.
    const std::int64_t tomorrow = HomePanelWorld::kNoon.count() + 86'400;
    client->ScriptAnswer("/getUserPremium", 200, answers::Pass(true, tomorrow));
    client->ScriptAnswer("/getUserPremium", 200, answers::Pass(true, tomorrow));
    HomePanelWorld world(client, ScriptedHomeSettings());
    world.LogIn(answers::kUid, "CODE-123", false);
    world.Open();
    world.Step(2);
    const premiumScript* first = premiumScript::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isAdDisable);
    // Compares the parsed path, so the other requests the menu sends are not counted and a query
    // would not matter.
    const auto checks = [&] {
        std::size_t count = 0;
        for (const engine::HttpRequest& request : client->requests()) {
            count += engine::ParseUrl(request.url)->path == "/getUserPremium" ? 1u : 0u;
        }
        return count;
    };

    world.home().Play();
    world.Step(3);
    ASSERT_EQ(world.screens.Scenes(), (std::vector<std::string>{"Gameplay", "Home"}));
    EXPECT_EQ(premiumScript::instance(), first) << "the pass lives on over the run";
    EXPECT_TRUE(premiumScript::instance()->isAdDisable);
    EXPECT_EQ(checks(), 1u);

    world.screens.input().TapKey(engine::Key::Escape);
    world.Step(3);
    ASSERT_EQ(world.screens.Scenes(), std::vector<std::string>{"MainMenu"});
    ASSERT_NE(premiumScript::instance(), nullptr);
    EXPECT_NE(premiumScript::instance(), first);
    EXPECT_EQ(checks(), 2u) << "the menu checks the pass again";
}

}  // namespace premium_pass_test
