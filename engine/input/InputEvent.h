#pragma once

#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// What a platform reports to the input state, in the order it happened. Positions are
// screen pixels with the origin at the bottom-left corner and y growing upwards.

// A key went down or up. Repeats of a held key are ignored.
struct KeyEvent {
    Key key = Key::A;
    bool down = true;
};

// The pointer (mouse) moved to `position`.
struct PointerMoveEvent {
    glm::vec2 position{0.0f};
};

// A pointer button (0 primary, 1 secondary, 2 middle) went down or up.
struct PointerButtonEvent {
    int button = 0;
    bool down = true;
};

// The wheel turned: y > 0 away from the user (scroll up), x > 0 to the right, in notches.
struct WheelEvent {
    glm::vec2 delta{0.0f};
};

// A finger touched down (Began), moved (Moved), was lifted (Ended) or was taken away by the
// system (Canceled; the position is ignored). Stationary is not an event.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
};

// Text typed, as UTF-8 (what a text field appends).
struct TextEvent {
    std::string text;
};

using InputEvent =
    std::variant<KeyEvent, PointerMoveEvent, PointerButtonEvent, WheelEvent, TouchEvent, TextEvent>;

}  // namespace engine
