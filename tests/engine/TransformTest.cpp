#include <cstdint>
#include <memory>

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

TEST_F(TransformTest, WorldRotationsFollowEveryChangeUpTheChain) {
    // Exact products of the local rotations, whichever transform of the chain was read
    // first and whether or not a link is turned against its parent.
    Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
    grandchild->SetLocalRotation(Yaw(30.0f));
    EXPECT_EQ(grandchild->rotation(), Yaw(90.0f) * Yaw(30.0f));

    parent->SetLocalRotation(Yaw(45.0f));
    ExpectNear(child->position(), parent->TransformPoint(child->localPosition()));
    EXPECT_EQ(grandchild->rotation(), Yaw(45.0f) * Yaw(30.0f));
    EXPECT_EQ(child->rotation(), Yaw(45.0f));

    child->SetLocalRotation(Yaw(10.0f));
    ExpectNear(grandchild->position(), child->TransformPoint(grandchild->localPosition()));
    EXPECT_EQ(grandchild->rotation(), Yaw(45.0f) * Yaw(10.0f) * Yaw(30.0f));
    EXPECT_EQ(grandchild->worldPlacement().rotation, grandchild->rotation());
    EXPECT_EQ(grandchild->worldPlacement().matrix, grandchild->localToWorldMatrix());

    grandchild->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(grandchild->rotation(), Yaw(45.0f) * Yaw(10.0f));
    child->SetParent(nullptr, /*worldPositionStays=*/false);
    EXPECT_EQ(grandchild->rotation(), Yaw(10.0f));
}

TEST_F(TransformTest, LeavesBecomeParentsAndParentsLeaves) {
    // The child, a leaf, takes the parent's other child; the parent keeps none.
    Transform* other = GameObject::Create("Other", parent)->transform();
    other->SetLocalPosition({0.0f, 1.0f, 0.0f});
    const glm::vec3 before = other->position();
    other->SetParent(child);
    child->SetParent(nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(parent->GetChild(0), nullptr);
    EXPECT_EQ(parent->Find("Child"), nullptr);
    ASSERT_EQ(child->childCount(), 1u);
    EXPECT_EQ(child->GetChild(0), other);
    EXPECT_EQ(other->GetSiblingIndex(), 0u);
    ExpectNear(other->position(), before);
    const glm::vec3 underMovedChild = other->position() + glm::vec3(0.0f, 0.0f, 5.0f);
    child->Translate({0.0f, 0.0f, 5.0f});
    ExpectNear(other->position(), underMovedChild);

    // A detached tree's child taken out and adopted under another leaf.
    std::unique_ptr<GameObject> tree = GameObject::CreateDetached("Tree");
    GameObject::Create("Leaf", tree->transform());
    std::unique_ptr<GameObject> leaf = tree->transform()->ReleaseChild(0);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(tree->transform()->childCount(), 0u);
    leaf->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    Transform* adopted = other->AdoptChild(std::move(leaf))->transform();
    EXPECT_EQ(other->Find("Leaf"), adopted);
    ExpectNear(adopted->position(), other->TransformPoint({0.0f, 0.0f, 2.0f}));
}

TEST_F(TransformTest, DestroyedTreesLeaveTheOthersAndTheirSuccessorsIntact) {
    // Trees built and destroyed in between reads of a survivor; the objects made after take
    // the freed storage and start from their own placement, with no children, rotation or
    // inverse of the ones before.
    Transform* grandchild = GameObject::Create("Grandchild", child)->transform();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Transform* doomed = GameObject::Create("Doomed")->transform();
        for (int i = 0; i < 4; ++i) {
            Transform* part = GameObject::Create("Part", doomed)->transform();
            part->SetLocalRotation(Yaw(20.0f));
            ExpectNear(part->InverseTransformPoint(part->position()), {0.0f, 0.0f, 0.0f});
        }
        doomed->SetLocalPosition({5.0f, 0.0f, 0.0f});
        ExpectNear(grandchild->position(), {12.0f, 0.0f, 0.0f});
        Destroy(doomed->gameObject());
        world.Step();
        ExpectNear(grandchild->position(), {12.0f, 0.0f, 0.0f});

        Transform* fresh = GameObject::Create("Fresh")->transform();
        EXPECT_EQ(fresh->childCount(), 0u);
        EXPECT_EQ(fresh->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ExpectNear(fresh->position(), {0.0f, 0.0f, 0.0f});
        ExpectNear(fresh->InverseTransformPoint({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f});
        Destroy(fresh->gameObject());
        world.Step();
    }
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
