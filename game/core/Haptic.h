#pragma once

#include "engine/platform/HapticsPulse.h"

// The haptic pulses the game gives, by the feedback library's pulse kinds. Fire and forget:
// nothing comes back to the game.
struct Haptic {
    // A pulse of any kind.
    static void Pulse(engine::HapticPulse pulse);

    // A key is picked up.
    static void Selection() { Pulse(engine::HapticPulse::Selection); }
    // The win state is entered.
    static void Success() { Pulse(engine::HapticPulse::Success); }
    // Not given by the game; kept with its kind.
    static void Warning() { Pulse(engine::HapticPulse::Warning); }
    // The lose state is entered.
    static void Failure() { Pulse(engine::HapticPulse::Failure); }
    // The chain grows or shrinks.
    static void LightImpact() { Pulse(engine::HapticPulse::LightImpact); }
    // Not given by the game; kept with its kind.
    static void MediumImpact() { Pulse(engine::HapticPulse::MediumImpact); }
    // Not given by the game; kept with its kind.
    static void HeavyImpact() { Pulse(engine::HapticPulse::HeavyImpact); }
};
