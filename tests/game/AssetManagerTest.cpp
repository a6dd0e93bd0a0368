/*
 * Checks how saved progress is turned into assets: which skin is being unlocked or given as a
 * reward, which level template is loaded, and which model belongs to a skin. The tests write owned
 * skins and the level number straight into the profile's data and then ask the AssetManager, which
 * reads them from there. Small templates registered under resource paths stand in for asset files.
 * Registrations and the asset root outlive a single world, so they have to be put back after use.
 */
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/AssetManager.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Profile.h"
#include "game/core/SkinModel.h"

namespace asset_manager_test {

using ::testing::SizeIs;

using Skins = std::vector<PlayerSkin>;

// Listed in unlock order, which the index cases below rely on: Boxer is 0, Thief 1, Mime 2,
// Cyclist 3, Chef 4 and Janitor 5.
const Skins kAllSix = {PlayerSkin::Boxer,   PlayerSkin::Thief, PlayerSkin::Mime,
                       PlayerSkin::Cyclist, PlayerSkin::Chef,  PlayerSkin::Janitor};

// A template root named `name`, with a SkinModel when `withModel`.
engine::Resources::Builder Template(std::string name, bool withModel) {
    // The captures are copies because the builder runs later, when a resource is loaded, long
    // after the arguments of Template are gone.
    return [name, withModel] {
        std::unique_ptr<engine::GameObject> root = engine::GameObject::CreateDetached(name);
        if (withModel) {
            root->AddComponent<SkinModel>()->mainColor = {1.0f, 0.5f, 0.0f, 1.0f};
        }
        return root;
    };
}

// A world with a profile in a memory data folder and no cloud service.
class AssetManagerTest : public ::testing::Test {
protected:
    // The memory folders are installed before the first Profile::Instance() call, so the profile
    // does not start out on the folders of the machine running the tests.
    AssetManagerTest() {
        world.SetBuildList({"Gameplay"});
        world.LoadScene("Gameplay");
        world.Step();
        engine::PersistentFolders::Install(world, std::make_shared<engine::MemoryFolder>(),
                                           std::make_shared<engine::MemoryFolder>());
        profile = Profile::Instance();
        assets = AssetManager::Instance();
    }

    // Builders are registered for the whole process: the ones a test puts in place go again
    // with it, so that later tests read the real level files.
    ~AssetManagerTest() override {
        for (const std::string& path : registered_) {
            engine::Resources::Unregister(path);
        }
    }

    // Tests register through this helper rather than through Resources directly, since the
    // destructor removes just the paths noted here.
    void Register(const std::string& path, engine::Resources::Builder builder) {
        engine::Resources::Register(path, std::move(builder));
        registered_.push_back(path);
    }

    // Replaces the whole list, so a case does not inherit skins from the case before it.
    void Own(const Skins& skins) { profile->data.ownedSkins = skins; }

    // A member of the fixture, so it is still alive while the destructor body runs. The two
    // pointers below are borrowed from Instance() and are not deleted here.
    engine::World world;
    Profile* profile = nullptr;
    AssetManager* assets = nullptr;

private:
    std::vector<std::string> registered_;
};

// The index is first wrapped into 0 to 5. The skin found there is the answer if it is unowned;
// otherwise the first unowned skin from the start of the order is, and Default when none is left.
TEST_F(AssetManagerTest, SkinInProgressFollowsTheUnlockOrderAndSkipsOwnedSkins) {
    struct Case {
        const char* what;
        int index;
        Skins owned;
        PlayerSkin expected;
    };
    // Negative indexes need care because the C++ remainder keeps the sign: -7 % 6 is -1, and
    // adding 6 gives 5, Janitor. For the fallback, index 4 with Boxer and Chef owned finds Chef
    // taken, restarts at 0, passes Boxer and stops at Thief.
    const std::vector<Case> cases = {
        {"index wraps: 7 mod 6 is Thief", 7, {}, PlayerSkin::Thief},
        {"owned Boxer and Thief at 0: first unowned is Mime",
         0,
         {PlayerSkin::Boxer, PlayerSkin::Thief},
         PlayerSkin::Mime},
        {"order is not enumeration order: 2 is Mime", 2, {}, PlayerSkin::Mime},
        {"order is not enumeration order: 4 is Chef", 4, {}, PlayerSkin::Chef},
        {"unowned skin at the index wins over earlier unowned ones",
         5,
         {PlayerSkin::Thief},
         PlayerSkin::Janitor},
        {"owned at the index falls back to the start of the order",
         3,
         {PlayerSkin::Cyclist},
         PlayerSkin::Boxer},
        {"fallback searches from the start, not from the index",
         4,
         {PlayerSkin::Boxer, PlayerSkin::Chef},
         PlayerSkin::Thief},
        {"all six owned gives Default", 2, kAllSix, PlayerSkin::Default},
        {"owning Default changes nothing", 1, {PlayerSkin::Default}, PlayerSkin::Thief},
        {"a negative index counts back from the end", -1, {}, PlayerSkin::Janitor},
        {"a negative index wraps the whole way", -7, {}, PlayerSkin::Janitor},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Own(test.owned);
        EXPECT_EQ(assets->SkinInProgress(test.index), test.expected);
    }
}

TEST_F(AssetManagerTest, RandomRewardSkinDrawsOnlyUnownedSkins) {
    // Default doubles as the answer for "nothing left to win", so callers must not take it for a
    // reward.
    Own(kAllSix);
    EXPECT_EQ(assets->RandomRewardSkin(), PlayerSkin::Default);

    Own({PlayerSkin::Boxer, PlayerSkin::Thief, PlayerSkin::Mime, PlayerSkin::Cyclist,
         PlayerSkin::Janitor});
    EXPECT_EQ(assets->RandomRewardSkin(), PlayerSkin::Chef);

    // Two owned: every draw is one of the other four, and each of them comes up.
    engine::Random::Seed(11);
    Own({PlayerSkin::Thief, PlayerSkin::Janitor});
    std::set<PlayerSkin> drawn;
    // With four skins drawn evenly, the chance that a given one is missing after 200 draws is
    // (3/4)^200, about 1 in 10^25. The fixed seed also makes the run repeatable.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(assets->RandomRewardSkin());
    }
    // Comparing whole sets catches both an owned skin that was drawn and an unowned one that never
    // came up.
    EXPECT_EQ(drawn, (std::set<PlayerSkin>{PlayerSkin::Boxer, PlayerSkin::Mime, PlayerSkin::Cyclist,
                                           PlayerSkin::Chef}));
}

TEST_F(AssetManagerTest, LevelPathWrapsOverTheSixtyAuthoredLevels) {
    struct Case {
        int level;
        const char* path;
    };
    // The number in the path stays within 1 to 60, so multiples of 60 give 60 and not 0. The
    // smallest int is -35791395 * 60 + 52, hence Level52, and the largest is 35791394 * 60 + 7,
    // hence Level7. Subtracting 1 from the smallest int before wrapping would overflow.
    const std::vector<Case> cases = {
        {1, "Levels/Level1"},
        {7, "Levels/Level7"},
        {60, "Levels/Level60"},
        {61, "Levels/Level1"},
        {120, "Levels/Level60"},
        {121, "Levels/Level1"},
        {0, "Levels/Level60"},
        {-59, "Levels/Level1"},
        {std::numeric_limits<int>::min(), "Levels/Level52"},
        {std::numeric_limits<int>::max(), "Levels/Level7"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.level);
        EXPECT_EQ(AssetManager::LevelPath(test.level), test.path);
    }
}

TEST_F(AssetManagerTest, GetLevelLoadsTheTemplateOfTheSavedLevel) {
    Register("Levels/Level7", Template("first", false));
    Register("Levels/Level60", Template("last", false));
    struct Case {
        int level;
        const char* root;
    };
    // Level 67 wraps to 7 and must load the same template as level 7.
    for (const Case& test : std::vector<Case>{{7, "first"}, {60, "last"}, {67, "first"}}) {
        SCOPED_TRACE(test.level);
        profile->data.level = test.level;
        engine::GameObject* level = assets->GetLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), test.root);
    }
    // GetLevel answers null for a missing template and does not pick another level; that is the
    // work of GetPlayableLevel.
    profile->data.level = 59;
    EXPECT_EQ(assets->GetLevel(), nullptr);
}

TEST_F(AssetManagerTest, APlayableLevelStandsInForASavedLevelWithoutAFile) {
    // An asset folder without level files, so that only the templates registered here exist.
    TempFolder assetFolder("bramo-assets");
    // A copy, not a reference, so that it still holds the old root after the next line and can be
    // restored at the end.
    const std::filesystem::path previousRoot = engine::Resources::assetRoot();
    engine::Resources::SetAssetRoot(assetFolder.path());
    Register("Levels/Level1", Template("first", false));
    Register("Levels/Level2", Template("second", false));
    struct Case {
        int level;
        const char* root;
        bool warned;
    };
    // Two levels exist, so missing ones wrap over those two: 3 gives (3 - 1) % 2 + 1 = 1 and 4
    // gives (4 - 1) % 2 + 1 = 2. A substitute is announced by one warning, a level with its own
    // template by none.
    for (const Case& test : std::vector<Case>{
             {1, "first", false}, {2, "second", false}, {3, "first", true}, {4, "second", true}}) {
        SCOPED_TRACE(test.level);
        // A new capture for each case, so warnings of an earlier case are not counted again.
        LogCapture log;
        profile->data.level = test.level;
        engine::GameObject* level = assets->GetPlayableLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), test.root);
        EXPECT_THAT(log.Warnings(), SizeIs(test.warned ? 1 : 0));
    }
    // Without even a first level there is nothing to play.
    engine::Resources::Unregister("Levels/Level1");
    // The fixture's destructor unregisters both paths a second time, so Unregister has to accept a
    // path that is already gone.
    engine::Resources::Unregister("Levels/Level2");
    profile->data.level = 3;
    EXPECT_EQ(assets->GetPlayableLevel(), nullptr);
    engine::Resources::SetAssetRoot(previousRoot);
}

TEST_F(AssetManagerTest, GetSkinModelLoadsTheSkinNameFollowedByModel) {
    Register("BoxerModel", Template("boxer", true));
    Register("MimeModel", Template("mime without a model", false));

    SkinModel* boxer = assets->GetSkinModel(PlayerSkin::Boxer);
    ASSERT_NE(boxer, nullptr);
    EXPECT_EQ(boxer->gameObject()->name(), "boxer");
    EXPECT_EQ(boxer->mainColor, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    // The template is loaded once: callers clone it.
    EXPECT_EQ(assets->GetSkinModel(PlayerSkin::Boxer), boxer);

    // Three ways to end with null: a template whose root has no SkinModel, a skin without a
    // template, and a value outside the enumeration.
    EXPECT_EQ(assets->GetSkinModel(PlayerSkin::Mime), nullptr);
    EXPECT_EQ(assets->GetSkinModel(PlayerSkin::Janitor), nullptr);
    EXPECT_EQ(assets->GetSkinModel(static_cast<PlayerSkin>(42)), nullptr);
}

}  // namespace asset_manager_test
