/*
 * Builds the Home overlay as a detached object tree and hands its ownership to the caller. The
 * HomeScene controller is created first, because the widgets that follow are stored in its fields
 * or bound to its methods by name. Texts set here are only starting values where the controller
 * holds the label.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/TextEffect.h"
#include "game/screens/HomeScene.h"
#include "game/screens/LoadingAnimation.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

std::unique_ptr<engine::GameObject> BuildHomeScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/Home");
    engine::GameObject* controller = Child(*scene->transform(), "HomeScene");
    auto* home = controller->AddComponent<HomeScene>();
    engine::Transform& canvas = AddCanvas(*scene->transform(), 10);

    home->globalGemText = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});
    engine::Button* noAds = AddButton(canvas, "NoAds", anchor::kTopLeft, {150.0f, -90.0f},
                                      {240.0f, 100.0f}, palette::kPink, "NO ADS", 40);
    // The handler is named by a string, so renaming the method in HomeScene means changing this
    // text too.
    noAds->onClick.Bind(*home, "OnNoAds");

    // HomeScene::OnEnable replaces this starting text with the saved level.
    home->levelText = AddLabel(canvas, "Level", anchor::kTop, {0.0f, -340.0f}, {900.0f, 140.0f},
                               "LEVEL 1", 110, palette::kText);

    engine::RectTransform* hint =
        AddRect(canvas, "TapHint", anchor::kBottom, {0.0f, 470.0f}, {760.0f, 150.0f});
    AddImage(*hint->transform(), "Back", anchor::kCenter, {}, {760.0f, 150.0f}, palette::kShade,
             48.0f);
    AddLabel(*hint->transform(), "Text", anchor::kCenter, {0.0f, 4.0f}, {760.0f, 150.0f},
             "TAP TO PLAY", 76, palette::kText);
    // The pulse sits on the hint's parent object, so the plate and its text scale together. One
    // full cycle takes about 1.3 s: 0.55 growing, 0.1 resting, 0.55 shrinking and 0.1 resting.
    auto* pulse = hint->gameObject()->AddComponent<LoadingAnimation>();
    pulse->scaleMultiplier = 1.08f;
    pulse->animationDuration = 0.55f;
    // The hint lies over the light road: an outline keeps it readable there.
    engine::Text* steer =
        AddLabel(canvas, "SteerHint", anchor::kBottom, {0.0f, 340.0f}, {900.0f, 80.0f},
                 "Swipe or use the arrow keys to steer", 40, palette::kText);
    auto* outline = steer->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = {0.1f, 0.08f, 0.2f, 0.8f};

    engine::Button* menu = AddButton(canvas, "Menu", anchor::kBottom, {0.0f, 170.0f},
                                     {320.0f, 120.0f}, palette::kBlue, "MENU", 52);
    menu->onClick.Bind(*home, "Close");
    return scene;
}
