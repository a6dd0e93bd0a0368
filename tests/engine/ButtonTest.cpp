/*
 * Drives two buttons with simulated mouse and touch gestures and checks when a click is sent,
 * which look is shown, and which actions survive clearing and cloning. A gesture goes through the
 * scene's input to the button under the pointer, whose onClick reaches two kinds of target:
 * run-time listeners, which raise the scene's own counters, and actions bound by name, which raise
 * a ClickCounter component. Touches fed straight to the input need a world step before their
 * result can be read.
 */
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "UiControlScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiRaycast.h"

namespace engine::ui_test {
namespace {

// Counts the clicks it is sent through a bound action.
class ClickCounter : public Behaviour {
public:
    int clicks = 0;
    // Bound by the string "Count", which ButtonScene registers, so a clone can be aimed at the
    // counter in its own tree.
    void Count() { ++clicks; }
};

// The buttons are made by member initialisers, so they exist before the constructor body adds
// listeners. Those listeners capture this, so a scene must stay at the address where it was built.
struct ButtonScene : UiControlScene {
    ButtonScene() {
        UiActions::Register("Count", &ClickCounter::Count);
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
    }

    Button* a = Control<Button>("A", {100, 100, 200, 100});
    Button* b = Control<Button>("B", {100, 300, 200, 100});
    int clicksA = 0;
    int clicksB = 0;
};

// A spans x 100 to 300 and y 100 to 200, B the same x and y 300 to 400: the first two points are
// their centres, and the third lies outside both.
const glm::vec2 kOnA(200, 150);
const glm::vec2 kOnB(200, 350);
const glm::vec2 kOff(450, 800);

TEST(ButtonTest, ClicksOnlyOnPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* gesture;
        std::vector<glm::vec2> path;  // press at the first point, release at the last
        int clicksA;
        int clicksB;
    };
    const std::vector<Case> cases = {
        {"press and release on A", {kOnA, kOnA}, 1, 0},
        {"press on A, release off it", {kOnA, kOff}, 0, 0},
        {"press off, release on A", {kOff, kOnA}, 0, 0},
        {"press on A, release on B", {kOnA, kOnB}, 0, 0},
        {"press on A, leave and come back", {kOnA, kOff, kOnA}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        ButtonScene scene;
        scene.Press(c.path.front());
        // Moves are the points strictly between press and release: a path of two has none, a path
        // of three has one. Adding to i avoids subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            scene.Move(c.path[i]);
        }
        EXPECT_EQ(scene.clicksA, 0) << "no click before the release";
        scene.Release(c.path.back());
        EXPECT_EQ(scene.clicksA, c.clicksA);
        EXPECT_EQ(scene.clicksB, c.clicksB);
    }
}

TEST(ButtonTest, AFingerClicksLikeTheMouse) {
    ButtonScene scene;
    scene.input.BeginTouch(0, kOnA);
    scene.world.Step();
    EXPECT_EQ(scene.a->state(), SelectionState::Pressed);
    scene.input.EndTouch(0, kOnA);
    scene.world.Step();
    EXPECT_EQ(scene.clicksA, 1);

    // The same press ended by a cancel: the count stays at 1, yet the button must still leave its
    // pressed state.
    scene.input.BeginTouch(1, kOnA);
    scene.world.Step();
    scene.input.CancelTouch(1);
    scene.world.Step();
    EXPECT_EQ(scene.clicksA, 1) << "a finger the system takes away does not click";
    EXPECT_EQ(scene.a->state(), SelectionState::Normal);
}

TEST(ButtonTest, ShowsHoverPressAndDisabledLooks) {
    ButtonScene scene;
    const Image* image = scene.a->GetComponent<Image>();
    const SelectableLooks& looks = scene.a->looks;
    scene.Move(kOff);
    EXPECT_EQ(image->tint, looks.normal);
    scene.Move(kOnA);
    EXPECT_EQ(scene.a->state(), SelectionState::Highlighted);
    EXPECT_EQ(image->tint, looks.highlighted);
    scene.Press(kOnA);
    EXPECT_EQ(image->tint, looks.pressed);
    // The pointer is still over A after the release, so the look returns to highlighted, not to
    // normal.
    scene.Release(kOnA);
    EXPECT_EQ(image->tint, looks.highlighted);
    scene.a->SetInteractable(false);
    EXPECT_EQ(image->tint, looks.disabled);
}

TEST(ButtonTest, ANonInteractableButtonIgnoresThePointerButStillCoversWhatIsBelow) {
    for (const bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "group not interactable" : "button not interactable");
        ButtonScene scene;
        // B lies under A and would take the click if A let the pointer through.
        scene.b->GetComponent<RectTransform>()->anchoredPosition = {100, 100};
        // The first sibling is drawn beneath later ones, so B, now on A's rectangle, is covered by
        // A.
        scene.b->transform()->SetSiblingIndex(0);
        if (byGroup) {
            scene.a->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
        } else {
            scene.a->SetInteractable(false);
        }
        scene.Click(kOnA);
        EXPECT_EQ(scene.clicksA, 0);
        EXPECT_EQ(scene.clicksB, 0);
        EXPECT_EQ(scene.a->state(), SelectionState::Disabled);
        EXPECT_TRUE(UiHitTest(scene.world, kOnA, {540, 960})) << "game input stays blocked";
    }
}

TEST(ButtonTest, OnlyRunTimeListenersCanBeCleared) {
    ButtonScene scene;
    auto* counter = scene.canvas->gameObject()->AddComponent<ClickCounter>();
    scene.a->onClick.Bind(*counter, "Count");
    scene.Click(kOnA);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(scene.clicksA, 1);

    scene.a->onClick.RemoveAllListeners();
    // The count leaves out bound actions: it is 0 here although the next click still reaches the
    // counter.
    EXPECT_EQ(scene.a->onClick.listenerCount(), 0u);
    scene.Click(kOnA);
    EXPECT_EQ(counter->clicks, 2) << "the bound action stays";
    EXPECT_EQ(scene.clicksA, 1);
}

TEST(ButtonTest, ACloneKeepsItsBoundActionsAimedInsideTheCopy) {
    ButtonScene scene;
    // A panel holding its own counter and a button bound to it.
    RectTransform* panel = scene.Element("Panel", {0, 0, 540, 960});
    auto* counter = panel->gameObject()->AddComponent<ClickCounter>();
    auto* button = scene.Control<Button>("Go", {100, 600, 200, 100}, panel->transform());
    button->onClick.Bind(*counter, "Count");
    int runTime = 0;
    button->onClick.AddListener([&runTime] { ++runTime; });
    // The copy will lie exactly over the original, so the original is hidden to leave one button
    // under the click. The copy inherits the inactive state and must be switched on before it can
    // be clicked.
    panel->gameObject()->SetActive(false);

    GameObject* copy = Instantiate(*panel->gameObject(), scene.canvas->transform());
    copy->SetActive(true);
    scene.Click({200, 650});
    EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(runTime, 0) << "run-time listeners stay with the original";
}

}  // namespace
}  // namespace engine::ui_test
