/*
 * Blends the camera anchor's place and pitch and the camera's field of view between two settings
 * by the screen's aspect. Apply runs on waking and every frame, but does its work only when the
 * aspect has changed, so new values in the framing fields take effect at the next change of shape.
 */
#include "game/look/ScreenFraming.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

CameraFraming FramingFor(float aspect, const CameraFraming& portrait,
                         const CameraFraming& landscape) {
    // Clamped, so nothing is extrapolated. A square screen gives (1 - 0.75) / (1.778 - 0.75),
    // about 0.24 of the way to landscape.
    const float t =
        std::clamp((aspect - kPortraitAspect) / (kLandscapeAspect - kPortraitAspect), 0.0f, 1.0f);
    return {glm::mix(portrait.place, landscape.place, t),
            glm::mix(portrait.pitch, landscape.pitch, t),
            glm::mix(portrait.fieldOfView, landscape.fieldOfView, t)};
}

void ScreenFraming::Awake() {
    Apply();
}

void ScreenFraming::Update() {
    Apply();
}

void ScreenFraming::Apply() {
    const int height = engine::Screen::height();
    const float aspect =
        height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height)
                   : kPortraitAspect;
    if (aspect == framedAspect_) {
        return;
    }
    framedAspect_ = aspect;
    const CameraFraming framing =
        FramingFor(aspect, {portraitPlace, portraitPitch, portraitFieldOfView},
                   {landscapePlace, landscapePitch, landscapeFieldOfView});
    transform()->SetLocalPosition(framing.place);
    transform()->SetLocalRotation(engine::Euler(framing.pitch, 0.0f, 0.0f));
    if (camera) {
        camera->fieldOfView = framing.fieldOfView;
    }
}
