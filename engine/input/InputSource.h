#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Where the input of a world comes from: the desktop layer (SDL events) or a script in tests.
// Polled once per frame, at the start of the frame's input phase.
class InputSource {
public:
    virtual ~InputSource() = default;

    // Appends, oldest first, the events of `frame` (the clock's frame count during the frame
    // being stepped; the first frame is 1).
    virtual void Poll(std::int64_t frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
