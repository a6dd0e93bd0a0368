#pragma once

#include "engine/platform/HapticsPulse.h"

namespace engine {

// Where haptic pulses go. Pulses are fire and forget: nothing is reported back.
class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;

    // Plays one pulse of the kind asked for, or its nearest stand-in.
    virtual void Pulse(HapticPulse pulse) = 0;
};

// Writes each pulse as a debug log line: devices that cannot vibrate, and headless runs.
class LogHaptics final : public HapticsOutput {
public:
    void Pulse(HapticPulse pulse) override;
};

}  // namespace engine
