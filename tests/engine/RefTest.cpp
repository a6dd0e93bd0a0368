/*
 * Checks that a Ref stops resolving once its object is gone, even when the object's slot is used
 * again, and that it converts and compares like a pointer. Detached objects die as soon as their
 * owner is reset, while Destroy takes effect in the next World::Step.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Marker : public Behaviour {};
class Other : public Behaviour {};

TEST(RefTest, SlotReusedManyTimesNeverRevivesAStaleHandle) {
    std::vector<Ref<GameObject>> stale;
    ObjectId firstId;
    for (int round = 0; round < 1000; ++round) {
        auto object = GameObject::CreateDetached("Reused");
        if (round == 0) {
            firstId = object->id();
        }
        const Ref<GameObject> handle(object.get());
        ASSERT_EQ(handle.get(), object.get());
        stale.push_back(handle);
        // Frees the slot at once, so the next round can take it. The handle must go false here,
        // before any reuse.
        object.reset();
        ASSERT_FALSE(handle);
    }
    // The slots were reused (the table did not grow per round) and no old handle resolves.
    EXPECT_EQ(stale.back().id().slot, firstId.slot);
    for (const Ref<GameObject>& handle : stale) {
        EXPECT_EQ(handle.get(), nullptr);
    }
}

TEST(RefTest, NullDefaultCastsAndComparisons) {
    World world;
    GameObject* object = GameObject::Create("A");
    Marker* marker = object->AddComponent<Marker>();
    const Ref<Behaviour> asBase(marker);

    EXPECT_FALSE(Ref<Marker>());
    EXPECT_FALSE(Ref<Marker>(nullptr));
    EXPECT_EQ(asBase.As<Marker>().get(), marker);
    // The component is alive but of another type, so the cast gives an empty handle.
    EXPECT_FALSE(asBase.As<Other>());
    EXPECT_TRUE(Ref<Behaviour>(Ref<Marker>(marker)) == asBase);
    EXPECT_TRUE(Ref<Marker>() == nullptr);

    Destroy(marker);
    EXPECT_TRUE(asBase) << "destruction waits for the end of the frame";
    world.Step();
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(Ref<GameObject>(object)) << "the object keeps living without the component";
}

TEST(RefTest, HandlesToATreeDieWithIt) {
    World world;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    const Ref<GameObject> childHandle(child);
    const Ref<Transform> transformHandle(child->transform());
    // Destroying the parent is enough: the child and its transform go in the same step.
    Destroy(root);
    world.Step();
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(transformHandle);
}

}  // namespace
}  // namespace engine
