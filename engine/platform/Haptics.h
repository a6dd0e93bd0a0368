#pragma once

#include <memory>
#include <utility>

#include "engine/platform/HapticsOutput.h"
#include "engine/platform/HapticsPulse.h"

namespace engine {

class World;

// Haptic pulses of the current world, through the world's output (a LogHaptics until one
// is installed).
class Haptics {
public:
    // Replaces the world's output.
    template <class T>
    static T& Install(World& world, std::unique_ptr<T> output) {
        T& installed = *output;
        InstallOutput(world, std::move(output));
        return installed;
    }

    // Sends a pulse to the current world's output.
    static void Pulse(HapticPulse pulse);

private:
    static void InstallOutput(World& world, std::unique_ptr<HapticsOutput> output);
};

}  // namespace engine
