/*
 * Keeps one haptics output per world and sends pulses to it.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/World.h"

namespace engine {
namespace {

struct HapticsStatics {
    std::unique_ptr<HapticsOutput> output = std::make_unique<LogHaptics>();
};

}  // namespace

void Haptics::InstallOutput(World& world, std::unique_ptr<HapticsOutput> output) {
    // A null output becomes a LogHaptics, because Pulse calls through the pointer without a check.
    world.Statics<HapticsStatics>().output =
        output ? std::move(output) : std::make_unique<LogHaptics>();
}

void Haptics::Pulse(HapticPulse pulse) {
    World::Require().Statics<HapticsStatics>().output->Pulse(pulse);
}

}  // namespace engine
