/*
 * Builds the chest room's object tree in code and fills in the ChestRoom component's references as
 * the widgets are made. The component is created first so that it can receive them, and is moved
 * behind the canvas at the end. AddChest makes one tile whose child order is what ChestItemView
 * relies on. Most widgets get their upright place when created and a second, landscape place
 * through the ShapeLayout.
 */
#include <string>

#include "engine/ui/Button.h"
#include "game/screens/ChestItemView.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/Palette.h"
#include "game/screens/PopOnEnable.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

namespace {

// The backdrop's opening and the prize window both use this centre and size, so the two stay
// aligned when the values change.
constexpr glm::vec2 kWindowCenter{0.0f, 540.0f};
constexpr glm::vec2 kWindowSize{380.0f, 360.0f};
constexpr glm::vec3 kPrizePlace{0.0f, 520.0f, 0.0f};
// The chests' own item anchors stand apart, out of every preview.
constexpr glm::vec3 kChestModelPlace{0.0f, 900.0f, 0.0f};
// The spacing runs from centre to centre, so neighbouring tiles are 290 - 250 = 40 apart.
constexpr float kChestSize = 250.0f;
constexpr float kChestSpacing = 290.0f;
// In a landscape window the best prize, the words and the buttons stand on the left, the chests
// on the right.
constexpr float kLandscapeColumn = -500.0f;
constexpr glm::vec2 kLandscapeWindowCenter{kLandscapeColumn, 170.0f};

// One chest: its tile (the button) and, in order, the best-prize marker, the closed chest,
// the coin prize and the item prize.
engine::Button* AddChest(engine::Transform& grid, int index) {
    // Index 5 is the right column (5 % 3 - 1 = 1) of the middle row (1 - 5 / 3 = 0), which puts it
    // at (290, -20). Index 0 lands top left at (-290, 270).
    const glm::vec2 place{static_cast<float>(index % 3 - 1) * kChestSpacing,
                          static_cast<float>(1 - index / 3) * kChestSpacing - 20.0f};
    engine::RectTransform* tile = AddRect(grid, "Chest " + std::to_string(index + 1),
                                          anchor::kCenter, place, glm::vec2(kChestSize));
    engine::Transform& holder = *tile->transform();
    auto* back = tile->gameObject()->AddComponent<engine::Image>();
    back->color = palette::kCard;
    back->cornerRadius = 30.0f;
    // No click action is set here; ChestRoom::Awake adds it when it finds the chest.
    auto* button = tile->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = back;
    // The view looks its children up when asked, so it can be added before they exist.
    tile->gameObject()->AddComponent<ChestItemView>();

    // The marker is 10 larger than the tile and so shows 5 beyond it on each side. It must stay
    // the first child, and the closed chest the second.
    engine::Image* special =
        AddIcon(holder, "Special", anchor::kCenter, {}, glm::vec2(kChestSize + 10.0f),
                sprites::Icon::Burst, palette::kGold);
    special->gameObject()->SetActive(false);
    AddIcon(holder, "Chest", anchor::kCenter, {0.0f, -6.0f}, glm::vec2(kChestSize * 0.86f),
            sprites::Icon::Chest);

    engine::RectTransform* gems =
        AddRect(holder, "GemGroup", anchor::kCenter, {}, glm::vec2(kChestSize));
    // The amount (the group's first child, which the view fills in) stands below the open
    // chest, clear of it.
    engine::RectTransform* amount =
        AddRect(*gems->transform(), "Gem", anchor::kCenter, {0.0f, -88.0f}, {220.0f, 70.0f});
    AddLabel(*amount->transform(), "Amount", anchor::kCenter, {}, {220.0f, 70.0f}, "0", 52,
             palette::kText);
    // Added after the amount, because gem() takes the group's first child.
    AddIcon(*gems->transform(), "Open", anchor::kCenter, {0.0f, 22.0f}, {170.0f, 170.0f},
            sprites::Icon::ChestOpen);
    AddGemIcon(*gems->transform(), anchor::kCenter, {0.0f, 50.0f}, 90.0f);
    gems->gameObject()->AddComponent<PopOnEnable>();
    gems->gameObject()->SetActive(false);

    engine::RectTransform* item =
        AddRect(holder, "ItemGroup", anchor::kCenter, {}, glm::vec2(kChestSize));
    // Created before the icon and the label, because model() takes the group's first child as the
    // anchor.
    engine::GameObject* model = Child(*item->transform(), "Model");
    model->transform()->SetLocalPosition(kChestModelPlace);
    AddIcon(*item->transform(), "Skin", anchor::kCenter, {0.0f, 26.0f}, {150.0f, 150.0f},
            sprites::Icon::Skin);
    AddLabel(*item->transform(), "Label", anchor::kCenter, {0.0f, -80.0f}, {240.0f, 60.0f},
             "NEW SKIN!", 40, palette::kGold);
    item->gameObject()->AddComponent<PopOnEnable>();
    // Both prize groups start hidden; ChestItemView::Open switches one of them on.
    item->gameObject()->SetActive(false);
    return button;
}

}  // namespace

std::unique_ptr<engine::GameObject> BuildChestRoomScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/ChestRoom");
    engine::Transform& roots = *scene->transform();
    auto* room = Child(roots, "ChestRoom")->AddComponent<ChestRoom>();
    ShapeLayout& shape = AddShapedCanvas(roots, 20);
    engine::Transform& canvas = *shape.transform();

    AddFrameAround(canvas, "Backdrop", {}, {4000.0f, 4000.0f}, kWindowCenter, kWindowSize,
                   palette::kBackdrop);
    // The landscape place of the same frame, with its opening moved to where the window goes in
    // that shape.
    PlaceFrameAround(shape, canvas, "Backdrop", {}, {4000.0f, 4000.0f}, kLandscapeWindowCenter,
                     kWindowSize);
    engine::Text* title = AddLabel(canvas, "Title", anchor::kTop, {0.0f, -190.0f}, {900.0f, 110.0f},
                                   "CHEST ROOM", 88, palette::kGold);
    shape.Place(RectOf(*title), {0.0f, -75.0f});
    room->gemText = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});
    // The images run left to right at x = 90, 190 and 290 and are stored in that order, so
    // RecolourKeys dims the rightmost key first.
    for (int k = 0; k < ChestRoom::kKeys; ++k) {
        engine::Image* key = AddKeyIcon(canvas, "Key " + std::to_string(k + 1), anchor::kTopLeft,
                                        {90.0f + static_cast<float>(k) * 100.0f, -90.0f}, 90.0f);
        room->keys.emplace_back(key);
    }

    // The best prize: a skin's model through the window, or a heap of coins in it.
    engine::RectTransform* window =
        AddRect(canvas, "BestPrize", anchor::kCenter, kWindowCenter, kWindowSize);
    shape.Place(*window, kLandscapeWindowCenter);
    engine::GameObject* wraper = Child(*window->transform(), "BestPrizeWraper");
    // The camera below is given the same place; move one without the other and the model drifts
    // out of its view.
    wraper->transform()->SetLocalPosition(kPrizePlace);
    room->bestPrizeWraper = wraper;
    AddPreviewCamera(roots, "PrizeCamera", *window, kPrizePlace, 4.0f, palette::kCard);
    engine::RectTransform* heap =
        AddRect(*window->transform(), "GemsModel", anchor::kCenter, {}, kWindowSize);
    // Each entry packs x and y with the icon's size in z, which is not a depth: the first gem sits
    // at (-95, -60) and is 120 wide.
    for (const glm::vec3& gem :
         {glm::vec3(-95.0f, -60.0f, 120.0f), glm::vec3(95.0f, -60.0f, 120.0f),
          glm::vec3(0.0f, -40.0f, 140.0f), glm::vec3(-50.0f, 50.0f, 110.0f),
          glm::vec3(50.0f, 50.0f, 110.0f)}) {
        AddGemIcon(*heap->transform(), anchor::kCenter, {gem.x, gem.y}, gem.z);
    }
    // DrawBestPrize shows this heap for a coin prize and hides it when a skin's model takes the
    // window.
    room->gemsModel = heap->gameObject();
    engine::Text* prizeLabel = AddLabel(canvas, "BestPrizeLabel", anchor::kCenter, {0.0f, 320.0f},
                                        {600.0f, 70.0f}, "BEST PRIZE", 52, palette::kText);
    shape.Place(RectOf(*prizeLabel), {kLandscapeColumn, -50.0f});

    engine::RectTransform* grid =
        AddRect(canvas, "Chests", anchor::kCenter, {0.0f, -130.0f}, {900.0f, 900.0f});
    // The grid spans 420 - 450 = -30 to 870 across, so it starts to the right of the guide, which
    // ends at -500 + 380 = -120.
    shape.Place(*grid, {420.0f, -40.0f});
    room->chestWraper = grid->transform();
    // One chest for each possible opening, so a full visit never runs out. The order is also the
    // Tab order: left to right, then down a row.
    for (int i = 0; i < ChestRoom::kMaxOpenings; ++i) {
        room->chestButtons.emplace_back(AddChest(*grid->transform(), i));
    }

    // Stands at the same height as the refill button; RefreshButton hides the guide whenever that
    // button shows, so they do not overlap.
    engine::Text* guide =
        AddLabel(canvas, "Guide", anchor::kBottom, {0.0f, 300.0f}, {900.0f, 80.0f},
                 "Each key opens a chest!", 52, palette::kTextDim);
    shape.Place(RectOf(*guide), {kLandscapeColumn, 300.0f}, {760.0f, 80.0f});
    room->guideText = guide->gameObject();
    // The offer sits between the chests' bottom row and the way out, clear of both.
    engine::Button* getKeys = AddButton(canvas, "Get3Key", anchor::kBottom, {0.0f, 300.0f},
                                        {620.0f, 140.0f}, palette::kOrange, "Free: 3 KEYS", 60);
    // The handler is named by a string, so renaming the method means changing it here too.
    getKeys->onClick.Bind(*room, "Get3Key");
    shape.Place(RectOf(*getKeys), {kLandscapeColumn, 300.0f});
    room->get3KeyButton = getKeys;
    engine::Button* close = AddButton(canvas, "Close", anchor::kBottom, {0.0f, 140.0f},
                                      {420.0f, 120.0f}, palette::kGreen, "CONTINUE", 56);
    close->onClick.Bind(*room, "Close");
    shape.Place(RectOf(*close), {kLandscapeColumn, 140.0f});
    room->closeButton = close;
    // Tab follows this order: with both buttons shown and nothing highlighted, the first press
    // picks the refill and the second picks the way out.
    room->buttons = {getKeys, close};
    // The room finds its chests when it wakes, so it joins the scene after them.
    room->transform()->SetAsLastSibling();
    return scene;
}
