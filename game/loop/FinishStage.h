#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

// The finish-area group that the landing sequence places in front of the chain: the spots the
// spent babies run to, the camera of the finale and the multiplier text. It only holds these;
// the level controller places it, shows it and uses them.
class FinishStage : public engine::Behaviour {
public:
    // Target spots for the babies released at the finish, in order.
    std::vector<engine::Ref<engine::Transform>> babyPoints;
    // The camera switched on for the finale; off until then.
    engine::Ref<engine::Camera> finishCamera;
    // Shows the multiplier reached, "X" followed by the number.
    engine::Ref<engine::TextMesh> xText;

    // The baby spots, in order; a spot may have been destroyed since.
    [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& BabyPoints() const noexcept {
        return babyPoints;
    }
    // The finale's camera, or null.
    [[nodiscard]] engine::Camera* FinishCamera() const { return finishCamera.get(); }
    // The multiplier text, or null.
    [[nodiscard]] engine::TextMesh* XText() const { return xText.get(); }

    template <class V>
    void Fields(V& v) {
        v("babyPoints", babyPoints);
        v("finishCamera", finishCamera);
        v("xText", xText);
    }
};
