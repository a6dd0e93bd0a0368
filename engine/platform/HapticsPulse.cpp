/*
 * Maps each pulse kind to its log name and to the motor strengths and duration that render it.
 */
#include "engine/platform/HapticsPulse.h"

namespace engine {

std::string_view HapticPulseName(HapticPulse pulse) noexcept {
    switch (pulse) {
        case HapticPulse::Selection:
            return "selection";
        case HapticPulse::Success:
            return "success";
        case HapticPulse::Warning:
            return "warning";
        case HapticPulse::Failure:
            return "failure";
        case HapticPulse::LightImpact:
            return "light impact";
        case HapticPulse::MediumImpact:
            return "medium impact";
        case HapticPulse::HeavyImpact:
            return "heavy impact";
    }
    // Reached by a value outside the enumerators, such as a cast integer. With no default case
    // above, compilers can warn when a new kind is left without a name.
    return "unknown";
}

Rumble RumbleOf(HapticPulse pulse) noexcept {
    switch (pulse) {
        case HapticPulse::Selection:
            return {0.0f, 0.25f, 20};
        case HapticPulse::Success:
            return {0.3f, 0.6f, 120};
        case HapticPulse::Warning:
            return {0.5f, 0.5f, 150};
        case HapticPulse::Failure:
            return {0.8f, 0.4f, 250};
        case HapticPulse::LightImpact:
            return {0.2f, 0.3f, 40};
        case HapticPulse::MediumImpact:
            return {0.45f, 0.5f, 60};
        case HapticPulse::HeavyImpact:
            return {0.8f, 0.8f, 90};
    }
    // A value outside the enumerators gives zero strength for zero milliseconds, so it stays
    // still.
    return {0.0f, 0.0f, 0};
}

}  // namespace engine
