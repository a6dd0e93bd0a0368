/*
 * Registers a handler with the world that looks at each loaded scene and, if it is empty, builds a
 * small UI tree in it: a canvas object with a text object as its child. The objects are made when
 * the scene has loaded, so its root count is taken before the notice adds to it.
 */
#include "EmptySceneNotice.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kFontSize = 34;

// A full-screen text of the notice on a new canvas in the active scene.
void ShowNotice(const engine::Scene& scene) {
    engine::GameObject* canvas = engine::GameObject::Create("Empty Scene Notice");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* label = engine::GameObject::Create("Text", canvas->transform());
    auto* rect = label->AddComponent<engine::RectTransform>();
    // Anchors are fractions of the canvas, so the text spans the middle 80% of the width and 40%
    // of the height at any resolution.
    rect->anchorMin = {0.1f, 0.3f};
    rect->anchorMax = {0.9f, 0.7f};
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = kFontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->text = fmt::format(
        "The scene \"{}\" has no content yet.\n\nStart the game with --scene Gameplay to play.",
        scene.name());
}

}  // namespace

void InstallEmptySceneNotice(engine::World& world) {
    world.AddSceneLoadedHandler([&world](engine::Scene& scene, engine::LoadSceneMode mode) {
        // Scenes loaded on top of another are passed over, as they may be empty on purpose. The
        // scene must also be the active one, because new objects are created there and not in
        // `scene` as such.
        if (mode == engine::LoadSceneMode::Single && scene.rootCount() == 0 &&
            &world.activeScene() == &scene) {
            ShowNotice(scene);
        }
    });
}
