/*
 * Folds a stream of input events into the state that one frame sees. BeginFrame drops the previous
 * frame's changes, and Apply then sends each event by its type to the key, mouse, pointer, wheel,
 * text or touch data. A touch shows one phase per frame, so events of a finger that would hide a
 * phase wait in deferred_ until the next BeginFrame replays them. Keys and buttons out of range
 * are ignored on the way in and read as false.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The cast would turn a negative value into a huge one, so a single comparison covers both ends.
bool IsKey(Key key) {
    return static_cast<std::size_t>(key) < kKeyCount;
}

bool IsButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Overload set for std::visit.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
// Deduction guide: lets Visitor{...} take its base types from the lambdas it is given.
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

void InputState::Buttons::Press(std::size_t index) {
    // Acts only on a change from up to down. A press and a release within one frame leave both
    // down and up set, with held false.
    if (!held[index]) {
        held[index] = true;
        down[index] = true;
    }
}

void InputState::Buttons::Release(std::size_t index) {
    if (held[index]) {
        held[index] = false;
        up[index] = true;
    }
}

void InputState::BeginFrame() {
    keys_.down.reset();
    keys_.up.reset();
    mouse_.down.reset();
    mouse_.up.reset();
    text_.clear();
    wheel_ = glm::vec2(0.0f);
    // Finished touches have been visible for their frame. They go before the replay below, so that
    // a deferred Began of the same finger finds no old entry and can start a new touch.
    std::erase_if(touches_, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // Applied first: they happened before anything that arrives this frame.
    std::vector<TouchEvent> carried = std::exchange(deferred_, {});
    // deferred_ is already empty here, because ApplyTouch checks it and may add to it: an event
    // still waiting there would make its own replay defer it again.
    for (const TouchEvent& event : carried) {
        ApplyTouch(event);
    }
}

void InputState::Apply(const InputEvent& event) {
    std::visit(Visitor{
                   [this](const KeyEvent& e) {
                       if (!IsKey(e.key)) {
                           return;
                       }
                       const auto index = static_cast<std::size_t>(e.key);
                       if (e.down) {
                           keys_.Press(index);
                       } else {
                           keys_.Release(index);
                       }
                   },
                   [this](const PointerMoveEvent& e) { pointer_ = e.position; },
                   [this](const PointerButtonEvent& e) {
                       if (!IsButton(e.button)) {
                           return;
                       }
                       const auto index = static_cast<std::size_t>(e.button);
                       if (e.down) {
                           mouse_.Press(index);
                       } else {
                           mouse_.Release(index);
                       }
                   },
                   [this](const WheelEvent& e) { wheel_ += e.delta; },
                   [this](const TouchEvent& e) { ApplyTouch(e); },
                   [this](const TextEvent& e) { text_ += e.text; },
               },
               event);
}

void InputState::ApplyTouch(const TouchEvent& event) {
    // Once an event of a finger waits, its later ones queue behind it, which keeps their order.
    // Two taps within one frame, Began Ended Began Ended, thus show as Began in the first frame,
    // Ended in the second, Began in the third and Ended in the fourth.
    if (HasDeferred(event.fingerId)) {
        deferred_.push_back(event);
        return;
    }
    Touch* touch = MutableTouch(event.fingerId);
    if (touch != nullptr && IsOver(touch->phase)) {
        // This finger's contact already ended this frame; a new one shows from the next.
        deferred_.push_back(event);
        return;
    }
    switch (event.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
            if (touch == nullptr) {
                // A move of a finger never seen down is dropped.
                if (event.phase == TouchPhase::Began) {
                    touches_.push_back(
                        {event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
                }
                return;
            }
            // A repeated Began of a finger that is down counts as a move.
            if (touch->phase != TouchPhase::Began) {
                touch->deltaPosition += event.position - touch->position;
                touch->phase = TouchPhase::Moved;
            }
            // Stored after the delta, which is measured from the old position.
            touch->position = event.position;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (touch == nullptr) {
                return;
            }
            if (touch->phase == TouchPhase::Began) {
                // Keep the Began visible for this frame.
                deferred_.push_back(event);
                return;
            }
            // A lift may also move the finger, so its last stretch joins the delta; a cancelled
            // touch keeps the position it had.
            if (event.phase == TouchPhase::Ended) {
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
            }
            touch->phase = event.phase;
            return;
        case TouchPhase::Stationary:
            return;
    }
}

bool InputState::GetKey(Key key) const noexcept {
    return IsKey(key) && keys_.held[static_cast<std::size_t>(key)];
}
bool InputState::GetKeyDown(Key key) const noexcept {
    return IsKey(key) && keys_.down[static_cast<std::size_t>(key)];
}
bool InputState::GetKeyUp(Key key) const noexcept {
    return IsKey(key) && keys_.up[static_cast<std::size_t>(key)];
}

bool InputState::GetMouseButton(int button) const noexcept {
    return IsButton(button) && mouse_.held[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const noexcept {
    return IsButton(button) && mouse_.down[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const noexcept {
    return IsButton(button) && mouse_.up[static_cast<std::size_t>(button)];
}

const Touch* InputState::FindTouch(int fingerId) const noexcept {
    const auto found = std::find_if(touches_.begin(), touches_.end(),
                                    [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    // Points into touches_, so it holds only until that list grows or loses an entry.
    return found == touches_.end() ? nullptr : &*found;
}

Touch* InputState::MutableTouch(int fingerId) noexcept {
    return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

bool InputState::HasDeferred(int fingerId) const noexcept {
    return std::any_of(deferred_.begin(), deferred_.end(),
                       [fingerId](const TouchEvent& e) { return e.fingerId == fingerId; });
}

}  // namespace engine
