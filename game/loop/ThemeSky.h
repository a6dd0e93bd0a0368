#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/EnvironmentTheme.h"

// Paints the Gameplay scene in the colours of the running level's theme: the cameras' sky,
// the fog's haze, the ambient light and the ground far below the road, with stage lights for
// the finale. It follows the level
// the controller holds, so a level built later (or generated) takes its colours too.
class ThemeSky : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Camera>> cameras;
    engine::Ref<engine::MeshRenderer> ground;
    // The finale's camera looks back at the babies' faces, away from the sun: while it shows,
    // the ambient light is raised by `stageLight` like the lights of a stage.
    engine::Ref<engine::Camera> stageCamera;
    float stageLight = 0.32f;

    template <class V>
    void Fields(V& v) {
        v("cameras", cameras);
        v("ground", ground);
        v("stageCamera", stageCamera);
        v("stageLight", stageLight);
    }

protected:
    void LateUpdate() override;

private:
    std::optional<EnvironmentTheme> shown_;
    bool stageLit_ = false;
};
