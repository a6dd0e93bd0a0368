/*
 * Answers questions about a world's input from one InputStatics per world, which holds the state,
 * the event source, the event buffer and the UI hit tests. StaticsOf adds a frame hook on first
 * use; in the input phase that hook starts the state's new frame, polls the source and applies
 * what it delivered, and the getters then read the result. Calls that name no world use the one
 * from World::Require, while SetSource and Install are given theirs.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

// Everything input keeps per world.
struct InputStatics {
    InputState state;
    std::unique_ptr<InputSource> source;
    std::vector<InputEvent> events;
    std::vector<std::pair<int, Input::HitTest>> hitTests;
    int nextHitTestId = 1;
    bool installed = false;
};

InputStatics& StaticsOf(World& world) {
    InputStatics& statics = world.Statics<InputStatics>();
    if (!statics.installed) {
        // Set once so that a world gets a single hook. A second one would call BeginFrame again in
        // the same frame and wipe the Down and Up changes just applied.
        statics.installed = true;
        // The statics live as long as the world, and its hooks never run after that.
        world.AddFrameHook(FramePhase::Input, [&statics, &world] {
            // Comes before the new events, since it clears the one-frame changes, and runs without
            // a source too, so that those changes do not linger.
            statics.state.BeginFrame();
            if (statics.source) {
                statics.source->Poll(world.clock().frameCount, statics.events);
            }
            for (const InputEvent& event : statics.events) {
                statics.state.Apply(event);
            }
            // Poll appends to this buffer, so events left in it would be applied again next frame.
            statics.events.clear();
        });
    }
    return statics;
}

InputStatics& Current() {
    return StaticsOf(World::Require());
}

const InputState& State() {
    return Current().state;
}

bool ControlHeld() {
    return State().GetKey(Key::LeftControl) || State().GetKey(Key::RightControl);
}

}  // namespace

bool Input::GetKey(Key key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return State().GetKeyUp(key);
}

glm::vec3 Input::mousePosition() {
    return glm::vec3(State().pointerPosition(), 0.0f);
}
bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}

int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches();
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) +
                                " is outside the " + std::to_string(touches.size()) +
                                " touches of this frame; check touchCount() first");
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::string& Input::inputString() {
    return State().inputString();
}

bool Input::IsCopyShortcut() {
    return ControlHeld() && State().GetKeyDown(Key::C);
}
bool Input::IsPasteShortcut() {
    return ControlHeld() && State().GetKeyDown(Key::V);
}
bool Input::IsCutShortcut() {
    return ControlHeld() && State().GetKeyDown(Key::X);
}

bool Input::IsPointerOverUI(glm::vec2 screenPoint) {
    // A copy, so that a hit test may add or remove hit tests.
    const auto tests = Current().hitTests;
    return std::any_of(tests.begin(), tests.end(),
                       [screenPoint](const auto& entry) { return entry.second(screenPoint); });
}

bool Input::IsPointerOverUI() {
    return IsPointerOverUI(State().pointerPosition());
}

bool Input::IsTouchOverUI(int fingerId) {
    const Touch* touch = State().FindTouch(fingerId);
    // A lifted finger stays in the list until the next BeginFrame, so this still answers for it
    // during the frame in which it lifts.
    return touch != nullptr && IsPointerOverUI(touch->position);
}

int Input::AddUIHitTest(HitTest test) {
    InputStatics& statics = Current();
    // Ids count up per world and are not handed out again on removal, so an old id does not remove
    // a newer test.
    const int id = statics.nextHitTestId++;
    statics.hitTests.emplace_back(id, std::move(test));
    return id;
}

void Input::RemoveUIHitTest(int id) {
    std::erase_if(Current().hitTests, [id](const auto& entry) { return entry.first == id; });
}

InputSource& Input::SetSource(World& world, std::unique_ptr<InputSource> source) {
    if (!source) {
        throw std::invalid_argument("Input::SetSource: the source must not be null");
    }
    InputStatics& statics = StaticsOf(world);
    // Destroys the previous source, so a reference to it from an earlier call no longer holds.
    statics.source = std::move(source);
    return *statics.source;
}

const InputState& Input::Install(World& world) {
    return StaticsOf(world).state;
}

}  // namespace engine
