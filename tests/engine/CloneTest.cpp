/*
 * Clones a small tree and checks that the copy stands on its own: handles to objects inside the
 * tree point at their copies, while handles to outside objects keep their target. The fixture
 * builds Root, First and Second, one below the other, with a Sibling outside, and a Linker on Root
 * whose handles reach to each of these places. Cloning copies what Linker's Fields lists,
 * redirects the handles, and then lets Awake run on the copy.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A behaviour whose handles point into and out of its tree.
class Linker : public Behaviour {
public:
    int count = 0;
    std::string label;
    Ref<Linker> self;
    Ref<GameObject> child;
    Ref<Transform> outside;
    Ref<Linker> none;
    std::vector<Ref<GameObject>> list;
    // Not listed: cloning leaves it at its default.
    int unlisted = 0;
    // What the handles pointed at when Awake ran.
    bool childBoundAtAwake = false;

    // A field takes part in cloning by being passed to the visitor here. One left out, such as
    // unlisted, starts at its default in the copy.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("label", label);
        v("self", self);
        v("child", child);
        v("outside", outside);
        v("none", none);
        v("list", list);
    }

protected:
    void Awake() override {
        // True when child is already redirected: a handle still aimed at the original's Second
        // would not lie below the copy. The flag is not listed in Fields, so a true value in a
        // copy comes from the copy's own Awake.
        childBoundAtAwake = child && child->transform()->IsChildOf(*transform());
    }
};

class CloneTest : public ::testing::Test {
protected:
    CloneTest() {
        sibling = GameObject::Create("Sibling");
        root = GameObject::Create("Root");
        root->SetTag("Player");
        root->SetLayer(9);
        first = GameObject::Create("First", root->transform());
        second = GameObject::Create("Second", first->transform());
        second->SetActive(false);
        linker = root->AddComponent<Linker>();
        linker->count = 3;
        linker->label = "head";
        linker->unlisted = 7;
        linker->self = linker;
        linker->child = second;
        linker->outside = sibling->transform();
        // One list mixes inside, outside and null handles, so a clone must keep its length and
        // order, including the empty place.
        linker->list = {first, sibling, nullptr, second};
        linker->SetEnabled(false);
        root->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        first->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    }

    World world;
    GameObject* sibling;
    GameObject* root;
    GameObject* first;
    GameObject* second;
    Linker* linker;
};

TEST_F(CloneTest, HandlesInsideTheTreeFollowTheCopyAndOthersStay) {
    GameObject* copy = Instantiate(*root);
    Linker* copied = copy->GetComponent<Linker>();
    GameObject* copyFirst = copy->transform()->GetChild(0)->gameObject();
    GameObject* copySecond = copyFirst->transform()->GetChild(0)->gameObject();

    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->child.get(), copySecond);
    EXPECT_EQ(copied->outside.get(), sibling->transform());
    EXPECT_FALSE(copied->none);
    EXPECT_THAT(copied->list, ElementsAre(Ref<GameObject>(copyFirst), Ref<GameObject>(sibling),
                                          Ref<GameObject>(), Ref<GameObject>(copySecond)));
    // The original is untouched.
    EXPECT_EQ(linker->self.get(), linker);
    EXPECT_EQ(linker->child.get(), second);
}

TEST_F(CloneTest, CopiesStateFieldsAndPlacement) {
    GameObject* copy = Instantiate(*root);
    Linker* copied = copy->GetComponent<Linker>();
    // The suffix goes on the root of the copy alone; First keeps its plain name.
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "First");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_FALSE(copy->transform()->GetChild(0)->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->count, 3);
    EXPECT_EQ(copied->label, "head");
    EXPECT_EQ(copied->unlisted, 0);
    EXPECT_EQ(copy->transform()->position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->transform()->GetChild(0)->localScale(), glm::vec3(2.0f));
    EXPECT_EQ(copy->scene(), &world.activeScene());
}

TEST_F(CloneTest, AwakeRunsAfterEveryHandleIsBound) {
    // The fixture disabled the linker and a copy takes that over, so it is enabled first. Cloning
    // a component copies its whole object and returns the matching component.
    linker->SetEnabled(true);
    Linker* copied = Instantiate(*linker);
    EXPECT_EQ(copied->gameObject()->name(), "Root(Clone)");
    EXPECT_TRUE(copied->childBoundAtAwake);
}

TEST_F(CloneTest, ParentAndPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    holder->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    // With a parent alone, the local placement is kept and the world position changes: (1, 2, 3)
    // turned by the holder's 90 degrees is (3, 2, -1), and the holder's offset makes it (13, 2,
    // -1).
    GameObject* local = Instantiate(*root, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_EQ(local->transform()->localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));

    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    // A given position and rotation are in world space even under a parent, so the holder's own
    // placement must be undone: the local position behind (5, 6, 7) is (-7, 6, -5).
    GameObject* placed = Instantiate(*root, glm::vec3(5.0f, 6.0f, 7.0f), turn, holder->transform());
    const glm::vec3 position = placed->transform()->position();
    EXPECT_NEAR(position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(position.y, 6.0f, 1e-5f);
    EXPECT_NEAR(position.z, 7.0f, 1e-5f);
    // A quaternion and its negative are the same turn, so the absolute value of the dot product is
    // compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(placed->transform()->rotation(), turn)), 1.0f, 1e-5f);
}

TEST_F(CloneTest, TemplatesStayInertAndCloneIntoLiveObjects) {
    std::unique_ptr<GameObject> prefab = GameObject::CreateDetached("Prefab");
    // A child made under a detached object is inert as well, though it is created by the ordinary
    // call. The whole template belongs to the unique_ptr, not to the world.
    GameObject* part = GameObject::Create("Part", prefab->transform());
    Linker* inert = part->AddComponent<Linker>();
    inert->child = part;
    EXPECT_FALSE(part->activeInHierarchy());
    EXPECT_FALSE(inert->isActiveAndEnabled());
    // Gives a pending hook its chance to run, so that the check after it means something.
    world.Step();
    EXPECT_FALSE(inert->childBoundAtAwake) << "no hook runs inside a template";

    Linker* live = Instantiate(*prefab)->GetComponentInChildren<Linker>();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isActiveAndEnabled());
    // The template's handle pointed at its own object, so in the clone it must point at the
    // clone's.
    EXPECT_EQ(live->child.get(), live->gameObject());
}

}  // namespace
}  // namespace engine
