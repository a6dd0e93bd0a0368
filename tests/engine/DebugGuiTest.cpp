/*
 * Checks a debug overlay whose buttons are tested for a hit during the very call that draws them.
 * BeginFrame opens a pass by taking the pointer and emptying the draw list, and the Label and
 * Button calls that follow append to that list. This state is static, so each test opens its own
 * pass before it reads a result. DebugGui::Draw wraps the same cycle around the behaviours of a
 * world, which is where ButtonPanel comes in.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/debug/DebugGui.h"

namespace debug_gui_test {

using engine::DebugDrawKind;
using engine::DebugGui;
using engine::DebugPointer;
using engine::DebugRect;

// Draws one button and remembers whether it was clicked in the last pass.
class ButtonPanel : public engine::Behaviour {
public:
    DebugRect rect{100.0f, 50.0f, 150.0f, 70.0f};
    std::string text = "Go";
    // Adds up over passes and is never reset, so a press that leaked into a second pass would show
    // as 2.
    int clicks = 0;

protected:
    void OnDebugGui() override {
        if (DebugGui::Button(rect, text)) {
            ++clicks;
        }
    }
};

// A 400 x 300 screen: screen y = 300 - overlay y.
class DebugGuiTest : public ::testing::Test {
protected:
    // The flip needs the screen height, and the resolution is static state, so it is set anew for
    // each test.
    DebugGuiTest() { engine::Screen::SetResolution(400, 300); }

    // Whether a lone button at (100, 50, 150, 70) takes a pointer at `screen`.
    static bool Clicks(glm::vec2 screen, bool pressed) {
        // Each call opens a fresh pass, so a press used up by one case cannot affect the next.
        DebugGui::BeginFrame({screen, pressed});
        return DebugGui::Button({100.0f, 50.0f, 150.0f, 70.0f}, "Go");
    }

    // Objects made with GameObject::Create land here without being handed the world, so it has to
    // exist before they are created.
    engine::World world;
};

TEST_F(DebugGuiTest, ButtonTakesAPressInsideItsRectWithScreenYFlipped) {
    struct Case {
        const char* what;
        glm::vec2 screen;
        bool pressed;
        bool clicked;
    };
    // The rect covers overlay x in [100, 250) and y in [50, 120): screen y in (180, 250].
    const std::vector<Case> cases = {
        {"press in the middle", {175.0f, 215.0f}, true, true},
        {"pointer inside but not pressed this frame", {175.0f, 215.0f}, false, false},
        {"top-left corner is inside", {100.0f, 250.0f}, true, true},
        {"right edge is outside", {250.0f, 215.0f}, true, false},
        {"bottom edge is outside", {175.0f, 180.0f}, true, false},
        {"unflipped y would be inside, flipped is not", {175.0f, 60.0f}, true, false},
        {"left of the rect", {99.0f, 215.0f}, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Clicks(test.screen, test.pressed), test.clicked);
    }
}

TEST_F(DebugGuiTest, DrawListKeepsCallsInOrderUntilTheNextPass) {
    // Screen (0, 300) flips to overlay (0, 0), the corner that belongs to the button. The label
    // covers that point too and is drawn first, yet it does not take the press.
    DebugGui::BeginFrame({{0.0f, 300.0f}, true});
    engine::DebugTextStyle style;
    style.fontSize = 6;
    style.textColor = {0.0f, 0.0f, 0.5f, 1.0f};
    DebugGui::Label({0.0f, 0.0f, 400.0f, 6.0f}, "16.7 ms", style);
    EXPECT_TRUE(DebugGui::Button({0.0f, 0.0f, 10.0f, 10.0f}, "A"));

    const auto& list = DebugGui::drawList();
    // Stops the test here on a wrong size, since the lines below index into the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DebugDrawKind::Label);
    EXPECT_EQ(list[0].text, "16.7 ms");
    EXPECT_EQ(list[0].style.fontSize, 6);
    EXPECT_EQ(list[0].style.textColor, style.textColor);
    EXPECT_FLOAT_EQ(list[0].rect.width, 400.0f);
    EXPECT_EQ(list[1].kind, DebugDrawKind::Button);
    EXPECT_EQ(list[1].text, "A");
    EXPECT_TRUE(list[1].clicked);

    DebugGui::BeginFrame({});
    EXPECT_TRUE(DebugGui::drawList().empty());
}

TEST_F(DebugGuiTest, OnePressActsOnTheFirstButtonThatHoldsIt) {
    // Overlay (20, 20), which lies in both rects: the first covers 0 to 50 on each axis, the
    // second 10 to 60.
    DebugGui::BeginFrame({{20.0f, 280.0f}, true});
    EXPECT_TRUE(DebugGui::Button({0.0f, 0.0f, 50.0f, 50.0f}, "first"));
    EXPECT_FALSE(DebugGui::Button({10.0f, 10.0f, 50.0f, 50.0f}, "overlapping"));
    // A button that misses out on the press is still drawn.
    ASSERT_EQ(DebugGui::drawList().size(), 2u);
    EXPECT_FALSE(DebugGui::drawList()[1].clicked);
}

TEST_F(DebugGuiTest, DrawRunsTheOverlayOfLiveBehavioursOnly) {
    ButtonPanel* shown = engine::GameObject::Create("shown")->AddComponent<ButtonPanel>();
    ButtonPanel* hidden = engine::GameObject::Create("hidden")->AddComponent<ButtonPanel>();
    hidden->text = "Hidden";
    // Both panels use the same rect, so a hidden one that still ran would add a second entry.
    hidden->gameObject()->SetActive(false);
    world.Step();

    const auto& list = DebugGui::Draw(world, {{175.0f, 215.0f}, true});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "Go");
    EXPECT_EQ(shown->clicks, 1);
    EXPECT_EQ(hidden->clicks, 0);

    // The press of one frame does not carry into the next pass.
    DebugGui::Draw(world, {{175.0f, 215.0f}, false});
    EXPECT_EQ(shown->clicks, 1);
}

}  // namespace debug_gui_test
