#include <string>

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

// The card, and the window in it through which the skin preview shows; canvas units from
// the canvas centre.
constexpr glm::vec2 kCardCenter{0.0f, 40.0f};
constexpr glm::vec2 kCardSize{940.0f, 1400.0f};
constexpr glm::vec2 kWindowCenter{0.0f, 250.0f};
constexpr glm::vec2 kWindowSize{400.0f, 400.0f};
// Where the skin preview stands in the world, away from the level.
constexpr glm::vec3 kPreviewPlace{0.0f, 500.0f, 0.0f};
constexpr glm::vec2 kReplayPlace{-250.0f, -530.0f};
// While the points slot takes its place, the replay button stands centred below the card,
// clear of its bottom edge.
constexpr glm::vec2 kReplayMovedPlace{0.0f, -750.0f};

engine::GameObject* AddOutcome(engine::Transform& canvas, const std::string& name,
                               const std::string& title, const std::string& line,
                               const glm::vec4& color) {
    engine::RectTransform* group =
        AddRect(canvas, name, anchor::kCenter, {0.0f, 650.0f}, {900.0f, 200.0f});
    AddLabel(*group->transform(), "Title", anchor::kCenter, {0.0f, 30.0f}, {900.0f, 110.0f}, title,
             88, color);
    AddLabel(*group->transform(), "Line", anchor::kCenter, {0.0f, -50.0f}, {900.0f, 60.0f}, line,
             42, palette::kTextDim);
    return group->gameObject();
}

// The rate prompt: five hearts, Rate and Later, over everything.
void AddRatePrompt(engine::Transform& roots) {
    engine::Transform& canvas = AddCanvas(roots, 30);
    auto* prompt = canvas.gameObject()->AddComponent<RatePrompt>();
    engine::RectTransform* panel = AddFill(canvas, "RatePanel");
    AddImage(*panel->transform(), "Shade", anchor::kCenter, {}, {4000.0f, 4000.0f}, palette::kShade)
        ->raycastTarget = true;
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
    engine::Transform& canvas = AddCanvas(roots, 20);

    AddFrameAround(canvas, "Card", kCardCenter, kCardSize - glm::vec2(0.0f, 60.0f), kWindowCenter,
                   kWindowSize, palette::kCard);
    AddImage(canvas, "CardTop", anchor::kCenter, kCardCenter + glm::vec2(0.0f, 670.0f),
             {kCardSize.x, 60.0f}, palette::kCard, 36.0f);
    AddImage(canvas, "CardBottom", anchor::kCenter, kCardCenter - glm::vec2(0.0f, 670.0f),
             {kCardSize.x, 60.0f}, palette::kCard, 36.0f);
    result->winGroup =
        AddOutcome(canvas, "WinGroup", "LEVEL COMPLETE!", "Great run!", palette::kWin);
    result->loseGroup =
        AddOutcome(canvas, "LoseGroup", "LEVEL FAILED", "So close! Try again.", palette::kLose);

    AddGemIcon(canvas, anchor::kCenter, {-120.0f, 505.0f}, 110.0f);
    result->gemText = AddLabel(canvas, "Earned", anchor::kCenter, {50.0f, 505.0f}, {300.0f, 120.0f},
                               "0", 100, palette::kText, engine::TextAnchor::MiddleLeft);

    // The skin bar: the preview window (its first child holds the model) and the percentage.
    engine::RectTransform* progress =
        AddRect(canvas, "SkinProgress", anchor::kCenter, kWindowCenter, kWindowSize);
    engine::RectTransform* window =
        AddRect(*progress->transform(), "Preview", anchor::kCenter, {}, kWindowSize);
    engine::GameObject* anchorObject = Child(*window->transform(), "ModelAnchor");
    anchorObject->transform()->SetLocalPosition(kPreviewPlace);
    result->percentText = AddLabel(*progress->transform(), "Percent", anchor::kCenter,
                                   {0.0f, -250.0f}, {400.0f, 80.0f}, "0%", 64, palette::kGold);
    result->skinProgress = progress->transform();
    AddPreviewCamera(roots, "PreviewCamera", *window, kPreviewPlace, 4.2f, palette::kCard);

    engine::Button* xGem = AddButton(canvas, "XGem", anchor::kCenter, {0.0f, -170.0f},
                                     {660.0f, 160.0f}, palette::kOrange, "", 48);
    AddLabel(*xGem->transform(), "Offer", anchor::kCenter, {0.0f, 34.0f}, {640.0f, 60.0f},
             "Free: 5x COINS", 46, palette::kText);
    AddGemIcon(*xGem->transform(), anchor::kCenter, {-70.0f, -32.0f}, 56.0f);
    result->xGemText =
        AddLabel(*xGem->transform(), "Amount", anchor::kCenter, {40.0f, -32.0f}, {200.0f, 60.0f},
                 "0", 50, palette::kText, engine::TextAnchor::MiddleLeft);
    xGem->onClick.Bind(*result, "OnXGemClicked");
    result->xGemButton = xGem;

    engine::Button* claim = AddButton(canvas, "Claim", anchor::kCenter, {0.0f, -350.0f},
                                      {340.0f, 100.0f}, palette::kGreen, "CLAIM", 48);
    claim->onClick.Bind(*result, "OnCloseClicked");
    result->gemButton = claim;

    engine::Button* replay = AddButton(canvas, "Replay", anchor::kCenter, kReplayPlace,
                                       {300.0f, 120.0f}, palette::kBlue, "RETRY", 50);
    replay->onClick.Bind(*result, "OnReplayClicked");
    engine::Button* skip = AddButton(canvas, "SkipLevel", anchor::kCenter, {150.0f, -530.0f},
                                     {460.0f, 120.0f}, palette::kPink, "Free: SKIP LEVEL", 44);
    skip->onClick.Bind(*result, "OnSkipLevelClicked");
    result->buttons = {claim, xGem, replay, skip};

    // The points-for-ad button takes the replay button's place, which moves below the card
    // while it is shown; the ad reward beside it reports the points to the backend.
    engine::Button* points = AddButton(canvas, "PointsSlot", anchor::kCenter, kReplayPlace,
                                       {300.0f, 120.0f}, palette::kOrange, "Free: QOR", 44);
    points->onClick.Bind(*points->gameObject()->AddComponent<ClaimAds>(),
                         "ClaimAdsAndCompletionRewards");
    result->adsButton = points->gameObject();
    result->buttonToMove = replay->gameObject();
    result->oldPosition = kReplayPlace;
    result->newPosition = kReplayMovedPlace;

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
