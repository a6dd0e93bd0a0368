#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "game/elements/ElementComponents.h"
#include "game/elements/ElementInfo.h"
#include "game/elements/GroupElement.h"
#include "game/elements/Item.h"
#include "game/elements/Obstacle.h"

namespace element_test {

// A straight road along the stretch's local +z, turned a quarter about y at the far end so that
// rotations show which fraction was asked for.
class Stretch : public engine::Behaviour, public ElementPath {
public:
    bool built = true;
    float length = 100.0f;

    bool Initialized() const override { return built; }
    float Length() const override { return length; }
    glm::vec3 GetPointAtTime(float t) override {
        return transform()->TransformPoint({0.0f, 0.0f, t * length});
    }
    glm::quat GetDirectionAtTime(float t) override {
        return glm::angleAxis(t * glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }
};

// An element kind that only records what it is asked to do.
class Probe : public Element {
public:
    int inits = 0;
    void Init() override { ++inits; }
    void OnHit(engine::GameObject& /*collider*/) override {}
};

// A road stretch at x = 10 holding, in hierarchy order: a group at 20 with a probe at 5 and an
// inner group at 20 with a probe at 3, then a loose probe at 50.
class ElementTest : public ::testing::Test {
protected:
    ElementTest() {
        road->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        outer = Add<GroupElement>("Outer", road, 20.0f);
        inOuter = Add<Probe>("InOuter", outer->gameObject(), 5.0f);
        inner = Add<GroupElement>("Inner", outer->gameObject(), 20.0f);
        inInner = Add<Probe>("InInner", inner->gameObject(), 3.0f);
        loose = Add<Probe>("Loose", road, 50.0f);
    }

    template <class T>
    T* Add(const std::string& name, engine::GameObject* parent, float position) {
        T* element = engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
        element->SetPosition(position);
        return element;
    }

    static float Z(const Element* element) { return element->transform()->position().z; }

    engine::World world;
    engine::GameObject* road = engine::GameObject::Create("Road");
    Stretch* stretch = road->AddComponent<Stretch>();
    GroupElement* outer = nullptr;
    Probe* inOuter = nullptr;
    GroupElement* inner = nullptr;
    Probe* inInner = nullptr;
    Probe* loose = nullptr;
};

TEST_F(ElementTest, GroupsAddTheirDistancesOnceLinked) {
    // Before linking an element knows no group.
    EXPECT_FLOAT_EQ(inInner->Position(), 3.0f);

    outer->Init();
    struct Case {
        const Element* element;
        float position;
        float local;
    };
    for (const Case& c : std::vector<Case>{{outer, 20.0f, 20.0f},
                                           {inOuter, 25.0f, 5.0f},
                                           {inner, 40.0f, 20.0f},
                                           {inInner, 43.0f, 3.0f},
                                           {loose, 50.0f, 50.0f}}) {
        SCOPED_TRACE(c.element->name());
        EXPECT_FLOAT_EQ(c.element->Position(), c.position);
        EXPECT_FLOAT_EQ(c.element->LocalPosition(), c.local);
    }
    EXPECT_EQ(inInner->groupElement.get(), inner);
    EXPECT_EQ(inner->groupElement.get(), outer);
    EXPECT_FALSE(outer->groupElement);
    EXPECT_EQ(inInner->GetGroupPath(), stretch);
    EXPECT_EQ(outer->GetGroupPath(), stretch);

    // A group that goes away leaves its members with their own distance.
    inner->groupElement.Reset();
    EXPECT_FLOAT_EQ(inInner->Position(), 23.0f);
}

TEST_F(ElementTest, UpdatePositionPlacesAtTheClampedFractionOfABuiltStretch) {
    struct Case {
        float position;
        float z;
        float turn;
    };
    for (const Case& c : std::vector<Case>{{25.0f, 25.0f, 22.5f},
                                           {0.0f, 0.0f, 0.0f},
                                           {100.0f, 100.0f, 90.0f},
                                           {130.0f, 100.0f, 90.0f},
                                           {-5.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.position);
        loose->SetPosition(c.position);
        loose->UpdatePosition();
        EXPECT_FLOAT_EQ(loose->transform()->position().x, 10.0f);
        EXPECT_FLOAT_EQ(Z(loose), c.z);
        EXPECT_NEAR(glm::degrees(glm::angle(loose->transform()->rotation())), c.turn, 1e-3f);
        EXPECT_FLOAT_EQ(loose->lastPosition, c.position);
    }
}

TEST_F(ElementTest, UpdatePositionOnlyLinksWhileTheStretchIsNotBuilt) {
    stretch->built = false;
    inInner->UpdatePosition();
    EXPECT_EQ(inInner->groupElement.get(), inner);
    EXPECT_EQ(inInner->GetGroupPath(), stretch);
    EXPECT_FLOAT_EQ(Z(inInner), 0.0f);
    EXPECT_FLOAT_EQ(inInner->lastPosition, 0.001f);

    // Outside any stretch there is nothing to place on.
    engine::GameObject* away = engine::GameObject::Create("Away");
    Probe* stray = Add<Probe>("Stray", away, 7.0f);
    stray->UpdatePosition();
    EXPECT_EQ(stray->GetGroupPath(), nullptr);
    EXPECT_FALSE(stray->groupElement);
    EXPECT_FLOAT_EQ(Z(stray), 0.0f);
}

TEST_F(ElementTest, UpdatePositionMovesOnlyWhenTheDistanceChanged) {
    loose->UpdatePosition();
    ASSERT_FLOAT_EQ(Z(loose), 50.0f);

    // Unchanged distance: left where something else put it.
    loose->transform()->SetPosition({0.0f, 0.0f, -1.0f});
    loose->UpdatePosition();
    EXPECT_FLOAT_EQ(Z(loose), -1.0f);

    loose->SetPosition(60.0f);
    loose->UpdatePosition();
    EXPECT_FLOAT_EQ(Z(loose), 60.0f);

    // A fresh element at the construction value of lastPosition stays put until it moves.
    Probe* fresh = Add<Probe>("Fresh", road, 0.001f);
    fresh->transform()->SetPosition({0.0f, 0.0f, -1.0f});
    fresh->UpdatePosition();
    EXPECT_FLOAT_EQ(Z(fresh), -1.0f);
    fresh->SetPosition(2.0f);
    fresh->UpdatePosition();
    EXPECT_FLOAT_EQ(Z(fresh), 2.0f);

    // Moving a group moves its members although their own distance is unchanged.
    outer->Init();
    ASSERT_FLOAT_EQ(Z(inInner), 43.0f);
    outer->SetPosition(30.0f);
    outer->Init();
    // Carried along by the turned group they would leave the road's centre line.
    for (const Element* member : std::vector<const Element*>{outer, inOuter, inInner}) {
        SCOPED_TRACE(member->name());
        EXPECT_NEAR(member->transform()->position().x, 10.0f, 1e-4f);
        EXPECT_NEAR(Z(member), member->Position(), 1e-4f);
        EXPECT_FLOAT_EQ(member->lastPosition, member->Position());
    }
    EXPECT_FLOAT_EQ(inInner->Position(), 53.0f);
}

TEST_F(ElementTest, GroupInitPlacesItsActiveMembersOnly) {
    inner->gameObject()->SetActive(false);
    outer->Init();
    EXPECT_FLOAT_EQ(Z(outer), 20.0f);
    EXPECT_FLOAT_EQ(Z(inOuter), 25.0f);
    EXPECT_FLOAT_EQ(inInner->lastPosition, 0.001f);
    EXPECT_FALSE(inInner->groupElement);
    // Outside the group: untouched, and no element's own Init runs.
    EXPECT_FLOAT_EQ(Z(loose), 0.0f);
    EXPECT_EQ(inOuter->inits, 0);
}

TEST_F(ElementTest, GroupLengthIsTheDistanceOfItsLastActiveElement) {
    outer->Init();
    EXPECT_FLOAT_EQ(outer->GetLength(), 43.0f);
    EXPECT_FLOAT_EQ(inner->GetLength(), 43.0f);

    inner->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(outer->GetLength(), 25.0f);
    // No active element at all, the group itself included.
    EXPECT_FLOAT_EQ(inner->GetLength(), 0.0f);

    // An empty group ends where it stands.
    GroupElement* empty = Add<GroupElement>("Empty", road, 70.0f);
    EXPECT_FLOAT_EQ(empty->GetLength(), 70.0f);
}

TEST_F(ElementTest, ACloneKeepsItsLinksInsideTheCopy) {
    outer->Init();
    engine::GameObject* copy = engine::Instantiate(*road);
    auto* copyInner = copy->transform()->GetChild(0)->GetChild(1)->gameObject();
    auto* copyProbe = copyInner->transform()->GetChild(0)->gameObject()->GetComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_EQ(copyProbe->groupElement.get(), copyInner->GetComponent<GroupElement>());
    EXPECT_EQ(copyProbe->GetGroupPath(), copy->GetComponent<Stretch>());
    EXPECT_FLOAT_EQ(copyProbe->Position(), 43.0f);
    EXPECT_FLOAT_EQ(copyProbe->lastPosition, 43.0f);
}

TEST(ElementKinds, ItemAndObstacleAreNotImplementedAndAGroupIgnoresHits) {
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Kinds");
    engine::GameObject* baby = engine::GameObject::Create("Baby");
    std::vector<Element*> unimplemented{object->AddComponent<Item>(),
                                        object->AddComponent<Obstacle>()};
    for (Element* element : unimplemented) {
        EXPECT_THROW(element->Init(), std::logic_error);
        EXPECT_THROW(element->OnHit(*baby), std::logic_error);
    }
    EXPECT_NO_THROW(object->AddComponent<GroupElement>()->OnHit(*baby));
}

TEST(ElementKinds, TemplatesCanNameTheConcreteKinds) {
    RegisterElementComponents();
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("Named");
    for (const char* name : {"GroupElement", "Item", "Obstacle", "ElementInfo"}) {
        SCOPED_TRACE(name);
        const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(object->AddComponent(*type)->type().name, name);
    }
    EXPECT_NE(object->GetComponent<ElementInfo>(), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find("Element"), nullptr);
}

}  // namespace element_test
