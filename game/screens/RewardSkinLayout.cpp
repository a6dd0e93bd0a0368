/*
 * Builds the skin reward screen as a detached object tree and hands it to the caller. Each element
 * is created at its upright place and then given a landscape place in the shape layout. The
 * backdrop is a frame with a hole, through which a separate camera's view of the model shows.
 */
#include "game/screens/Palette.h"
#include "game/screens/RewardSkin.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

namespace {

// Upright, the window spans y from -200 to 560, which leaves room for the line above it (bottom
// edge 565) and the claim button below (top edge -330).
constexpr glm::vec2 kWindowCenter{0.0f, 180.0f};
constexpr glm::vec2 kWindowSize{640.0f, 760.0f};
constexpr glm::vec3 kModelPlace{0.0f, 540.0f, 0.0f};
// In a landscape window the skin stands on the left, the words and the choices on the right.
constexpr glm::vec2 kLandscapeWindowCenter{-400.0f, -20.0f};
// The landscape window ends at x = -80; the 900 wide title centred here starts at -30 and so
// clears it.
constexpr float kLandscapeColumn = 420.0f;

}  // namespace

std::unique_ptr<engine::GameObject> BuildRewardSkinScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/RewardSkin");
    engine::Transform& roots = *scene->transform();
    auto* reward = Child(roots, "RewardSkin")->AddComponent<RewardSkin>();
    ShapeLayout& shape = AddShapedCanvas(roots, 20);
    engine::Transform& canvas = *shape.transform();

    // Large enough to cover the canvas well past its edges, leaving only the window open.
    AddFrameAround(canvas, "Backdrop", {}, {4000.0f, 4000.0f}, kWindowCenter, kWindowSize,
                   palette::kBackdrop);
    PlaceFrameAround(shape, canvas, "Backdrop", {}, {4000.0f, 4000.0f}, kLandscapeWindowCenter,
                     kWindowSize);
    engine::Text* title = AddLabel(canvas, "Title", anchor::kCenter, {0.0f, 700.0f},
                                   {900.0f, 140.0f}, "NEW SKIN!", 120, palette::kGold);
    shape.Place(RectOf(*title), {kLandscapeColumn, 300.0f});
    engine::Text* line = AddLabel(canvas, "Line", anchor::kCenter, {0.0f, 600.0f}, {900.0f, 70.0f},
                                  "Your skin bar is full", 48, palette::kTextDim);
    shape.Place(RectOf(*line), {kLandscapeColumn, 190.0f});
    reward->globalGemText = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});

    engine::RectTransform* window =
        AddRect(canvas, "SkinWindow", anchor::kCenter, kWindowCenter, kWindowSize);
    // Must match the centre given to the landscape backdrop, or the preview and the hole part.
    shape.Place(*window, kLandscapeWindowCenter);
    engine::GameObject* wraper = Child(*window->transform(), "SkinWraper");
    wraper->transform()->SetLocalPosition(kModelPlace);
    reward->skinWraper = wraper;
    // The camera gets the same place as the wrapper, so the two have to change together.
    AddPreviewCamera(roots, "SkinCamera", *window, kModelPlace, 3.6f, palette::kCard);

    engine::Button* claim = AddButton(canvas, "Claim", anchor::kCenter, {0.0f, -420.0f},
                                      {680.0f, 180.0f}, palette::kOrange, "Free: CLAIM SKIN", 64);
    // Handlers are bound by name, so renaming a method means changing its string here too.
    claim->onClick.Bind(*reward, "OnClaimClick");
    shape.Place(RectOf(*claim), {kLandscapeColumn, -80.0f});
    engine::Button* skip = AddButton(canvas, "Skip", anchor::kCenter, {0.0f, -620.0f},
                                     {380.0f, 110.0f}, palette::kGrey, "NO THANKS", 48);
    skip->onClick.Bind(*reward, "OnSkipClick");
    shape.Place(RectOf(*skip), {kLandscapeColumn, -290.0f});
    return scene;
}
