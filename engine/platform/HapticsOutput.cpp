/*
 * Turns a haptic pulse into one debug line naming its kind.
 */
#include "engine/platform/HapticsOutput.h"

#include "engine/core/Log.h"

namespace engine {

void LogHaptics::Pulse(HapticPulse pulse) {
    log::Debug("Haptic pulse: {}", HapticPulseName(pulse));
}

}  // namespace engine
