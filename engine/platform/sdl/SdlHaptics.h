#pragma once

#include <memory>

#include "engine/platform/HapticsOutput.h"

namespace engine {

// Haptic pulses as rumble on the game controllers that are plugged in and can rumble (each
// pulse kind with its own strength and length, see RumbleOf); with none, the debug log line
// of LogHaptics. Controllers plugged in later are found at the next pulse.
class SdlHaptics final : public HapticsOutput {
public:
    // Haptics on SDL's game controllers, or a LogHaptics (with one warning) when SDL's
    // controller support does not start.
    [[nodiscard]] static std::unique_ptr<HapticsOutput> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Pulse(HapticPulse pulse) override;

    // The controllers plugged in now.
    [[nodiscard]] int controllerCount();

private:
    struct Controllers;
    SdlHaptics();

    std::unique_ptr<Controllers> controllers_;
    LogHaptics fallback_;
};

}  // namespace engine
