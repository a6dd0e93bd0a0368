/*
 * Feeds hand-built SDL events to SdlInput and reads the outcome through Input, so no real window
 * is needed. The fixture installs the source in a World; Frame passes events to Handle, and the
 * following Step turns them into one frame of pointer, touch, key and text state. Window and quit
 * events are given to Handle directly, because they answer with a WindowSignal. The last test goes
 * through SDL's own queue instead.
 */
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"

namespace engine::sdl_input_test {
namespace {

using ::testing::ElementsAre;

// --- Synthetic SDL events -------------------------------------------------------------------

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The type chooses between press and release. The position is in window coordinates counted from
// the top left, as SDL reports it.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    // The key code is filled in but the scancode is not, so these tests rely on the source mapping
    // keys by code.
    event.key.keysym.sym = code;
    return event;
}

// x and y are fractions of the window from 0 to 1, with y growing downwards. The default device
// stands for an ordinary touch screen; one test passes SDL_MOUSE_TOUCHID instead.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // At most one byte less than the field is copied, and strncpy fills what a shorter text leaves
    // with zeros.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Wheel(int x, int y, Uint32 direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    // SDL_MOUSEWHEEL_FLIPPED says that the x and y values have the opposite sign to normal
    // scrolling.
    event.wheel.direction = direction;
    return event;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// A window of 270x480 screen coordinates drawing 540x960 pixels: a display of double density.
class SdlInputTest : public ::testing::Test {
protected:
    // Gives a scale of 2 on both axes, which the expected pixel positions below count on unless a
    // test sets another size.
    SdlInputTest() { input.SetWindowSize({270, 480}, {540, 960}); }

    // Hands the events to the source, then steps the frame that reads them.
    void Frame(const std::vector<SDL_Event>& events = {}) {
        for (const SDL_Event& event : events) {
            // Any signal fails the test here, so events that cause one must go to Handle and not
            // through Frame.
            EXPECT_EQ(input.Handle(event), std::nullopt) << "an input event is no window signal";
        }
        world.Step();
    }

    World world;
    // The world must be declared first, since members are initialised in order and SetSource needs
    // it. The source is handed over to Input, and the cast back is valid because the object passed
    // in is an SdlInput.
    SdlInput& input = static_cast<SdlInput&>(Input::SetSource(world, std::make_unique<SdlInput>()));
};

// --- Pointer --------------------------------------------------------------------------------

TEST_F(SdlInputTest, TheWheelAddsUpForOneFrameWithUpAlwaysPositive) {
    // The reference is taken once and read after each frame, as the state is updated in place.
    const InputState& state = Input::Install(world);
    Frame({Wheel(0, 1, SDL_MOUSEWHEEL_NORMAL), Wheel(1, 2, SDL_MOUSEWHEEL_NORMAL)});
    // The two events are summed per axis: 0 + 1 and 1 + 2.
    EXPECT_EQ(state.wheelDelta(), glm::vec2(1.0f, 3.0f));
    // A flipped -1 counts as +1. The 3 of the previous frame is not carried over.
    Frame({Wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED)});
    EXPECT_EQ(state.wheelDelta(), glm::vec2(0.0f, 1.0f)) << "natural scrolling is undone";
    Frame();
    EXPECT_EQ(state.wheelDelta(), glm::vec2(0.0f));
}

// Expected pixels are x * drawable.x / window.x and drawable.y - y * drawable.y / window.y. For
// the last case, 20 * 150 / 100 = 30 and 300 - 10 * 300 / 100 = 270.
struct PointerCase {
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::ivec2 sdlPosition;
    glm::vec2 pixels;
};

TEST_F(SdlInputTest, PointerIsInDrawablePixelsWithTheOriginAtTheBottomLeft) {
    const std::vector<PointerCase> cases{
        // Double density: top-left, centre, bottom-right of the window.
        {{270, 480}, {540, 960}, {0, 0}, {0.0f, 960.0f}},
        {{270, 480}, {540, 960}, {135, 240}, {270.0f, 480.0f}},
        {{270, 480}, {540, 960}, {270, 480}, {540.0f, 0.0f}},
        // One pixel per coordinate; only y flips.
        {{800, 600}, {800, 600}, {10, 100}, {10.0f, 500.0f}},
        // Each axis has its own scale.
        {{100, 100}, {150, 300}, {20, 10}, {30.0f, 270.0f}},
    };
    for (const PointerCase& c : cases) {
        // Set before the event is handed over, so that the position is converted with this case's
        // sizes.
        input.SetWindowSize(c.window, c.drawable);
        Frame({MouseMotion(c.sdlPosition.x, c.sdlPosition.y)});
        EXPECT_EQ(glm::vec2(Input::mousePosition()), c.pixels)
            << "window " << c.window.x << "x" << c.window.y << " at " << c.sdlPosition.x << ","
            << c.sdlPosition.y;
    }
}

TEST_F(SdlInputTest, ButtonEdgesLastOneFrameAndThePressMovesThePointer) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 400)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The press carries its own position, so no motion event is needed: 100 * 2 = 200 and (480 -
    // 400) * 2 = 160.
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(200.0f, 160.0f));

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "down lasts one frame";
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 400)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "up lasts one frame";
}

TEST_F(SdlInputTest, RightAndMiddleAreSecondaryAndMiddleButtonsAndOthersAreDropped) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5)});
    EXPECT_FALSE(Input::GetMouseButton(0));
    // SDL numbers left, middle, right as 1, 2, 3, while the engine has right at 1 and middle at 2.
    // Subtracting one would swap the two.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // The accepted presses at 0,0 put the pointer in the top-left corner. Had the X1 press
    // counted, it would be at 10, 950.
    EXPECT_EQ(glm::vec2(Input::mousePosition()), glm::vec2(0.0f, 960.0f))
        << "a dropped button does not move the pointer";
}

// --- Touches --------------------------------------------------------------------------------

TEST_F(SdlInputTest, AFingerGoesThroughBeganMovedStationaryEnded) {
    Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // 0.5 * 540 = 270 across, and (1 - 0.25) * 960 = 720 up from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270.0f, 720.0f));
    const int id = Input::GetTouch(0).fingerId;

    // A resting finger sends no events, yet its touch must stay in the list.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Frame({Finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From 270, 720 to 405, 480. Moving down the screen gives a negative y because the origin is
    // at the bottom.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(135.0f, -240.0f));

    Frame({Finger(SDL_FINGERUP, 77, 0.75f, 0.5f)});
    // The ended touch stays listed for this one frame, so that readers can see the lift; the next
    // frame drops it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).fingerId, id) << "the id stays for the whole contact";

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReusedOnceFree) {
    // SDL's finger ids can be large and in no order, whereas the engine hands out small ids from 0
    // in order of arrival.
    const SDL_FingerID first = 1'000'000'007;
    const SDL_FingerID second = 42;
    Frame({Finger(SDL_FINGERDOWN, first, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, second, 0.9f, 0.9f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Frame({Finger(SDL_FINGERUP, first, 0.1f, 0.1f)});
    Frame({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 42 has moved up to index 0 but keeps id 1, and the new finger is at index 1 with id
    // 0. Index and id are therefore not interchangeable.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free id";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, TouchesMadeUpFromTheMouseAndMovesOfUnknownFingersAreDropped) {
    // SDL can make touches out of mouse clicks; taking them would report one click as both a
    // button and a finger. Finger 9 never went down, so its move and lift have no contact to
    // change.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
           Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, LosingTheFocusCancelsTheFingersAndPauses) {
    Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), WindowSignal::Paused);
    // No finger event is sent here: the cancel comes from the focus loss and shows in the next
    // frame.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    // The finger's later lift belongs to a contact that is over.
    Frame({Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    // The cancelled touch has had its one frame, and the late lift must not bring it back as
    // Ended.
    EXPECT_EQ(Input::touchCount(), 0);
}

// --- Keys and text --------------------------------------------------------------------------

struct KeyCase {
    SDL_Keycode code;
    Key key;
};

TEST_F(SdlInputTest, SdlKeysMapToEngineKeys) {
    // Letters and digits are checked at the ends of their runs, A and Z, 0 and 9. Return is listed
    // twice because the keypad's Enter shares it.
    const std::vector<KeyCase> cases{
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_a, Key::A},
        {SDLK_d, Key::D},
        {SDLK_r, Key::R},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_9, Key::Digit9},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_TAB, Key::Tab},
        {SDLK_DELETE, Key::Delete},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftControl},
        {SDLK_RCTRL, Key::RightControl},
    };
    for (const KeyCase& c : cases) {
        Frame({KeyPress(SDL_KEYDOWN, c.code)});
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        // The release gets a frame of its own so that both edges can be seen, and it leaves the
        // key up for the next case. The second Return case needs that to see a new press.
        Frame({KeyPress(SDL_KEYUP, c.code)});
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.code);
        EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetKeyName(c.code);
    }
}

TEST_F(SdlInputTest, KeysWithoutAnEngineKeyAreDropped) {
    // Neighbours of the mapped runs and keys the game does not read.
    Frame({KeyPress(SDL_KEYDOWN, SDLK_F1), KeyPress(SDL_KEYDOWN, SDLK_LALT),
           KeyPress(SDL_KEYDOWN, SDLK_a - 1), KeyPress(SDL_KEYDOWN, SDLK_z + 1),
           KeyPress(SDL_KEYDOWN, SDLK_0 - 1), KeyPress(SDL_KEYDOWN, SDLK_9 + 1)});
    // Goes through all engine keys, because a range check that is off by one could land on any
    // unrelated key.
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        EXPECT_FALSE(Input::GetKey(static_cast<Key>(key))) << "key " << key;
    }
}

TEST_F(SdlInputTest, ControlWithCVOrXIsTheClipboardShortcut) {
    Frame({KeyPress(SDL_KEYDOWN, SDLK_LCTRL), KeyPress(SDL_KEYDOWN, SDLK_c)});
    EXPECT_TRUE(Input::IsCopyShortcut());
    // Control is still held from the frame before; V is the new press.
    Frame({KeyPress(SDL_KEYDOWN, SDLK_v)});
    EXPECT_TRUE(Input::IsPasteShortcut());
    // Both events fall in one frame, but control is already up when X goes down, so holding it
    // earlier does not count.
    Frame({KeyPress(SDL_KEYUP, SDLK_LCTRL), KeyPress(SDL_KEYDOWN, SDLK_x)});
    EXPECT_FALSE(Input::IsCutShortcut()) << "control was let go first";
}

TEST_F(SdlInputTest, TypedTextArrivesInOrderForOneFrame) {
    // The second text is a single character of two UTF-8 bytes, which must come through whole and
    // after the first text.
    Frame({Text("ab"), Text("\xC3\xA7")});
    EXPECT_EQ(Input::inputString(), "ab\xC3\xA7");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

// --- Window signals -------------------------------------------------------------------------

TEST_F(SdlInputTest, TheAppPausesOnceWhileUnfocusedOrMinimised) {
    // Lost focus and minimising are two separate reasons to pause. A signal is given when the
    // first reason appears and when the last one goes, not for each event.
    std::vector<std::optional<WindowSignal>> signals;
    for (const SDL_WindowEventID id :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED,
          SDL_WINDOWEVENT_MOVED}) {
        signals.push_back(input.Handle(Window(id)));
    }
    // Focus loss pauses and minimising adds nothing. Regained focus is not enough while still
    // minimised, so the restore resumes. The second minimise pauses again, maximising ends it, and
    // a move changes neither reason.
    EXPECT_THAT(signals,
                ElementsAre(WindowSignal::Paused, std::nullopt, std::nullopt, WindowSignal::Resumed,
                            WindowSignal::Paused, WindowSignal::Resumed, std::nullopt));
}

TEST_F(SdlInputTest, QuitAndSizeChangesAreSignals) {
    EXPECT_EQ(input.Handle(Quit()), WindowSignal::Quit);
    EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowSignal::Resized);
    // Another display can have another pixel density, so the drawable size may change even when
    // the window's size does not.
    EXPECT_EQ(input.Handle(Window(SDL_WINDOWEVENT_DISPLAY_CHANGED)), WindowSignal::Resized);
}

TEST_F(SdlInputTest, PumpingTakesSdlsQueueInOrder) {
    // The event subsystem has to be running before anything can be pushed to the queue.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Each event is copied into the loop variable because SDL_PushEvent takes a non-const pointer.
    // SDL makes its own copy, so the variable may go away.
    for (SDL_Event event : {KeyPress(SDL_KEYDOWN, SDLK_SPACE), Quit(), Text("x")}) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The key and the text are kept for the frame; window signals alone are returned.
    EXPECT_THAT(input.PumpEvents(), ElementsAre(WindowSignal::Quit));
    EXPECT_THAT(input.PumpEvents(), ::testing::IsEmpty()) << "the queue was emptied";
    // SDL can be shut down before the step because the source already holds the input it pumped.
    SDL_Quit();
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // The text was queued behind the quit event, so this also shows that pumping does not stop at
    // a quit.
    EXPECT_EQ(Input::inputString(), "x");
}

}  // namespace
}  // namespace engine::sdl_input_test
