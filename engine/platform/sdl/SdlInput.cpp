/*
 * Turns SDL events into engine input in two stages: PumpEvents drains SDL's queue through Handle,
 * which appends input to pending_, and Poll later moves that list to the caller in arrival order.
 * Window events skip the list and come back as signals. Positions are scaled with the sizes last
 * given to SetWindowSize, so those must be set again after a resize. Focus and minimised state
 * decide pausing, and a lost focus also ends the touches in progress.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include <SDL.h>
#include <glm/common.hpp>

namespace engine {
namespace {

// A run of consecutive SDL key codes that map to consecutive engine keys.
struct KeyRange {
    // Codes from first up to, but not including, first + count belong to the run; the engine keys
    // from key onwards must be declared in the same order without gaps.
    SDL_Keycode first;
    Key key;
    int count;
};

// Letters and digits are runs in both; the other keys stand alone. The keypad's Enter is Return.
constexpr std::array kKeyRanges{
    KeyRange{SDLK_a, Key::A, 26},
    KeyRange{SDLK_0, Key::Digit0, 10},
    KeyRange{SDLK_SPACE, Key::Space, 1},
    KeyRange{SDLK_RETURN, Key::Return, 1},
    KeyRange{SDLK_KP_ENTER, Key::Return, 1},
    KeyRange{SDLK_ESCAPE, Key::Escape, 1},
    KeyRange{SDLK_BACKSPACE, Key::Backspace, 1},
    KeyRange{SDLK_TAB, Key::Tab, 1},
    KeyRange{SDLK_DELETE, Key::Delete, 1},
    KeyRange{SDLK_HOME, Key::Home, 1},
    KeyRange{SDLK_END, Key::End, 1},
    KeyRange{SDLK_LEFT, Key::Left, 1},
    KeyRange{SDLK_RIGHT, Key::Right, 1},
    KeyRange{SDLK_UP, Key::Up, 1},
    KeyRange{SDLK_DOWN, Key::Down, 1},
    KeyRange{SDLK_LSHIFT, Key::LeftShift, 1},
    KeyRange{SDLK_RSHIFT, Key::RightShift, 1},
    KeyRange{SDLK_LCTRL, Key::LeftControl, 1},
    KeyRange{SDLK_RCTRL, Key::RightControl, 1},
};

// The distance from the run's start picks the key: SDLK_c lies 2 past SDLK_a, so it becomes Key::A
// + 2. A code below the run gives a negative offset and one past its end reaches count, so both
// move on to the next run.
std::optional<Key> KeyOf(SDL_Keycode code) {
    for (const KeyRange& range : kKeyRanges) {
        const SDL_Keycode offset = code - range.first;
        if (offset >= 0 && offset < range.count) {
            return static_cast<Key>(static_cast<int>(range.key) + offset);
        }
    }
    return std::nullopt;
}

// SDL's mouse buttons as engine pointer buttons (0 primary, 1 secondary, 2 middle).
std::optional<int> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Sizes are raised to at least 1 so that WindowToPixels never divides by zero, even for an empty
// window.
void SdlInput::SetWindowSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) noexcept {
    windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

std::vector<WindowSignal> SdlInput::PumpEvents() {
    std::vector<WindowSignal> signals;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (const std::optional<WindowSignal> signal = Handle(event)) {
            signals.push_back(*signal);
        }
    }
    return signals;
}

std::optional<WindowSignal> SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowSignal::Quit;
        case SDL_WINDOWEVENT:
            return HandleWindow(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeated presses are dropped, so a held key yields one press and one release;
            // repeated characters still arrive through SDL_TEXTINPUT.
            if (event.key.repeat == 0) {
                if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
                    pending_.emplace_back(KeyEvent{*key, event.type == SDL_KEYDOWN});
                }
            }
            return std::nullopt;
        case SDL_TEXTINPUT:
            pending_.emplace_back(TextEvent{event.text.text});
            return std::nullopt;
        case SDL_MOUSEMOTION:
            pending_.emplace_back(PointerMoveEvent{WindowToPixels(
                static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const std::optional<int> button = ButtonOf(event.button.button)) {
                // The press happens where the button event says, even without a motion first.
                pending_.emplace_back(PointerMoveEvent{WindowToPixels(
                    static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
                pending_.emplace_back(
                    PointerButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN});
            }
            return std::nullopt;
        case SDL_MOUSEWHEEL: {
            // Natural scrolling reports the wheel flipped; undo it so y > 0 is always up.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            pending_.emplace_back(WheelEvent{sign * glm::vec2(static_cast<float>(event.wheel.x),
                                                              static_cast<float>(event.wheel.y))});
            return std::nullopt;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Appends to whatever the caller's list already holds. The moved-from events are cleared
// afterwards, so each one is delivered once.
void SdlInput::Poll(std::int64_t /*frame*/, std::vector<InputEvent>& events) {
    for (InputEvent& event : pending_) {
        events.push_back(std::move(event));
    }
    pending_.clear();
}

// SDL counts y downwards from the top, so it is flipped after scaling. With a 540x960 window and a
// 1080x1920 drawable, (100, 200) becomes (200, 1920 - 400) = (200, 1520).
glm::vec2 SdlInput::WindowToPixels(float x, float y) const noexcept {
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {x * scale.x, drawableSize_.y - y * scale.y};
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // Touches SDL makes up from the mouse would repeat what the pointer already reports.
    if (touch.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // Finger positions are fractions of the window, from its top-left corner.
    const glm::vec2 position{touch.x * drawableSize_.x, (1.0f - touch.y) * drawableSize_.y};
    // Device and finger are compared together, so equal finger ids on two touch devices stay
    // separate contacts.
    const auto found = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.device == touch.touchId && f.finger == touch.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already tracked is ignored, which keeps one Began per
        // contact.
        if (found == fingers_.end()) {
            // The free id is worked out before the new entry joins the list, so the finger does
            // not count itself.
            fingers_.push_back({touch.touchId, touch.fingerId, FreeFingerId()});
            pending_.emplace_back(TouchEvent{fingers_.back().id, TouchPhase::Began, position});
        }
        return;
    }
    // A finger that went down before this source saw it has no contact to continue.
    if (found == fingers_.end()) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        pending_.emplace_back(TouchEvent{found->id, TouchPhase::Moved, position});
        return;
    }
    // The event reads the id through found, so it must be queued before the erase invalidates that
    // iterator.
    pending_.emplace_back(TouchEvent{found->id, TouchPhase::Ended, position});
    fingers_.erase(found);
}

// A signal is returned only when the combined background state flips. Losing the focus and then
// being minimised gives a single Paused, and a window restored without the focus stays paused
// until the focus returns.
std::optional<WindowSignal> SdlInput::HandleWindow(const SDL_Event& event) {
    const bool wasInBackground = inBackground();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return WindowSignal::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // Contacts are dropped here, so a later motion or lift of the same finger finds no
            // entry and is ignored.
            CancelFingers();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        default:
            break;
    }
    if (inBackground() == wasInBackground) {
        return std::nullopt;
    }
    return inBackground() ? WindowSignal::Paused : WindowSignal::Resumed;
}

void SdlInput::CancelFingers() {
    for (const Finger& finger : fingers_) {
        // The zero position is only a filler, not where the finger was; the id tells which contact
        // ended.
        pending_.emplace_back(TouchEvent{finger.id, TouchPhase::Canceled, glm::vec2(0.0f)});
    }
    fingers_.clear();
}

// Ids are reused once free: with 0 and 2 down the next finger gets 1. The search ends because
// finitely many fingers are down.
int SdlInput::FreeFingerId() const noexcept {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& finger) { return finger.id == id; })) {
        ++id;
    }
    return id;
}

}  // namespace engine
