/*
 * Holds input events in one list until a poll reaches their frame. The shortcuts build an event
 * and pass it to Queue, which stamps it frame 0, while QueueAt stamps a given frame. Poll appends
 * what is due and keeps the rest.
 */
#include "engine/input/ScriptedInput.h"

#include <memory>

#include "engine/input/Input.h"

namespace engine {

ScriptedInput& ScriptedInput::Install(World& world) {
    // The downcast holds only while SetSource returns the very source it was given.
    return static_cast<ScriptedInput&>(Input::SetSource(world, std::make_unique<ScriptedInput>()));
}

void ScriptedInput::Queue(InputEvent event) {
    pending_.push_back({0, std::move(event)});
}

void ScriptedInput::QueueAt(std::int64_t frame, InputEvent event) {
    pending_.push_back({frame, std::move(event)});
}

void ScriptedInput::TapKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

void ScriptedInput::BeginTouch(int fingerId, glm::vec2 position) {
    Queue(TouchEvent{fingerId, TouchPhase::Began, position});
}

void ScriptedInput::MoveTouch(int fingerId, glm::vec2 position) {
    Queue(TouchEvent{fingerId, TouchPhase::Moved, position});
}

void ScriptedInput::EndTouch(int fingerId, glm::vec2 position) {
    Queue(TouchEvent{fingerId, TouchPhase::Ended, position});
}

void ScriptedInput::CancelTouch(int fingerId) {
    Queue(TouchEvent{fingerId, TouchPhase::Canceled, glm::vec2(0.0f)});
}

void ScriptedInput::Poll(std::int64_t frame, std::vector<InputEvent>& events) {
    // Delivered in the order queued; the rest keep theirs.
    std::vector<Pending> later;
    for (Pending& pending : pending_) {
        // Frame 0 and frames already past are due at once: stamps 0, 5, 3 polled at frame 4
        // deliver the first and third.
        if (pending.frame <= frame) {
            events.push_back(std::move(pending.event));
        } else {
            later.push_back(std::move(pending));
        }
    }
    pending_ = std::move(later);
}

}  // namespace engine
