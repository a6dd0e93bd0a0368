#include "game/screens/Palette.h"
#include "game/screens/RewardSkin.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

namespace {

constexpr glm::vec2 kWindowCenter{0.0f, 180.0f};
constexpr glm::vec2 kWindowSize{640.0f, 760.0f};
constexpr glm::vec3 kModelPlace{0.0f, 540.0f, 0.0f};

}  // namespace

std::unique_ptr<engine::GameObject> BuildRewardSkinScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/RewardSkin");
    engine::Transform& roots = *scene->transform();
    auto* reward = Child(roots, "RewardSkin")->AddComponent<RewardSkin>();
    engine::Transform& canvas = AddCanvas(roots, 20);

    AddFrameAround(canvas, "Backdrop", {}, {4000.0f, 4000.0f}, kWindowCenter, kWindowSize,
                   palette::kBackdrop);
    AddLabel(canvas, "Title", anchor::kCenter, {0.0f, 700.0f}, {900.0f, 140.0f}, "NEW SKIN!", 120,
             palette::kGold);
    AddLabel(canvas, "Line", anchor::kCenter, {0.0f, 600.0f}, {900.0f, 70.0f},
             "Your skin bar is full", 48, palette::kTextDim);
    reward->globalGemText = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});

    engine::RectTransform* window =
        AddRect(canvas, "SkinWindow", anchor::kCenter, kWindowCenter, kWindowSize);
    engine::GameObject* wraper = Child(*window->transform(), "SkinWraper");
    wraper->transform()->SetLocalPosition(kModelPlace);
    reward->skinWraper = wraper;
    AddPreviewCamera(roots, "SkinCamera", *window, kModelPlace, 3.6f, palette::kCard);

    engine::Button* claim = AddButton(canvas, "Claim", anchor::kCenter, {0.0f, -420.0f},
                                      {680.0f, 180.0f}, palette::kOrange, "Free: CLAIM SKIN", 64);
    claim->onClick.Bind(*reward, "OnClaimClick");
    engine::Button* skip = AddButton(canvas, "Skip", anchor::kCenter, {0.0f, -620.0f},
                                     {380.0f, 110.0f}, palette::kGrey, "NO THANKS", 48);
    skip->onClick.Bind(*reward, "OnSkipClick");
    return scene;
}
