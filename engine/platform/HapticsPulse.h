#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The kinds of haptic pulse a game can ask for.
enum class HapticPulse {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

// Every pulse kind, in declaration order.
inline constexpr HapticPulse kHapticPulses[] = {
    HapticPulse::Selection,   HapticPulse::Success,     HapticPulse::Warning,
    HapticPulse::Failure,     HapticPulse::LightImpact, HapticPulse::MediumImpact,
    HapticPulse::HeavyImpact,
};

// Lower-case words for logs: "selection", "light impact".
[[nodiscard]] std::string_view HapticPulseName(HapticPulse pulse) noexcept;

// How a game controller's two motors render a pulse.
struct Rumble {
    // Strength of the low- and high-frequency motors, 0 to 1.
    float low;
    float high;
    std::uint32_t milliseconds;
};

// The rumble of a pulse: short ticks for selection and impacts growing with their weight,
// longer ones for the outcomes.
[[nodiscard]] Rumble RumbleOf(HapticPulse pulse) noexcept;

}  // namespace engine
