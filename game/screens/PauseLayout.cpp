#include "engine/ui/Image.h"
#include "game/screens/Palette.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"

using namespace widgets;

std::unique_ptr<engine::GameObject> BuildPauseMenu() {
    auto root = engine::GameObject::CreateDetached("PauseMenu");
    auto* menu = root->AddComponent<PauseMenu>();
    // Over the HUD and every screen of the level; the panel fits a landscape window whole, so
    // it keeps its place and its upright size there.
    engine::Transform& canvas = *AddShapedCanvas(*root->transform(), 40).transform();
    menu->panel = canvas.gameObject();

    // The level shows dimmed behind the panel, and no tap reaches it.
    engine::RectTransform* shade = AddFill(canvas, "Shade");
    auto* shadeImage = shade->gameObject()->AddComponent<engine::Image>();
    shadeImage->color = palette::kShade;
    shadeImage->raycastTarget = true;

    AddPanel(canvas, "Panel", anchor::kCenter, {0.0f, 0.0f}, {820.0f, 960.0f}, palette::kPanel);
    AddLabel(canvas, "Title", anchor::kCenter, {0.0f, 330.0f}, {760.0f, 150.0f}, "PAUSED", 110,
             palette::kText);
    AddButton(canvas, "Resume", anchor::kCenter, {0.0f, 110.0f}, {620.0f, 150.0f}, palette::kGreen,
              "RESUME", 64)
        ->onClick.Bind(*menu, "Resume");
    engine::Button* sound = AddButton(canvas, "Sound", anchor::kCenter, {0.0f, -80.0f},
                                      {620.0f, 150.0f}, palette::kBlue, "SOUND: ON", 56);
    sound->onClick.Bind(*menu, "ToggleSound");
    menu->soundCaption = CaptionOf(*sound);
    AddButton(canvas, "MainMenu", anchor::kCenter, {0.0f, -270.0f}, {620.0f, 150.0f},
              palette::kOrange, "MAIN MENU", 56)
        ->onClick.Bind(*menu, "LeaveToMenu");
    AddLabel(canvas, "Hint", anchor::kCenter, {0.0f, -420.0f}, {760.0f, 70.0f}, "Esc to resume", 40,
             palette::kTextDim);
    canvas.gameObject()->SetActive(false);
    return root;
}
