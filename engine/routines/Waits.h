#pragma once

#include <concepts>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

// Resumes the routine on the next frame.
struct NextFrame {
    [[nodiscard]] constexpr bool ready() const noexcept { return true; }
};

namespace detail {

// Seconds that pass frame by frame. The frame in which the wait began does not count: the
// first delta added is the next frame's. A microsecond of slack absorbs rounding, so waiting
// n frames' worth of time takes n frames. Only positive deltas count, so a broken one (NaN)
// cannot stall the wait for good.
class ElapsedSeconds {
public:
    explicit constexpr ElapsedSeconds(float seconds) noexcept : seconds_(seconds) {}

    [[nodiscard]] float seconds() const noexcept { return seconds_; }
    // Adds one frame's delta; true once the wait is over.
    [[nodiscard]] bool Add(float delta) noexcept {
        if (delta > 0.0f) {
            elapsed_ += static_cast<double>(delta);
        }
        return elapsed_ + kSlack >= static_cast<double>(seconds_);
    }

private:
    static constexpr double kSlack = 1e-6;

    float seconds_;
    double elapsed_ = 0.0;
};

}  // namespace detail

// Resumes once `seconds` of scaled time have passed; frozen while the time scale is 0. A wait
// of 0 (or less) resumes on the next frame.
class WaitForSeconds {
public:
    explicit constexpr WaitForSeconds(float seconds) noexcept : elapsed_(seconds) {}

    [[nodiscard]] float seconds() const noexcept { return elapsed_.seconds(); }
    [[nodiscard]] bool ready(const FrameClock& clock) noexcept {
        return elapsed_.Add(clock.deltaTime);
    }

private:
    detail::ElapsedSeconds elapsed_;
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
class WaitForSecondsRealtime {
public:
    explicit constexpr WaitForSecondsRealtime(float seconds) noexcept : elapsed_(seconds) {}

    [[nodiscard]] float seconds() const noexcept { return elapsed_.seconds(); }
    [[nodiscard]] bool ready(const FrameClock& clock) noexcept {
        return elapsed_.Add(clock.unscaledDeltaTime);
    }

private:
    detail::ElapsedSeconds elapsed_;
};

// Resumes in the first frame (after the one it began in) in which `predicate` returns true.
template <class F>
requires std::predicate<F&>
class WaitUntil {
public:
    explicit WaitUntil(F predicate) : predicate_(std::move(predicate)) {}

    [[nodiscard]] bool ready() { return static_cast<bool>(predicate_()); }

private:
    F predicate_;
};

// Resumes in the first frame (after the one it began in) in which `predicate` returns false.
template <class F>
requires std::predicate<F&>
class WaitWhile {
public:
    explicit WaitWhile(F predicate) : predicate_(std::move(predicate)) {}

    [[nodiscard]] bool ready() { return !static_cast<bool>(predicate_()); }

private:
    F predicate_;
};

}  // namespace engine
