/*
 * Reads and writes the look of the current world: the accessors go through state(), which fetches
 * the settings from that world's statics. Nothing is cached here, so a call made after the current
 * world changes reaches the other world's values.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RenderSettingsState& RenderSettings::state() {
    return World::Require().Statics<RenderSettingsState>();
}

bool RenderSettings::fog() {
    return state().fog;
}
void RenderSettings::SetFog(bool enabled) {
    state().fog = enabled;
}
glm::vec4 RenderSettings::fogColor() {
    return state().fogColor;
}
void RenderSettings::SetFogColor(const glm::vec4& color) {
    state().fogColor = color;
}
float RenderSettings::fogStartDistance() {
    return state().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float distance) {
    state().fogStartDistance = distance;
}
float RenderSettings::fogEndDistance() {
    return state().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
    state().fogEndDistance = distance;
}
glm::vec4 RenderSettings::ambientLight() {
    return state().ambientLight;
}
void RenderSettings::SetAmbientLight(const glm::vec4& color) {
    state().ambientLight = color;
}

float RenderSettings::FogFactor(float distance) {
    const RenderSettingsState& settings = state();
    if (!settings.fog) {
        return 1.0f;
    }
    const float start = settings.fogStartDistance;
    const float end = settings.fogEndDistance;
    // Also keeps a zero or negative ramp length out of the division below.
    if (end <= start) {
        // No ramp: a wall of fog at the start distance.
        return distance < start ? 1.0f : 0.0f;
    }
    // With a ramp from 0 to 300, a distance of 75 gives (300 - 75) / 300 = 0.75; the clamp holds
    // nearer and farther distances to 1 and 0.
    return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
}

}  // namespace engine
