/*
 * Gathers the light and fog values of one frame into a plain struct, from the world's directional
 * lights and its render settings.
 */
#include "engine/render/gl/SceneLighting.h"

#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"

namespace engine::gl {

SceneLighting ReadSceneLighting(World& world) {
    SceneLighting lighting;
    for (const DirectionalLight* light : world.FindObjectsOfType<DirectionalLight>()) {
        if (light->isActiveAndEnabled()) {
            // Without an active, enabled light this is never reached, so the struct keeps its
            // default downward direction and black light colour, leaving only the ambient term.
            lighting.lightDirection = light->direction();
            lighting.lightColor = glm::vec3(light->color) * light->intensity;
            // Only the first live light counts; later ones are ignored, not added.
            break;
        }
    }
    const auto& settings = world.Statics<RenderSettingsState>();
    lighting.ambient = glm::vec3(settings.ambientLight);
    lighting.fog = settings.fog;
    lighting.fogColor = glm::vec3(settings.fogColor);
    lighting.fogStart = settings.fogStartDistance;
    lighting.fogEnd = settings.fogEndDistance;
    return lighting;
}

}  // namespace engine::gl
