#include "engine/render/Camera.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MainMenuOnlineServices.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

namespace {

constexpr glm::vec4 kBackdrop{0.20f, 0.24f, 0.50f, 1.0f};

}  // namespace

std::unique_ptr<engine::GameObject> BuildMainMenuScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/MainMenu");
    engine::Transform& roots = *scene->transform();
    // The menu is the only scene, so it clears the screen itself.
    engine::GameObject* cameraObject = Child(roots, "MenuCamera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;
    camera->cullingMask = 0;

    AddOnlineServices(roots);
    auto* menu = Child(roots, "MainMenu")->AddComponent<MainMenu>();
    engine::Transform& canvas = AddCanvas(roots, 10);
    // Soft light and shade bands behind the title.
    AddIcon(canvas, "Glow", anchor::kTop, {0.0f, -520.0f}, {1500.0f, 900.0f}, sprites::Icon::Disc,
            {0.36f, 0.42f, 0.86f, 0.55f});
    AddImage(canvas, "Ground", anchor::kBottom, {0.0f, 0.0f}, {4000.0f, 900.0f},
             {0.12f, 0.14f, 0.32f, 1.0f});

    menu->globalGemText = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});
    AddLabel(canvas, "Title", anchor::kTop, {0.0f, -470.0f}, {1000.0f, 260.0f}, "BRAMO", 220,
             palette::kGold);
    AddLabel(canvas, "Subtitle", anchor::kTop, {0.0f, -650.0f}, {1000.0f, 90.0f},
             "Lead the baby chain home!", 52, palette::kTextDim);

    // A few gems and keys scattered about, as the game's treasure.
    AddGemIcon(canvas, anchor::kCenter, {-300.0f, 80.0f}, 150.0f);
    AddGemIcon(canvas, anchor::kCenter, {0.0f, 160.0f}, 210.0f);
    AddGemIcon(canvas, anchor::kCenter, {300.0f, 80.0f}, 150.0f);
    AddKeyIcon(canvas, "Key", anchor::kCenter, {-150.0f, -120.0f}, 130.0f);
    AddKeyIcon(canvas, "Key", anchor::kCenter, {150.0f, -120.0f}, 130.0f);

    engine::Button* play = AddButton(canvas, "Play", anchor::kBottom, {0.0f, 420.0f},
                                     {620.0f, 200.0f}, palette::kGreen, "PLAY", 110);
    play->onClick.Bind(*menu, "Play");
    return scene;
}
