#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

class World;

// A short message on screen.
struct Toast {
    std::string message;
    // Seconds it stays on screen.
    float duration = 0.0f;
    // Seconds it has been on screen.
    double shown = 0.0;
    // Tells toasts with the same text apart; given by the queue.
    std::uint64_t id = 0;

    // Seconds left on screen.
    [[nodiscard]] float remaining() const noexcept;
};

// Messages shown one after another, each for its duration of real time, as phones show
// toasts. The newest ones are dropped while the queue is full.
class ToastQueue {
public:
    static constexpr float kDefaultDuration = 2.0f;
    // Messages waiting or on screen at most.
    static constexpr std::size_t kCapacity = 5;

    // Queues `message` for `duration` seconds (the default when not positive). False when
    // the queue is full and the message is dropped.
    bool Show(std::string message, float duration = kDefaultDuration);
    // Lets `seconds` of real time pass for the message on screen. One whose time is up goes,
    // and the next one starts its full time.
    void Update(float seconds);
    // The message on screen, or null.
    [[nodiscard]] const Toast* current() const noexcept;
    // Messages waiting or on screen.
    [[nodiscard]] std::size_t size() const noexcept { return toasts_.size(); }
    // Forgets every message, the one on screen included.
    void Clear() noexcept { toasts_.clear(); }

private:
    std::deque<Toast> toasts_;
    std::uint64_t nextId_ = 1;
};

// The toasts of the current world. The queue's time runs on unscaled frame time from the
// first use on: a message counts its time from the first frame that drew it, whether it
// came during a frame or between two.
class Toasts {
public:
    // Shows `message` on the current world's screen.
    static bool Show(std::string message, float duration = ToastQueue::kDefaultDuration);
    // The message the current world's screen shows, or null.
    [[nodiscard]] static const Toast* current();
    // The world's queue, its frame hooks installed.
    static ToastQueue& Of(World& world);
};

}  // namespace engine
