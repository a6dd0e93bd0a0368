#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr float kTolerance = 1e-5f;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        parent = GameObject::Create("Parent")->transform();
        parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent->SetLocalRotation(Yaw(90.0f));
        parent->SetLocalScale({2.0f, 2.0f, 2.0f});
        child = GameObject::Create("Child", parent)->transform();
        child->SetLocalPosition({0.0f, 0.0f, 1.0f});
    }

    World world;
    Transform* parent;
    Transform* child;
};

TEST_F(TransformTest, WorldPlacementComposesDownTheChain) {
    // Forward of a parent turned 90 degrees about y points along +x; the scale doubles it.
    ExpectNear(child->position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(parent->forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent->right(), {0.0f, 0.0f, -1.0f});
    ExpectNear(parent->TransformPoint({0.0f, 1.0f, 0.0f}), {10.0f, 2.0f, 0.0f});
    ExpectNear(parent->TransformDirection({0.0f, 0.0f, 1.0f}), {1.0f, 0.0f, 0.0f});
    ExpectNear(parent->TransformVector({0.0f, 0.0f, 1.0f}), {2.0f, 0.0f, 0.0f});
    ExpectNear(parent->InverseTransformPoint({12.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f});
    ExpectNear(parent->InverseTransformDirection({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f});
    ExpectNear(parent->InverseTransformVector({2.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f});
    ExpectNear(child->lossyScale(), {2.0f, 2.0f, 2.0f});
}

TEST_F(TransformTest, CachedWorldMatrixFollowsAncestorChanges) {
    ExpectNear(child->position(), {12.0f, 0.0f, 0.0f});
    parent->SetLocalPosition({0.0f, 5.0f, 0.0f});
    ExpectNear(child->position(), {2.0f, 5.0f, 0.0f});
    parent->SetLocalRotation(Yaw(0.0f));
    ExpectNear(child->position(), {0.0f, 5.0f, 2.0f});
    child->SetPosition({1.0f, 1.0f, 1.0f});
    ExpectNear(child->position(), {1.0f, 1.0f, 1.0f});
    ExpectNear(child->localPosition(), {0.5f, -2.0f, 0.5f});
}

TEST_F(TransformTest, PositionAndRotationTogetherMoveTheSubtree) {
    // Under the turned, scaled parent and as a root, with a grandchild whose cached world
    // placement must follow (its matrix is read first, so that it is current before the move).
    Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
    grandchild->SetLocalPosition({0.0f, 0.0f, 1.0f});
    for (Transform* moved : {parent, child}) {
        SCOPED_TRACE(moved->name());
        ExpectNear(grandchild->position(), grandchild->TransformPoint({0.0f, 0.0f, 0.0f}));
        moved->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Yaw(180.0f));
        ExpectNear(moved->position(), {1.0f, 2.0f, 3.0f});
        EXPECT_NEAR(std::abs(glm::dot(moved->rotation(), Yaw(180.0f))), 1.0f, kTolerance);
        // Forward is -z after half a turn; the grandchild sits one unit ahead of the child,
        // and the child one ahead of the parent, each scaled by the parent's 2.
        const float ahead = moved == parent ? 4.0f : 2.0f;
        ExpectNear(grandchild->position(), {1.0f, 2.0f, 3.0f - ahead});
    }
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    Transform* other = GameObject::Create("Other")->transform();
    other->SetLocalPosition({0.0f, 3.0f, 0.0f});

    child->SetParent(other);
    ExpectNear(child->position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(child->localPosition(), {12.0f, -3.0f, 0.0f});
    // Under a parent of unit scale the world scale of 2 becomes the local scale.
    ExpectNear(child->lossyScale(), {2.0f, 2.0f, 2.0f});
    EXPECT_NEAR(glm::abs(glm::dot(child->rotation(), Yaw(90.0f))), 1.0f, kTolerance);

    child->SetParent(parent, /*worldPositionStays=*/false);
    ExpectNear(child->localPosition(), {12.0f, -3.0f, 0.0f});
    EXPECT_EQ(child->parent(), parent);

    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->gameObject()->scene(), &world.activeScene());
    EXPECT_EQ(world.activeScene().rootCount(), 3u);
}

TEST_F(TransformTest, StaleMatricesAreFoundFromTheStampsUpTheChain) {
    Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
    grandchild->SetLocalPosition({0.0f, 0.0f, 1.0f});
    ExpectNear(grandchild->position(), {14.0f, 0.0f, 0.0f});
    const std::uint64_t stamp = grandchild->worldStamp();
    EXPECT_EQ(grandchild->worldStamp(), stamp) << "recomposed though nothing moved";

    // The transform between them is read first and composes anew: the grandchild still
    // finds itself stale, and so does its inverse.
    parent->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(child->TransformPoint({0.0f, 0.0f, 0.0f}), {2.0f, 0.0f, 0.0f});
    ExpectNear(grandchild->InverseTransformPoint({4.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    EXPECT_GT(grandchild->worldStamp(), stamp);
    parent->SetLocalPosition({0.0f, 1.0f, 0.0f});
    ExpectNear(grandchild->InverseTransformPoint({4.0f, 1.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    ExpectNear(grandchild->position(), {4.0f, 1.0f, 0.0f});

    // Two roots composed as often, so that the stamp the moved child was composed from is
    // also the new parent's.
    Transform* first = GameObject::Create("First")->transform();
    Transform* second = GameObject::Create("Second")->transform();
    second->SetLocalPosition({0.0f, 3.0f, 0.0f});
    Transform* moved = GameObject::Create("Moved", first)->transform();
    ExpectNear(moved->TransformPoint({0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(first->worldStamp(), second->worldStamp());
    moved->SetParent(second, /*worldPositionStays=*/false);
    ExpectNear(moved->position(), {0.0f, 3.0f, 0.0f});
}

TEST_F(TransformTest, RefusesToBecomeItsOwnDescendant) {
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, SiblingOrder) {
    Transform* b = GameObject::Create("B", parent)->transform();
    Transform* c = GameObject::Create("C", parent)->transform();
    const auto names = [this] {
        std::vector<std::string> list;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            list.push_back(parent->GetChild(i)->name());
        }
        return list;
    };
    EXPECT_THAT(names(), ElementsAre("Child", "B", "C"));
    c->SetAsFirstSibling();
    EXPECT_THAT(names(), ElementsAre("C", "Child", "B"));
    c->SetSiblingIndex(99);
    EXPECT_THAT(names(), ElementsAre("Child", "B", "C"));
    b->SetSiblingIndex(0);
    EXPECT_EQ(b->GetSiblingIndex(), 0u);
    EXPECT_EQ(parent->Find("C"), c);
    EXPECT_EQ(parent->Find("Missing"), nullptr);
    EXPECT_EQ(c->root(), parent);
}

}  // namespace
}  // namespace engine
