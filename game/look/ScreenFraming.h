#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Where the run's camera anchor hangs behind and above the chain's root, how far it looks
// down along the road and how wide the camera sees.
struct CameraFraming {
    glm::vec3 place{0.0f};
    // Degrees down from the road's forward direction.
    float pitch = 0.0f;
    // The camera's vertical field of view, in degrees.
    float fieldOfView = 60.0f;
};

// Screens up to this wide for their height take the portrait framing, screens from the
// landscape aspect on take the landscape one, and those between a blend of the two.
inline constexpr float kPortraitAspect = 0.75f;
inline constexpr float kLandscapeAspect = 16.0f / 9.0f;

// The framing for a screen `aspect` (width over height) wide.
[[nodiscard]] CameraFraming FramingFor(float aspect, const CameraFraming& portrait,
                                       const CameraFraming& landscape);

// Frames the road for the screen's shape: sits on the camera anchor and, whenever the screen
// changes shape, moves the anchor and sets the camera's field of view. A portrait phone
// screen sees the road from high and wide; a landscape window, whose width would otherwise
// leave the road a narrow strip in the middle, from closer and narrower, with the chain as
// low on the screen and the whole road width still in view.
class ScreenFraming : public engine::Behaviour {
public:
    glm::vec3 portraitPlace{0.0f};
    float portraitPitch = 0.0f;
    float portraitFieldOfView = 60.0f;
    glm::vec3 landscapePlace{0.0f};
    float landscapePitch = 0.0f;
    float landscapeFieldOfView = 60.0f;
    // The camera that follows the anchor.
    engine::Ref<engine::Camera> camera;

    template <class V>
    void Fields(V& v) {
        v("portraitPlace", portraitPlace);
        v("portraitPitch", portraitPitch);
        v("portraitFieldOfView", portraitFieldOfView);
        v("landscapePlace", landscapePlace);
        v("landscapePitch", landscapePitch);
        v("landscapeFieldOfView", landscapeFieldOfView);
        v("camera", camera);
    }

    // Frames for the screen's present shape.
    void Apply();

protected:
    void Awake() override;
    void Update() override;

private:
    // The aspect the last Apply framed for; 0 before the first.
    float framedAspect_ = 0.0f;
};
