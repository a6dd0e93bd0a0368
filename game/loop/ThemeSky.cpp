/*
 * Checks the running level each frame but repaints only when its theme or the stage camera's
 * activity differs from what was last painted. A changed stageLight alone waits for the next
 * repaint.
 */
#include "game/loop/ThemeSky.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/loop/Gameplay.h"
#include "game/track/Level.h"
#include "game/track/ThemeLook.h"

void ThemeSky::LateUpdate() {
    const Gameplay* game = Gameplay::Instance();
    const bool stageLit = stageCamera && stageCamera->isActiveAndEnabled();
    // An empty shown_ equals no theme, so the first frame with a level paints.
    if (game == nullptr || !game->level ||
        (shown_ == game->level->theme && stageLit == stageLit_)) {
        return;
    }
    shown_ = game->level->theme;
    stageLit_ = stageLit;
    const ThemeLook& look = LookOf(*shown_);
    for (const engine::Ref<engine::Camera>& camera : cameras) {
        if (camera) {
            camera->backgroundColor = look.sky;
        }
    }
    engine::RenderSettings::SetFogColor(look.haze);
    const float lift = stageLit ? stageLight : 0.0f;
    // With stageLight 0.32, an ambient red of 0.5 becomes 0.82; alpha stays.
    engine::RenderSettings::SetAmbientLight(look.ambient + glm::vec4(lift, lift, lift, 0.0f));
    if (ground) {
        if (const auto material = ground->material(); material != nullptr) {
            material->color = look.ground;
        }
    }
}
