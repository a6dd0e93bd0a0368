/*
 * Passes the requested pulse kind unchanged to the engine's haptics.
 */
#include "game/core/Haptic.h"

#include "engine/platform/Haptics.h"

void Haptic::Pulse(engine::HapticPulse pulse) {
    engine::Haptics::Pulse(pulse);
}
