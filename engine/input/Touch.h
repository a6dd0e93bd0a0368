#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// Where a finger is in its contact with the screen, as seen in one frame.
enum class TouchPhase : std::uint8_t {
    // It touched down this frame.
    Began,
    // It moved this frame.
    Moved,
    // It is down and did not move this frame.
    Stationary,
    // It was lifted this frame.
    Ended,
    // The system took it away this frame (a gesture, the app losing focus).
    Canceled,
};

// One finger on the screen, as seen in one frame.
struct Touch {
    // Stays the same for the whole contact, from Began to Ended or Canceled.
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    glm::vec2 position{0.0f};
    // How far it moved since the previous frame (zero in the frame it began).
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
