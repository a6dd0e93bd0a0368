#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/CoolPool.h"
#include "game/core/SceneID.h"

namespace cool_pool_test {

// The particle burst of an effect template.
class Burst : public engine::Behaviour {};

// A pool with the tag "EXPLODE_BABY" registered with 2 copies of an effect template, over a
// loaded Gameplay scene that holds the chain's head.
class CoolPoolTest : public ::testing::Test {
protected:
    CoolPoolTest() {
        effect->AddComponent<Burst>();
        world.SetBuildList(BuildList());
        LoadGameplay();
        pool->Init("EXPLODE_BABY", effect.get(), 2);
    }

    void LoadGameplay() {
        world.LoadScene("Gameplay");
        world.Step();
        head = engine::GameObject::Create("Head");
    }

    const std::vector<engine::Ref<engine::GameObject>>& Pooled() const {
        return *pool->GetPooled("EXPLODE_BABY");
    }

    // Where a spawned effect goes in the game: under an object of the level's scene.
    engine::GameObject* SpawnUnderHead() {
        engine::GameObject* spawned = pool->Spawn("EXPLODE_BABY");
        spawned->transform()->SetParent(head->transform(), false);
        return spawned;
    }

    engine::World world;
    std::unique_ptr<engine::GameObject> effect = engine::GameObject::CreateDetached("Explode");
    CoolPool* pool = CoolPool::Instance();
    engine::GameObject* head = nullptr;
};

TEST_F(CoolPoolTest, InitCreatesInactiveCopiesUnderThePoolAndRefreshesThem) {
    ASSERT_EQ(Pooled().size(), 2u);
    for (const auto& entry : Pooled()) {
        EXPECT_FALSE(entry->activeSelf());
        EXPECT_EQ(entry->transform()->parent(), pool->transform());
        EXPECT_NE(entry->GetComponent<Burst>(), nullptr);
    }
    const engine::Ref<engine::GameObject> first = Pooled()[0];

    // A second level start: the entry in use is switched off, nothing is added.
    pool->Spawn("EXPLODE_BABY");
    pool->Init("EXPLODE_BABY", effect.get(), 2);
    ASSERT_EQ(Pooled().size(), 2u);
    EXPECT_EQ(Pooled()[0], first);
    EXPECT_FALSE(Pooled()[0]->activeSelf());
    EXPECT_FALSE(Pooled()[1]->activeSelf());

    // A copy that went down with the level is forgotten and replaced.
    SpawnUnderHead();
    LoadGameplay();
    EXPECT_FALSE(first);
    pool->Init("EXPLODE_BABY", effect.get(), 2);
    ASSERT_EQ(Pooled().size(), 2u);
    for (const auto& entry : Pooled()) {
        EXPECT_TRUE(entry);
        EXPECT_FALSE(entry->activeInHierarchy());
    }

    // Init also takes a component, copying its object; a null template is a programming error.
    pool->Init("BURST", effect->GetComponent<Burst>(), 1);
    EXPECT_EQ(pool->GetPooled("BURST")->size(), 1u);
    EXPECT_THROW(pool->Init("EMPTY", static_cast<engine::GameObject*>(nullptr), 2),
                 std::invalid_argument);
    EXPECT_EQ(pool->GetPooled("EMPTY"), nullptr);
}

TEST_F(CoolPoolTest, SpawnHandsOutFreeCopiesAndGrowsWhenAllAreInUse) {
    std::set<engine::GameObject*> spawned;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = pool->Spawn("EXPLODE_BABY");
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->activeInHierarchy());
        spawned.insert(object);
    }
    EXPECT_EQ(spawned.size(), 3u) << "three distinct objects";
    ASSERT_EQ(Pooled().size(), 3u);
    EXPECT_EQ(Pooled()[2]->transform()->parent(), pool->transform());
    EXPECT_EQ(Pooled()[2]->name(), Pooled()[0]->name() + "(Clone)") << "a copy of the first";

    // A despawned one is handed out again before the pool grows.
    pool->Despawn("EXPLODE_BABY", Pooled()[1].get(), 0.0f);
    EXPECT_FALSE(Pooled()[1]->activeSelf());
    EXPECT_EQ(pool->Spawn("EXPLODE_BABY"), Pooled()[1].get());
    EXPECT_EQ(Pooled().size(), 3u);
}

TEST_F(CoolPoolTest, SpawnOfMissingOrEmptyTagsAndTypedResults) {
    EXPECT_EQ(pool->Spawn("NEVER_REGISTERED"), nullptr);
    pool->Init("NONE", effect.get(), 0);
    EXPECT_EQ(pool->Spawn("NONE"), nullptr) << "an empty list has nothing to copy";

    EXPECT_NE(pool->Spawn<Burst>("EXPLODE_BABY"), nullptr);
    EXPECT_EQ(pool->Spawn<CoolPool>("EXPLODE_BABY"), nullptr) << "not of the asked type";
    EXPECT_TRUE(Pooled()[1]->activeSelf()) << "activated all the same";
}

TEST_F(CoolPoolTest, SpawnSkipsCopiesDestroyedSinceTheLastInit) {
    engine::GameObject* underHead = SpawnUnderHead();
    const engine::Ref<engine::GameObject> inUse = pool->Spawn("EXPLODE_BABY");
    const engine::Ref<engine::GameObject> gone = underHead;
    LoadGameplay();
    ASSERT_FALSE(gone);

    engine::GameObject* spawned = pool->Spawn("EXPLODE_BABY");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, inUse.get());
    EXPECT_EQ(spawned->name(), inUse->name() + "(Clone)") << "a copy of the first live entry";
    EXPECT_EQ(Pooled().size(), 3u);
}

TEST_F(CoolPoolTest, DespawnWithADelayWaitsScaledTimeAndSparesWhatIsGone) {
    engine::GameObject* kept = pool->Spawn("EXPLODE_BABY");
    pool->Despawn("EXPLODE_BABY", kept, 1.5f);
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_TRUE(kept->activeSelf());
    world.Step(0.5f);
    EXPECT_FALSE(kept->activeSelf());

    // The effect's scene goes while the wait runs; the object that takes its place is left be.
    const engine::Ref<engine::GameObject> doomed = SpawnUnderHead();
    pool->Despawn("EXPLODE_BABY", doomed.get(), 1.5f);
    world.Step(0.5f);
    LoadGameplay();
    ASSERT_FALSE(doomed);
    engine::GameObject* bystander = engine::GameObject::Create("Bystander");
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_TRUE(bystander->activeSelf());

    // Null objects, tags that are not registered and delays of 0 or less.
    engine::GameObject* other = pool->Spawn("EXPLODE_BABY");
    pool->Despawn("EXPLODE_BABY", nullptr, 0.0f);
    pool->Despawn("NEVER_REGISTERED", other, 0.0f);
    EXPECT_TRUE(other->activeSelf());
    pool->Despawn("EXPLODE_BABY", bystander, -1.0f);
    EXPECT_FALSE(bystander->activeSelf()) << "any object is accepted";
}

}  // namespace cool_pool_test
