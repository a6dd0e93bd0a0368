/*
 * Drives the toast and layer helpers, the icon burst and the billboard inside a real
 * engine::World, then checks the state they leave behind. GameObject::Create is given no world, so
 * each test or fixture constructs its World before creating objects. Toast tests read back the
 * calls recorded for a world by AndroidBridge. The burst and billboard tests move time forward by
 * stepping the world, and the burst checks allow a frame of slack because callbacks can only run
 * during a step.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Toasts.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "game/core/BillboardObject.h"
#include "game/core/CollectAnimation.h"
#include "game/core/GameConstanst.h"
#include "game/core/Utils.h"

namespace utils_test {

using engine::AndroidArg;
using engine::AndroidBridge;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Utils ---

TEST(UtilsTest, SetLayerRecursivelyChangesAWholeTreeAndNothingOutsideIt) {
    engine::World world;
    // The tree is Outside > Root > (Child > Grandchild, Sibling), with Elsewhere unrelated to it.
    // Starting at Root therefore tests descent over two levels as well as leaving the parent
    // alone.
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root", outside->transform());
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* sibling = GameObject::Create("Sibling", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // An inactive descendant must get the new layer too, so the walk may not skip hidden objects.
    grandchild->SetActive(false);
    for (GameObject* object : {outside, elsewhere}) {
        object->SetLayer(3);
    }

    Utils::SetLayerRecursively(root, GameConstanst::UILayer);
    // A null root has to be accepted quietly. The checks below then still see the result of the
    // first call alone.
    Utils::SetLayerRecursively(nullptr, GameConstanst::Element);

    for (GameObject* object : {root, child, sibling, grandchild}) {
        EXPECT_EQ(object->layer(), GameConstanst::UILayer) << object->name();
    }
    EXPECT_EQ(outside->layer(), 3);
    EXPECT_EQ(elsewhere->layer(), 3);
}

TEST(UtilsTest, ToastMakesTheUtilityObjectOnceGivesItTheActivityThenEachMessage) {
    engine::World world;
    // Nothing has been shown yet, so the utility object must not exist; the first Toast creates it
    // on demand.
    EXPECT_FALSE(Utils::PluginReady());
    EXPECT_TRUE(Utils::AndroidPlatform());

    Utils::Toast("Need more key");
    Utils::Toast("Thank you!");
    // Initialising again after two toasts must add nothing: the list checked below has room for
    // one constructor and one SetActivity only.
    Utils::InitPlugin();

    ASSERT_TRUE(Utils::PluginReady());
    const engine::AndroidObjectPtr plugin = Utils::plugin();
    ASSERT_NE(plugin, nullptr);
    const std::vector<engine::AndroidCall> calls = AndroidBridge::Calls(world);
    std::vector<std::string> methods;
    for (const engine::AndroidCall& call : calls) {
        EXPECT_EQ(call.className, "com.pelwin07.utilslibrary.Utils");
        // One shared object id proves that the second toast reused the object made for the first.
        EXPECT_EQ(call.objectId, plugin->id());
        methods.push_back(call.method);
    }
    // This is an ASSERT because the lines after it index calls[0] to calls[3], which needs exactly
    // four entries.
    ASSERT_THAT(methods, ElementsAre(std::string(AndroidBridge::kConstructor), "SetActivity",
                                     "Toast", "Toast"));
    EXPECT_THAT(calls[0].args, IsEmpty());
    EXPECT_THAT(calls[1].args, ElementsAre(AndroidArg(AndroidBridge::CurrentActivity())));
    EXPECT_THAT(calls[2].args, ElementsAre(AndroidArg(std::string("Need more key"))));
    EXPECT_THAT(calls[3].args, ElementsAre(AndroidArg(std::string("Thank you!"))));

    // On the desktop the message reaches the screen's toast queue.
    ASSERT_NE(engine::Toasts::current(), nullptr);
    // Two messages were sent but no frame has run, so the first is still the current one.
    EXPECT_EQ(engine::Toasts::current()->message, "Need more key");
}

TEST(UtilsTest, UtilityObjectBelongsToItsWorld) {
    {
        // The inner scope destroys the first world before the second is built, so a utility object
        // kept beyond its world would show up as PluginReady() being true.
        engine::World first;
        Utils::Toast("Need more key");
    }
    engine::World second;
    EXPECT_FALSE(Utils::PluginReady());
    Utils::Toast("Click on the heart!");
    // Three calls are the constructor, SetActivity and Toast. An object carried over from the
    // first world would have recorded only the Toast here.
    EXPECT_EQ(AndroidBridge::Calls(second).size(), 3u);
}

// --- CollectAnimation ---

constexpr float kFrame = 1.0f / 60.0f;

// A burst origin at the world origin whose icon template is its first child, and a counter
// 20 units away: each flight takes 2 seconds.
class CollectAnimationTest : public ::testing::Test {
protected:
    // The member initialisers have already built the world, counter and origin when this body
    // runs. The origin is switched off while the template and component are added and the target
    // is set, then switched on, so the component becomes active with everything in place. The
    // fixed seed makes the scatter repeatable.
    CollectAnimationTest() {
        engine::Random::Seed(7);
        counter->transform()->SetPosition({0.0f, 0.0f, 20.0f});
        origin->SetActive(false);
        iconTemplate = GameObject::Create("Gem", origin->transform());
        burst = origin->AddComponent<CollectAnimation>();
        burst->target = counter->transform();
        origin->SetActive(true);
    }

    // Steps until `seconds` of real time have passed since the world started.
    void RunUntil(float seconds) {
        // The limit is an absolute time, not a duration, and the loop can overshoot it by up to
        // one frame. A limit already passed runs no step at all.
        while (engine::Time::realElapsed() < seconds) {
            world.Step(kFrame);
        }
    }

    // The world must stay declared before the pointers below, since members are initialised in
    // declaration order and the Create calls need it.
    engine::World world;
    GameObject* counter = GameObject::Create("Counter");
    GameObject* origin = GameObject::Create("Burst");
    GameObject* iconTemplate = nullptr;
    CollectAnimation* burst = nullptr;
};

TEST_F(CollectAnimationTest, CreationHidesTheTemplateAndMakesHiddenCopiesUnderTheOrigin) {
    EXPECT_FALSE(iconTemplate->activeSelf());
    ASSERT_EQ(burst->icons.size(), 10u);
    // Ten copies plus the template itself make eleven children.
    EXPECT_EQ(origin->transform()->childCount(), 11u);
    for (const auto& icon : burst->icons) {
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->parent(), origin->transform());
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        EXPECT_NE(icon.get(), iconTemplate->transform());
    }
}

TEST_F(CollectAnimationTest, IconsScatterThenArriveOneByOneAndCompletionFollows) {
    std::vector<float> shares;
    std::vector<float> arrivals;
    float completedAt = -1.0f;
    // Both callbacks capture locals by reference, which works because the burst is stepped to its
    // end within this test. If completion never came, completedAt would stay at -1 and fail the
    // lower bound.
    burst->Collect([&] { completedAt = engine::Time::realElapsed(); },
                   [&](float share) {
                       shares.push_back(share);
                       arrivals.push_back(engine::Time::realElapsed());
                   });

    // Mid-scatter: every icon shows, inside the scatter radius.
    RunUntil(0.3f);
    // At 0.3 s no flight has begun, as the first starts after 0.6 s, so local positions still
    // measure the scatter alone.
    for (const auto& icon : burst->icons) {
        EXPECT_TRUE(icon->gameObject()->activeSelf());
        EXPECT_LE(glm::length(icon->localPosition()), burst->radius + 1e-4f);
    }
    RunUntil(3.3f);

    ASSERT_EQ(shares.size(), 10u);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        // Each share is the fraction that arrived before this icon: 0 for the first and 0.9 for
        // the tenth, never 1.
        EXPECT_FLOAT_EQ(shares[i], static_cast<float>(i) / 10.0f);
        // The flight of icon i starts after 0.6 + 0.05 × i s and takes 2 s.
        const float due = 0.6f + 0.05f * static_cast<float>(i) + 2.0f;
        // For icon 9 the due time is 0.6 + 0.45 + 2 = 3.05 s. Arrival is noticed on a frame, so it
        // may be up to one frame late but not early.
        EXPECT_GE(arrivals[i], due - 1e-3f) << "icon " << i;
        EXPECT_LE(arrivals[i], due + kFrame + 1e-3f) << "icon " << i;
    }
    // d + 0.6 + n × 0.05 = 3.1 seconds, after the last arrival.
    EXPECT_GE(completedAt, 3.1f - 1e-3f);
    EXPECT_LE(completedAt, 3.1f + kFrame + 1e-3f);
    for (const auto& icon : burst->icons) {
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        // Icons are hidden on arrival but not moved back, so their world position still matches
        // the counter.
        EXPECT_LT(glm::distance(icon->position(), counter->transform()->position()), 1e-3f);
    }
}

TEST_F(CollectAnimationTest, CompletionRunsOnRealTimeWithoutCallbacksOrWithTimeSlowed) {
    // Absent callbacks are simply skipped.
    burst->Collect(nullptr, nullptr);
    RunUntil(3.3f);

    bool completed = false;
    // At half speed, a burst timed on scaled time would need 6.2 real seconds instead of 3.1 and
    // fail the last check.
    engine::Time::SetTimeScale(0.5f);
    burst->Collect([&] { completed = true; }, nullptr);
    // The clock already stands past 3.3 s from the first burst, so the limits below are offset
    // from this start. Two frames of margin on either side absorb step rounding.
    const float start = engine::Time::realElapsed();
    RunUntil(start + 3.1f - kFrame * 2.0f);
    EXPECT_FALSE(completed);
    RunUntil(start + 3.1f + kFrame * 2.0f);
    EXPECT_TRUE(completed);
}

TEST_F(CollectAnimationTest, BurstWithoutATargetIsAProgrammingError) {
    burst->target = nullptr;
    // The exception must come from Collect itself, as no frame is stepped here.
    EXPECT_THROW(burst->Collect(nullptr, nullptr), std::logic_error);
}

// --- BillboardObject ---

TEST(BillboardObjectTest, TakesTheMainCamerasRotationEachFrame) {
    engine::World world;
    GameObject* board = GameObject::Create("Label");
    board->AddComponent<BillboardObject>();
    const glm::quat before = board->transform()->rotation();

    // Without a main camera it stays as it is.
    world.Step();
    EXPECT_EQ(board->transform()->rotation(), before);

    // The camera appears only after the board has run a frame, so the board has to find a camera
    // that arrives later.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    // Two different rotations are tried because a board that copied the camera once would pass the
    // first round and fail the second.
    for (const glm::vec3 degrees : {glm::vec3(30.0f, 0.0f, 0.0f), glm::vec3(10.0f, 90.0f, 5.0f)}) {
        const glm::quat turned(glm::radians(degrees));
        cameraObject->transform()->SetRotation(turned);
        world.Step();
        // Components are compared directly, so the negated quaternion would fail although it
        // describes the same rotation.
        EXPECT_LT(
            glm::length(
                glm::vec4(board->transform()->rotation().x, board->transform()->rotation().y,
                          board->transform()->rotation().z, board->transform()->rotation().w) -
                glm::vec4(turned.x, turned.y, turned.z, turned.w)),
            1e-5f);
    }
}

}  // namespace utils_test
