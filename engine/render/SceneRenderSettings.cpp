/*
 * Copies a scene's stored look into the current world's settings on waking, overwriting all five
 * values that were there before.
 */
#include "engine/render/SceneRenderSettings.h"

namespace engine {

void SceneRenderSettings::Awake() {
    RenderSettings::SetFog(settings.fog);
    RenderSettings::SetFogColor(settings.fogColor);
    RenderSettings::SetFogStartDistance(settings.fogStartDistance);
    RenderSettings::SetFogEndDistance(settings.fogEndDistance);
    RenderSettings::SetAmbientLight(settings.ambientLight);
}

}  // namespace engine
