#pragma once

#include <bitset>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

// The input of one frame: what is held, what changed since the previous frame, where the
// pointer and the fingers are and what text was typed. A frame starts with BeginFrame and
// then applies that frame's events in order; the queries then answer for the whole frame.
//
// A key or button pressed and released within one frame reports both Down and Up in that
// frame and is not held afterwards. A touch has one phase per frame, so a finger that
// begins and is lifted within one frame shows Began in that frame and Ended in the next;
// events that follow such a deferred one for the same finger are deferred with it.
class InputState {
public:
    // Clears this frame's changes and typed text, drops touches that ended, and marks the
    // remaining touches Stationary before the new events arrive.
    void BeginFrame();
    // Applies one event of the current frame.
    void Apply(const InputEvent& event);

    // Whether `key` is held at the end of the frame's events.
    [[nodiscard]] bool GetKey(Key key) const noexcept;
    // Whether `key` went down this frame.
    [[nodiscard]] bool GetKeyDown(Key key) const noexcept;
    // Whether `key` went up this frame.
    [[nodiscard]] bool GetKeyUp(Key key) const noexcept;

    // Pointer position in screen pixels, origin bottom-left.
    [[nodiscard]] glm::vec2 pointerPosition() const noexcept { return pointer_; }
    // Pointer buttons, as for keys; false for buttons outside [0, kMouseButtonCount).
    [[nodiscard]] bool GetMouseButton(int button) const noexcept;
    [[nodiscard]] bool GetMouseButtonDown(int button) const noexcept;
    [[nodiscard]] bool GetMouseButtonUp(int button) const noexcept;

    // How far the wheel turned this frame, in notches (y > 0 scrolls up).
    [[nodiscard]] glm::vec2 wheelDelta() const noexcept { return wheel_; }

    // The fingers on the screen this frame, in the order they touched down.
    [[nodiscard]] const std::vector<Touch>& touches() const noexcept { return touches_; }
    // The touch of `fingerId` this frame, or null.
    [[nodiscard]] const Touch* FindTouch(int fingerId) const noexcept;

    // Text typed this frame, in order.
    [[nodiscard]] const std::string& inputString() const noexcept { return text_; }

private:
    struct Buttons {
        std::bitset<kKeyCount> held;
        std::bitset<kKeyCount> down;
        std::bitset<kKeyCount> up;

        void Press(std::size_t index);
        void Release(std::size_t index);
    };

    void ApplyTouch(const TouchEvent& event);
    Touch* MutableTouch(int fingerId) noexcept;
    [[nodiscard]] bool HasDeferred(int fingerId) const noexcept;

    Buttons keys_;
    Buttons mouse_;
    glm::vec2 pointer_{0.0f};
    glm::vec2 wheel_{0.0f};
    std::vector<Touch> touches_;
    // Touch events that could not show in their frame; they start the next one.
    std::vector<TouchEvent> deferred_;
    std::string text_;
};

}  // namespace engine
