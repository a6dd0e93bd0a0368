#include <string>
#include <utility>

#include "game/core/CollectAnimation.h"
#include "game/online/ClaimAds.h"
#include "game/screens/Palette.h"
#include "game/screens/PopOnEnable.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/ResultScene.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

namespace {

// Where an element stands upright and in a landscape window; canvas units from the canvas
// centre.
struct ShapedPlace {
    glm::vec2 portrait;
    glm::vec2 landscape;
};

// The card, and the window in it through which the skin preview shows. In a landscape window
// the card runs across the width: the outcome along its top, the skin on the left, the coins
// and the ways on to the right.
constexpr ShapedPlace kCardCenter{{0.0f, 40.0f}, {0.0f, -50.0f}};
constexpr ShapedPlace kCardSize{{940.0f, 1400.0f}, {1700.0f, 900.0f}};
constexpr ShapedPlace kWindowCenter{{0.0f, 250.0f}, {-430.0f, 0.0f}};
constexpr glm::vec2 kWindowSize{400.0f, 400.0f};
// The rounded strips that close the card's frame at its top and bottom.
constexpr float kCardStrip = 60.0f;
// Where the skin preview stands in the world, away from the level.
constexpr glm::vec3 kPreviewPlace{0.0f, 500.0f, 0.0f};
constexpr ShapedPlace kOutcomePlace{{0.0f, 650.0f}, {0.0f, 300.0f}};
constexpr ShapedPlace kGemIconPlace{{-120.0f, 505.0f}, {310.0f, 155.0f}};
constexpr ShapedPlace kEarnedPlace{{50.0f, 505.0f}, {480.0f, 155.0f}};
constexpr ShapedPlace kXGemPlace{{0.0f, -170.0f}, {430.0f, 25.0f}};
constexpr ShapedPlace kClaimPlace{{0.0f, -350.0f}, {430.0f, -140.0f}};
constexpr ShapedPlace kReplayPlace{{-250.0f, -530.0f}, {180.0f, -330.0f}};
constexpr ShapedPlace kSkipPlace{{150.0f, -530.0f}, {580.0f, -330.0f}};
// While the points slot takes its place, the replay button stands clear of the other ways
// on: centred below the card upright, below the skin's percentage in a landscape window.
constexpr ShapedPlace kReplayMovedPlace{{0.0f, -750.0f}, {-430.0f, -400.0f}};

// Adds `element` to `layout` at its landscape place.
void Shape(ShapeLayout& layout, engine::Component& element, const ShapedPlace& place) {
    layout.Place(RectOf(element), place.landscape);
}

// The card: a frame around the preview's window, closed by rounded strips at both ends.
void AddCard(ShapeLayout& layout, engine::Transform& canvas) {
    const glm::vec2 strip{0.0f, kCardStrip};
    AddFrameAround(canvas, "Card", kCardCenter.portrait, kCardSize.portrait - strip,
                   kWindowCenter.portrait, kWindowSize, palette::kCard);
    PlaceFrameAround(layout, canvas, "Card", kCardCenter.landscape, kCardSize.landscape - strip,
                     kWindowCenter.landscape, kWindowSize);
    for (const auto& [name, side] : {std::pair{"CardTop", 1.0f}, std::pair{"CardBottom", -1.0f}}) {
        const auto offset = [&](const glm::vec2& size) {
            return glm::vec2{0.0f, side * (size.y - kCardStrip) * 0.5f};
        };
        engine::Image* end = AddImage(canvas, name, anchor::kCenter,
                                      kCardCenter.portrait + offset(kCardSize.portrait),
                                      {kCardSize.portrait.x, kCardStrip}, palette::kCard, 36.0f);
        layout.Place(RectOf(*end), kCardCenter.landscape + offset(kCardSize.landscape),
                     {kCardSize.landscape.x, kCardStrip});
    }
}

engine::GameObject* AddOutcome(ShapeLayout& layout, const std::string& name,
                               const std::string& title, const std::string& line,
                               const glm::vec4& color) {
    engine::RectTransform* group = AddRect(*layout.transform(), name, anchor::kCenter,
                                           kOutcomePlace.portrait, {900.0f, 200.0f});
    Shape(layout, *group, kOutcomePlace);
    AddLabel(*group->transform(), "Title", anchor::kCenter, {0.0f, 30.0f}, {900.0f, 110.0f}, title,
             88, color);
    AddLabel(*group->transform(), "Line", anchor::kCenter, {0.0f, -50.0f}, {900.0f, 60.0f}, line,
             42, palette::kTextDim);
    return group->gameObject();
}

// The rate prompt: five hearts, Rate and Later, over everything.
void AddRatePrompt(engine::Transform& roots) {
    engine::Transform& canvas = *AddShapedCanvas(roots, 30).transform();
    auto* prompt = canvas.gameObject()->AddComponent<RatePrompt>();
    engine::RectTransform* panel = AddFill(canvas, "RatePanel");
    // The result shows dimmed behind the prompt, and no tap reaches it.
    auto* shade =
        AddFill(*panel->transform(), "Shade")->gameObject()->AddComponent<engine::Image>();
    shade->color = palette::kShade;
    shade->raycastTarget = true;
    engine::Transform& box = *panel->transform();
    AddPanel(box, "Box", anchor::kCenter, {}, {880.0f, 640.0f}, palette::kPanel);
    AddLabel(box, "Title", anchor::kCenter, {0.0f, 220.0f}, {800.0f, 90.0f}, "ENJOYING BRAMO?", 64,
             palette::kGold);
    AddLabel(box, "Line", anchor::kCenter, {0.0f, 140.0f}, {800.0f, 60.0f},
             "Tap the hearts to rate the game", 40, palette::kTextDim);
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 place{static_cast<float>(i - 2) * 150.0f, 10.0f};
        engine::RectTransform* heart = AddRect(box, "Heart " + std::to_string(i + 1),
                                               anchor::kCenter, place, {130.0f, 130.0f});
        auto* empty = heart->gameObject()->AddComponent<engine::Image>();
        empty->color = {1.0f, 1.0f, 1.0f, 0.25f};
        empty->sprite = sprites::Get(sprites::Icon::Heart);
        auto* button = heart->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = empty;
        AddIcon(*heart->transform(), "Filled", anchor::kCenter, {}, {130.0f, 130.0f},
                sprites::Icon::Heart, palette::kHeart)
            ->gameObject()
            ->SetActive(false);
        prompt->hearts.emplace_back(button);
    }
    AddButton(box, "Rate", anchor::kCenter, {-170.0f, -190.0f}, {300.0f, 130.0f}, palette::kGreen,
              "RATE", 56)
        ->onClick.Bind(*prompt, "OnRate");
    AddButton(box, "Later", anchor::kCenter, {170.0f, -190.0f}, {300.0f, 130.0f}, palette::kGrey,
              "LATER", 56)
        ->onClick.Bind(*prompt, "OnLater");
    prompt->panel = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildResultScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/Result");
    engine::Transform& roots = *scene->transform();
    auto* result = Child(roots, "ResultScene")->AddComponent<ResultScene>();
    ShapeLayout& shape = AddShapedCanvas(roots, 20);
    engine::Transform& canvas = *shape.transform();
    result->shapeLayout = &shape;

    AddCard(shape, canvas);
    result->winGroup =
        AddOutcome(shape, "WinGroup", "LEVEL COMPLETE!", "Great run!", palette::kWin);
    result->loseGroup =
        AddOutcome(shape, "LoseGroup", "LEVEL FAILED", "So close! Try again.", palette::kLose);

    Shape(shape, *AddGemIcon(canvas, anchor::kCenter, kGemIconPlace.portrait, 110.0f),
          kGemIconPlace);
    result->gemText =
        AddLabel(canvas, "Earned", anchor::kCenter, kEarnedPlace.portrait, {300.0f, 120.0f}, "0",
                 100, palette::kText, engine::TextAnchor::MiddleLeft);
    Shape(shape, *result->gemText, kEarnedPlace);

    // The skin bar: the preview window (its first child holds the model) and the percentage.
    engine::RectTransform* progress =
        AddRect(canvas, "SkinProgress", anchor::kCenter, kWindowCenter.portrait, kWindowSize);
    Shape(shape, *progress, kWindowCenter);
    engine::RectTransform* window =
        AddRect(*progress->transform(), "Preview", anchor::kCenter, {}, kWindowSize);
    engine::GameObject* anchorObject = Child(*window->transform(), "ModelAnchor");
    anchorObject->transform()->SetLocalPosition(kPreviewPlace);
    result->percentText = AddLabel(*progress->transform(), "Percent", anchor::kCenter,
                                   {0.0f, -250.0f}, {400.0f, 80.0f}, "0%", 64, palette::kGold);
    result->skinProgress = progress->transform();
    AddPreviewCamera(roots, "PreviewCamera", *window, kPreviewPlace, 4.2f, palette::kCard);

    engine::Button* xGem = AddButton(canvas, "XGem", anchor::kCenter, kXGemPlace.portrait,
                                     {660.0f, 160.0f}, palette::kOrange, "", 48);
    Shape(shape, *xGem, kXGemPlace);
    AddLabel(*xGem->transform(), "Offer", anchor::kCenter, {0.0f, 34.0f}, {640.0f, 60.0f},
             "Free: 5x COINS", 46, palette::kText);
    AddGemIcon(*xGem->transform(), anchor::kCenter, {-70.0f, -32.0f}, 56.0f);
    result->xGemText =
        AddLabel(*xGem->transform(), "Amount", anchor::kCenter, {40.0f, -32.0f}, {200.0f, 60.0f},
                 "0", 50, palette::kText, engine::TextAnchor::MiddleLeft);
    xGem->onClick.Bind(*result, "OnXGemClicked");
    result->xGemButton = xGem;

    engine::Button* claim = AddButton(canvas, "Claim", anchor::kCenter, kClaimPlace.portrait,
                                      {340.0f, 100.0f}, palette::kGreen, "CLAIM", 48);
    Shape(shape, *claim, kClaimPlace);
    claim->onClick.Bind(*result, "OnCloseClicked");
    result->gemButton = claim;

    engine::Button* replay = AddButton(canvas, "Replay", anchor::kCenter, kReplayPlace.portrait,
                                       {300.0f, 120.0f}, palette::kBlue, "RETRY", 50);
    Shape(shape, *replay, kReplayPlace);
    replay->onClick.Bind(*result, "OnReplayClicked");
    engine::Button* skip = AddButton(canvas, "SkipLevel", anchor::kCenter, kSkipPlace.portrait,
                                     {460.0f, 120.0f}, palette::kPink, "Free: SKIP LEVEL", 44);
    Shape(shape, *skip, kSkipPlace);
    skip->onClick.Bind(*result, "OnSkipLevelClicked");
    result->buttons = {claim, xGem, replay, skip};

    // The points-for-ad button takes the replay button's place, which moves aside while it
    // is shown; the ad reward beside it reports the points to the backend.
    engine::Button* points = AddButton(canvas, "PointsSlot", anchor::kCenter, kReplayPlace.portrait,
                                       {300.0f, 120.0f}, palette::kOrange, "Free: QOR", 44);
    Shape(shape, *points, kReplayPlace);
    points->onClick.Bind(*points->gameObject()->AddComponent<ClaimAds>(),
                         "ClaimAdsAndCompletionRewards");
    result->adsButton = points->gameObject();
    result->buttonToMove = replay->gameObject();
    result->oldPosition = kReplayPlace.portrait;
    result->newPosition = kReplayMovedPlace.portrait;
    result->oldLandscapePosition = kReplayPlace.landscape;
    result->newLandscapePosition = kReplayMovedPlace.landscape;

    engine::Text* coins = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});
    result->globalGemText = coins;

    // The coin shower of a claim, around the counter.
    engine::RectTransform* burst =
        AddRect(canvas, "GemFX", anchor::kTopRight, {-300.0f, -200.0f}, {300.0f, 200.0f});
    for (int i = 0; i < 5; ++i) {
        AddGemIcon(*burst->transform(), anchor::kCenter,
                   {static_cast<float>(i - 2) * 60.0f, static_cast<float>((i % 2) * 50 - 20)},
                   70.0f);
    }
    burst->gameObject()->AddComponent<PopOnEnable>();
    result->gemFX = burst->gameObject();

    engine::GameObject* flight = Child(canvas, "CoinFlight");
    AddGemIcon(*flight->transform(), anchor::kCenter, {}, 60.0f);
    auto* collect = flight->AddComponent<CollectAnimation>();
    collect->target = coins->transform();
    result->collectAnimation = collect;

    AddRatePrompt(roots);
    return scene;
}
