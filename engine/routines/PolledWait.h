#pragma once

#include <concepts>

#include "engine/core/Time.h"

namespace engine {

// Something a routine can `co_await`: the scheduler asks it `ready()` (or `ready(clock)`, to
// read the frame's time) once per frame in the routines phase, starting with the frame after
// the wait began, and resumes the routine in the first frame it answers true. The routine
// suspends at least until that first poll. A wait that also offers `result()` hands its
// value back as the value of the `co_await` expression. Adding a new kind of wait (a web
// request, a loading file) needs nothing from the scheduler.
template <class W>
concept PolledWait = requires(W& wait, const FrameClock& clock) {
    { wait.ready(clock) } -> std::convertible_to<bool>;
}
|| requires(W& wait) {
    { wait.ready() } -> std::convertible_to<bool>;
};

// Polls a wait once, with the clock of the frame being stepped.
template <PolledWait W>
[[nodiscard]] bool PollWait(W& wait, const FrameClock& clock) {
    if constexpr (requires { wait.ready(clock); }) {
        return static_cast<bool>(wait.ready(clock));
    } else {
        return static_cast<bool>(wait.ready());
    }
}

}  // namespace engine
