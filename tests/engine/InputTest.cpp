/*
 * Fixes the frame-by-frame rules of the static Input queries by queuing events on a ScriptedInput
 * and stepping a World. A queued event becomes visible with a step, and edges, typed text and
 * finished touches are gone again one step later. The order is therefore queue, step, then query;
 * querying before the step would still show the previous frame. Input takes no world as an
 * argument and answers for the current one, so several tests build a further World to get a
 * separate state.
 */
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine::input_test {
namespace {

// Held, pressed this frame, released this frame.
struct Edges {
    bool held;
    bool down;
    bool up;
    // Lets whole sequences of frames be compared as vectors.
    friend bool operator==(const Edges&, const Edges&) = default;
};

// Stands in the namespace of Edges so that gtest finds it by argument-dependent lookup and prints
// named flags when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
    return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

Edges KeyEdges(Key key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}

Edges ButtonEdges(int button) {
    return {Input::GetMouseButton(button), Input::GetMouseButtonDown(button),
            Input::GetMouseButtonUp(button)};
}

// The flags are held, down, up. An ordinary press goes through these four in order; on the release
// frame held is already false. A tap inside one frame matches none of them, so its test spells out
// {false, true, true}.
constexpr Edges kIdle{false, false, false};
constexpr Edges kPressed{true, true, false};
constexpr Edges kHeld{true, false, false};
constexpr Edges kReleased{false, false, true};

// What game code sees of a key while its Update runs.
class KeyProbe : public Behaviour {
public:
    std::vector<Edges> seen;

protected:
    void Update() override { seen.push_back(KeyEdges(Key::Space)); }
};

class InputTest : public ::testing::Test {
protected:
    // Must be declared before input, whose initialiser uses it: members are initialised in the
    // order of their declaration.
    World world;
    ScriptedInput& input = ScriptedInput::Install(world);
};

TEST_F(InputTest, AKeyHeldForThreeFramesIsDownOnlyOnTheFirst) {
    // The probe adds one entry per step, five in total. The press queued before the first step is
    // already in the first entry, so input is applied before Update runs in the same frame.
    auto* probe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
    input.PressKey(Key::Space);
    world.Step();
    world.Step();
    world.Step();
    input.ReleaseKey(Key::Space);
    world.Step();
    world.Step();
    EXPECT_EQ(probe->seen, (std::vector<Edges>{kPressed, kHeld, kHeld, kReleased, kIdle}));
    EXPECT_EQ(KeyEdges(Key::A), kIdle);
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameShowBothEdgesThatFrame) {
    // Held tells the state after the frame's events, here up again, while down and up tell that an
    // edge occurred. Both edges are therefore set although the key never reads as held.
    input.TapKey(Key::Return);
    world.Step();
    EXPECT_EQ(KeyEdges(Key::Return), (Edges{false, true, true}));
    world.Step();
    EXPECT_EQ(KeyEdges(Key::Return), kIdle);

    // Released and pressed again within a frame: still held, with both edges.
    input.PressKey(Key::Return);
    world.Step();
    input.ReleaseKey(Key::Return);
    input.PressKey(Key::Return);
    world.Step();
    EXPECT_EQ(KeyEdges(Key::Return), (Edges{true, true, true}));
}

TEST_F(InputTest, RepeatsOfAHeldKeyAndReleasesOfAnIdleKeyChangeNothing) {
    input.PressKey(Key::Left);
    world.Step();
    // A second press without a release must not raise a new down edge; Left would otherwise read
    // {true, true, false} after this step.
    input.PressKey(Key::Left);
    input.ReleaseKey(Key::Right);
    world.Step();
    EXPECT_EQ(KeyEdges(Key::Left), kHeld);
    EXPECT_EQ(KeyEdges(Key::Right), kIdle);
    // Values outside the enumeration are ignored, not read out of bounds.
    input.PressKey(static_cast<Key>(200));
    world.Step();
    EXPECT_EQ(KeyEdges(static_cast<Key>(200)), kIdle);
}

TEST_F(InputTest, PointerButtonsHaveTheSameEdgesAsKeys) {
    input.MovePointer({120.0f, 800.0f});
    input.PressButton(0);
    world.Step();
    EXPECT_EQ(ButtonEdges(0), kPressed);
    EXPECT_EQ(ButtonEdges(1), kIdle);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(120.0f, 800.0f, 0.0f));
    input.MovePointer({130.0f, 790.0f});
    world.Step();
    EXPECT_EQ(ButtonEdges(0), kHeld);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(130.0f, 790.0f, 0.0f));
    // Buttons are tracked apart from one another, so one can go up in the same frame in which
    // another goes down.
    input.ReleaseButton(0);
    input.PressButton(1);
    // A button number outside the supported range is ignored when pressed and reads as idle when
    // queried, as does -1. This differs from GetTouch, which throws for a bad index.
    input.PressButton(7);
    world.Step();
    EXPECT_EQ(ButtonEdges(0), kReleased);
    EXPECT_EQ(ButtonEdges(1), kPressed);
    EXPECT_EQ(ButtonEdges(7), kIdle);
    EXPECT_EQ(ButtonEdges(-1), kIdle);
    // The pointer stays where it was last reported.
    world.Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(130.0f, 790.0f, 0.0f));
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesFrameByFrame) {
    input.BeginTouch(3, {100.0f, 200.0f});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // This is a copy for one frame, so it has to be fetched again after each step.
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 3);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(touch.deltaPosition, glm::vec2(0.0f));

    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame add up.
    input.MoveTouch(3, {110.0f, 200.0f});
    input.MoveTouch(3, {115.0f, 190.0f});
    world.Step();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, glm::vec2(115.0f, 190.0f));
    // The delta is measured from the position of the previous frame, not from the last move: 115 -
    // 100 = 15 and 190 - 200 = -10. Counting from the last move alone would give 5 for x.
    EXPECT_EQ(touch.deltaPosition, glm::vec2(15.0f, -10.0f));

    world.Step();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.deltaPosition, glm::vec2(0.0f));

    // The end carries a position of its own, so the last frame can still show movement: 118 - 115
    // = 3.
    input.EndTouch(3, {118.0f, 190.0f});
    world.Step();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    EXPECT_EQ(touch.position, glm::vec2(118.0f, 190.0f));
    EXPECT_EQ(touch.deltaPosition, glm::vec2(3.0f, 0.0f));

    // An ended touch stays listed for a single frame. After that the list is empty and even index
    // 0 is out of range.
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW((void)Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW((void)Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyTouchedDown) {
    input.BeginTouch(5, {10.0f, 10.0f});
    input.BeginTouch(2, {20.0f, 20.0f});
    world.Step();
    // The canceled finger keeps its place and its last position for one more frame, so finger 9 is
    // added behind it and the count is 3.
    input.CancelTouch(5);
    input.BeginTouch(9, {30.0f, 30.0f});
    // A move of a finger that never touched down is dropped.
    input.MoveTouch(4, {1.0f, 1.0f});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
    // Finger 5 drops out and the others move up one place. An index is good for one frame only;
    // fingerId is what follows a finger across frames.
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEndedInTheNext) {
    // Down, up and down again of one finger, all within one frame: every phase still shows,
    // one frame each, in order.
    input.BeginTouch(1, {50.0f, 60.0f});
    input.EndTouch(1, {52.0f, 60.0f});
    input.BeginTouch(1, {200.0f, 300.0f});
    // The four frames should show the first touch at 50, its end at 52, the second touch at 200,
    // and then the same position at rest. Merging the queued events would lose the short tap.
    std::vector<TouchPhase> phases;
    std::vector<glm::vec2> positions;
    for (int frame = 0; frame < 4; ++frame) {
        world.Step();
        // The second touch of the same finger must wait until the first has left the list, so the
        // two never appear side by side.
        ASSERT_LE(Input::touchCount(), 1);
        if (Input::touchCount() == 1) {
            phases.push_back(Input::GetTouch(0).phase);
            positions.push_back(Input::GetTouch(0).position);
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                               TouchPhase::Began, TouchPhase::Stationary}));
    EXPECT_EQ(positions, (std::vector<glm::vec2>{
                             {50.0f, 60.0f}, {52.0f, 60.0f}, {200.0f, 300.0f}, {200.0f, 300.0f}}));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    input.Type("ab");
    // The two bytes are the UTF-8 form of é. Text from several calls before one step is joined in
    // the order of the calls.
    input.Type("\xC3\xA9");
    world.Step();
    EXPECT_EQ(Input::inputString(), "ab\xC3\xA9");
    world.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ClipboardShortcutsNeedControlHeldAndTheLetterPressedThisFrame) {
    struct Case {
        const char* name;
        std::vector<Key> heldBefore;
        std::vector<Key> pressedNow;
        bool copy;
        bool paste;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"ctrl+c", {}, {Key::LeftControl, Key::C}, true, false, false},
        {"c while ctrl held", {Key::LeftControl}, {Key::C}, true, false, false},
        {"right ctrl+v", {}, {Key::RightControl, Key::V}, false, true, false},
        {"ctrl+x", {Key::LeftControl}, {Key::X}, false, false, true},
        {"c alone", {}, {Key::C}, false, false, false},
        {"ctrl while c held", {Key::C}, {Key::LeftControl}, false, false, false},
        {"shift+v", {}, {Key::LeftShift, Key::V}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so keys left held by one case cannot turn the next into a
        // shortcut.
        World caseWorld;
        ScriptedInput& script = ScriptedInput::Install(caseWorld);
        for (const Key key : c.heldBefore) {
            script.PressKey(key);
        }
        // Uses up the down edge of the keys pressed first, leaving them merely held. In "ctrl
        // while c held" the C has no down edge left when Control arrives, so no copy is expected.
        caseWorld.Step();
        for (const Key key : c.pressedNow) {
            script.PressKey(key);
        }
        caseWorld.Step();
        EXPECT_EQ(Input::IsCopyShortcut(), c.copy);
        EXPECT_EQ(Input::IsPasteShortcut(), c.paste);
        EXPECT_EQ(Input::IsCutShortcut(), c.cut);
        // The shortcut lasts one frame even while the keys stay held.
        caseWorld.Step();
        EXPECT_FALSE(Input::IsCopyShortcut() || Input::IsPasteShortcut() || Input::IsCutShortcut());
    }
}

TEST_F(InputTest, PointerOverUIAsksEveryRegisteredHitTest) {
    // With no hit test registered the answer is false.
    EXPECT_FALSE(Input::IsPointerOverUI(glm::vec2(10.0f, 10.0f)));
    // A bottom bar and a button in the top right corner.
    const int bar = Input::AddUIHitTest([](glm::vec2 p) { return p.y < 100.0f; });
    std::vector<glm::vec2> asked;
    Input::AddUIHitTest([&asked](glm::vec2 p) {
        asked.push_back(p);
        return p.x > 440.0f && p.y > 860.0f;
    });
    EXPECT_TRUE(Input::IsPointerOverUI(glm::vec2(270.0f, 50.0f)));
    EXPECT_TRUE(Input::IsPointerOverUI(glm::vec2(500.0f, 900.0f)));
    // Misses both areas: 480 is not below 100, and 270 is not above 440.
    EXPECT_FALSE(Input::IsPointerOverUI(glm::vec2(270.0f, 480.0f)));

    // Pointer and finger are put in different places, the pointer on the corner button and the
    // finger over neither area, so a query that used the wrong position would give the opposite
    // answer.
    input.MovePointer({500.0f, 900.0f});
    input.BeginTouch(7, {270.0f, 480.0f});
    world.Step();
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_FALSE(Input::IsTouchOverUI(7));
    // No finger 8 is down, which counts as not over the UI rather than as an error.
    EXPECT_FALSE(Input::IsTouchOverUI(8));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), glm::vec2(270.0f, 480.0f));

    // Removes the bar alone; the corner test goes on answering. The unknown id after it is
    // ignored.
    Input::RemoveUIHitTest(bar);
    Input::RemoveUIHitTest(12345);
    EXPECT_FALSE(Input::IsPointerOverUI(glm::vec2(270.0f, 50.0f)));
    EXPECT_TRUE(Input::IsPointerOverUI(glm::vec2(500.0f, 900.0f)));
}

TEST_F(InputTest, EventsQueuedForAFrameArriveInThatFrame) {
    // Frames are counted from 1, the first step. The press for frame 3 is thus the third entry of
    // seen, and the release for frame 5 is the fifth.
    input.QueueAt(3, KeyEvent{Key::Space, true});
    input.QueueAt(5, KeyEvent{Key::Space, false});
    std::vector<Edges> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        world.Step();
        seen.push_back(KeyEdges(Key::Space));
    }
    EXPECT_EQ(seen, (std::vector<Edges>{kIdle, kIdle, kPressed, kHeld, kReleased, kIdle}));
    EXPECT_EQ(input.pendingCount(), 0u);
    // A frame already past is not lost: it arrives in the next frame stepped.
    input.QueueAt(2, KeyEvent{Key::A, true});
    // Six steps have already run, so the event meant for frame 2 shows up in the seventh.
    world.Step();
    EXPECT_EQ(KeyEdges(Key::A), kPressed);
}

TEST_F(InputTest, EachWorldHasItsOwnInput) {
    input.PressKey(Key::A);
    world.Step();
    {
        // Building a second world makes it the one Input answers for, and its end hands that role
        // back. It has no scripted input installed, yet the queries still answer, with nothing
        // pressed.
        World other;
        other.Step();
        EXPECT_EQ(KeyEdges(Key::A), kIdle);
        EXPECT_FALSE(Input::IsPointerOverUI(glm::vec2(0.0f)));
    }
    // The outer world was not stepped in the meantime, so even the down edge of its last frame is
    // still there.
    EXPECT_EQ(KeyEdges(Key::A), kPressed);
}

}  // namespace
}  // namespace engine::input_test
