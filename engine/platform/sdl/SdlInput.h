#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

// What a window reports that concerns the runner rather than the game's input.
enum class WindowSignal : std::uint8_t {
    // The user asked to close the window (or the process was told to stop).
    Quit,
    // The app went to the background: its window lost the focus or was minimised.
    Paused,
    // The app came back to the foreground.
    Resumed,
    // The window's size (or its pixel density) changed; its new sizes are read from the window.
    Resized,
};

// The desktop's input: SDL's events translated into the engine's input events, delivered at
// the world's next poll. The mouse is the pointer and SDL's touch fingers are touches, both in
// drawable pixels with the origin at the bottom-left corner; keys are mapped to engine::Key
// (others are dropped) and typed text arrives as text. Window events come back as signals.
class SdlInput final : public InputSource {
public:
    // How window coordinates become pixels: the window's size in screen coordinates and the
    // size of its drawable in pixels (larger on a high-density display).
    void SetWindowSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) noexcept;

    // Takes every event waiting in SDL's queue; returns the window signals among them in order.
    [[nodiscard]] std::vector<WindowSignal> PumpEvents();
    // Translates one event: input is kept for the next poll, a window signal is returned.
    std::optional<WindowSignal> Handle(const SDL_Event& event);

    void Poll(std::int64_t frame, std::vector<InputEvent>& events) override;

private:
    // An SDL finger that is down and the engine finger id it was given.
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };

    [[nodiscard]] glm::vec2 WindowToPixels(float x, float y) const noexcept;
    void HandleFinger(const SDL_Event& event);
    std::optional<WindowSignal> HandleWindow(const SDL_Event& event);
    // Fingers the system takes away when the window loses the focus.
    void CancelFingers();
    // The lowest engine finger id no finger down uses.
    [[nodiscard]] int FreeFingerId() const noexcept;
    [[nodiscard]] bool inBackground() const noexcept { return !focused_ || minimised_; }

    glm::vec2 windowSize_{1.0f};
    glm::vec2 drawableSize_{1.0f};
    std::vector<Finger> fingers_;
    bool focused_ = true;
    bool minimised_ = false;
    std::vector<InputEvent> pending_;
};

}  // namespace engine
