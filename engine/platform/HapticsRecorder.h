#pragma once

#include <vector>

#include "engine/platform/HapticsOutput.h"

namespace engine {

// Test double: remembers every pulse, in order.
class HapticsRecorder final : public HapticsOutput {
public:
    void Pulse(HapticPulse pulse) override { pulses_.push_back(pulse); }

    // Pulses asked for, oldest first.
    [[nodiscard]] const std::vector<HapticPulse>& pulses() const noexcept { return pulses_; }

private:
    std::vector<HapticPulse> pulses_;
};

}  // namespace engine
