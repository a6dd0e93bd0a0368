/*
 * Drives toggles, dropdowns and scroll views with scripted gestures and direct setter calls, then
 * checks the value each one keeps, what it shows and what its listeners were told. A gesture feeds
 * the scripted input and steps the world, so a control has reacted by the time the call returns.
 * The two scene structs extend the shared scene with one ready control each, and their listeners
 * or child items give the tests something to observe. Coordinates are canvas units from the
 * bottom-left, which equal pixels here.
 */
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "UiControlScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiRaycast.h"

namespace engine::ui_test {
namespace {

TEST(ToggleTest, AClickFlipsItAndShowsTheMark) {
    UiControlScene scene;
    auto* toggle = scene.Control<Toggle>("Remember", {100, 100, 80, 80});
    // The mark covers the whole toggle and has an image of its own, so the first click lands on
    // this child and still has to reach the toggle above it.
    auto* mark = scene.Element("Mark", {0, 0, 80, 80}, toggle->transform())
                     ->gameObject()
                     ->AddComponent<Image>();
    toggle->graphic = mark;
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&told](bool on) { told.push_back(on); });

    scene.Click({140, 140});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    scene.Click({140, 140});
    // The toggle starts on, so the two clicks told false and then true. Setting true again is no
    // change and tells nobody, and the last call is silent but still hides the mark.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mark->enabled());
}

// Takes the chosen kind through an action bound in the scene.
class KindListener : public Behaviour {
public:
    std::vector<int> kinds;
    int refreshes = 0;
    void OnKind(int kind) { kinds.push_back(kind); }
    void Refresh() { ++refreshes; }
};

// The base scene is complete before the members are initialized, so `kind` can be created in its
// own initializer and the constructor body can hang the caption below it.
struct DropdownScene : UiControlScene {
    DropdownScene() {
        caption = Element("Label", {0, 0, 300, 60}, kind->transform())
                      ->gameObject()
                      ->AddComponent<Text>();
        kind->captionText = caption;
        kind->AddOptions({"E-mail", "User id", "Wallet"});
        kind->onValueChanged.AddListener([this](int v) { values.push_back(v); });
    }

    Dropdown* kind = Control<Dropdown>("Kind", {100, 600, 300, 60});
    Text* caption = nullptr;
    std::vector<int> values;
};

TEST(DropdownTest, ValuesStayWithinTheOptionsAndShowInTheCaption) {
    DropdownScene scene;
    EXPECT_EQ(scene.caption->text, "E-mail");
    struct Case {
        int set;
        int kept;
    };
    // The cases share one dropdown that starts at 0, so their order matters: 2 is a change, 7 is
    // held to the last index 2 and changes nothing, -1 is raised to 0, and 1 is taken as it is.
    for (const Case c : {Case{2, 2}, Case{7, 2}, Case{-1, 0}, Case{1, 1}}) {
        scene.kind->SetValue(c.set);
        EXPECT_EQ(scene.kind->value(), c.kept) << c.set;
    }
    EXPECT_EQ(scene.values, (std::vector<int>{2, 0, 1})) << "told only of real changes";
    EXPECT_EQ(scene.caption->text, "User id");
    scene.kind->SetValueWithoutNotify(2);
    EXPECT_EQ(scene.caption->text, "Wallet");
    scene.kind->ClearOptions();
    EXPECT_EQ(scene.kind->value(), 0);
    EXPECT_EQ(scene.caption->text, "");
}

TEST(DropdownTest, BoundActionsTakeTheValueOrNothing) {
    DropdownScene scene;
    // Both actions are registered by name before they are bound. One takes the chosen value and
    // the other takes nothing, yet each runs once per change.
    UiActions::Register("OnKind", &KindListener::OnKind);
    UiActions::Register("Refresh", &KindListener::Refresh);
    auto* listener = scene.canvas->gameObject()->AddComponent<KindListener>();
    scene.kind->onValueChanged.Bind(*listener, "OnKind");
    scene.kind->onValueChanged.Bind(*listener, "Refresh");
    scene.kind->onValueChanged.Bind(*listener, "Missing");
    scene.kind->SetValue(2);
    scene.kind->SetValue(1);
    EXPECT_EQ(listener->kinds, (std::vector<int>{2, 1}));
    EXPECT_EQ(listener->refreshes, 2);
    EXPECT_EQ(scene.values, (std::vector<int>{2, 1})) << "an unknown action stops nothing";
}

TEST(DropdownTest, TheListOpensOnAClickAndAnOptionChoosesItself) {
    DropdownScene scene;
    scene.Click({250, 630});
    ASSERT_TRUE(scene.kind->isExpanded());
    // Rows of 60 below the dropdown: "Wallet" is the third.
    scene.Click({250, 600 - 150});
    EXPECT_FALSE(scene.kind->isExpanded());
    EXPECT_EQ(scene.kind->value(), 2);
    EXPECT_EQ(scene.values, std::vector<int>{2});

    // The second point lies right of the dropdown's edge at x = 400, so it hits no row and the
    // choice stays.
    scene.Click({250, 630});
    scene.Click({500, 900});
    EXPECT_FALSE(scene.kind->isExpanded()) << "a click elsewhere closes it";
    EXPECT_EQ(scene.kind->value(), 2);
}

// A view of 400 units onto a column of 1000, starting at its top.
struct ScrollScene : UiControlScene {
    ScrollScene() {
        view->gameObject()->AddComponent<RectMask>();
        RectTransform* column = Element("Content", {0, 0, 300, 1000}, view->transform());
        // Replaces the bottom-left anchoring from Element. The column's top now meets the view's
        // top at y = 600 and its bottom is at 600 - 1000 = -400, which leaves 600 units to scroll.
        column->anchorMin = column->anchorMax = column->pivot = {0.0f, 1.0f};
        column->anchoredPosition = {0.0f, 0.0f};
        view->content = column;
        bottomItem = Element("Bottom", {0, 0, 300, 100}, column->transform())
                         ->gameObject()
                         ->AddComponent<Image>();
    }

    ScrollRect* view = Control<ScrollRect>("View", {100, 200, 300, 400});
    Image* bottomItem = nullptr;
};

TEST(ScrollRectTest, DragAndWheelMoveTheContentWithinItsEnds) {
    ScrollScene scene;
    EXPECT_FLOAT_EQ(scene.view->verticalNormalizedPosition(), 1.0f) << "at the top";
    // Content follows the pointer: 150 units up out of 600 takes the position from 1 to 1 - 150 /
    // 600 = 0.75.
    scene.Drag({250, 300}, {250, 450});
    EXPECT_NEAR(scene.view->verticalNormalizedPosition(), 0.75f, 1e-4f) << "150 of 600 down";
    // Asks for 600 more units when only 450 are left.
    scene.Drag({250, 300}, {250, 900});
    EXPECT_FLOAT_EQ(scene.view->verticalNormalizedPosition(), 0.0f) << "clamped at the bottom";

    scene.input.MovePointer({250, 400});
    // The wheel acts on the view under the pointer and is read during the step. Two units of it
    // move the content 120 units back towards the top.
    scene.input.TurnWheel({0, 2});
    scene.world.Step();
    EXPECT_NEAR(scene.view->verticalNormalizedPosition(), 120.0f / 600.0f, 1e-4f);
    scene.view->SetVerticalNormalizedPosition(0.95f);
    scene.view->SetVerticalNormalizedPosition(scene.view->verticalNormalizedPosition() + 0.1f);
    EXPECT_FLOAT_EQ(scene.view->verticalNormalizedPosition(), 1.0f);
    scene.view->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(scene.view->verticalNormalizedPosition(), 0.0f);
}

TEST(ScrollRectTest, ContentOutsideTheViewTakesNoHits) {
    ScrollScene scene;
    // At the top the bottom item lies below the view.
    EXPECT_EQ(UiRaycast(scene.world, {250, 150}, {540, 960}), nullptr);
    // The column's bottom now rests on the view's bottom, so the item covers y from 200 to 300 and
    // wins over the view's own image behind it.
    scene.view->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(UiRaycast(scene.world, {250, 250}, {540, 960}), scene.bottomItem);
}

TEST(ScrollRectTest, ADragThatStartsOnAButtonScrollsWithoutClicking) {
    ScrollScene scene;
    auto* item =
        scene.Control<Button>("Item", {0, 900, 300, 100}, scene.view->content->transform());
    int clicks = 0;
    item->onClick.AddListener([&clicks] { ++clicks; });
    // The button starts at y 500 to 600 and moves up 40 with the content, so the release at 590 is
    // still on it. The drag alone has to suppress the click.
    scene.Drag({250, 550}, {250, 590});
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scene.view->verticalNormalizedPosition(), 1.0f);
    scene.Click({250, 560});
    EXPECT_EQ(clicks, 1) << "a still press clicks";
}

}  // namespace
}  // namespace engine::ui_test
