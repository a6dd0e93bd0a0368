/*
 * Lays out the main menu scene as a detached tree and returns it to the caller. BuildMainMenuScene
 * creates the controllers first, then passes them to the panel builders, which store widgets in
 * the controllers' fields and bind buttons to their methods by name. Each part gets an upright
 * position when it is added, and many get a landscape one through the ShapeLayout. Children added
 * later lie over earlier ones, so the order of the calls is also the stacking order.
 */
#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/premiumScript.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MainMenuLayoutParts.h"
#include "game/screens/MainMenuOnlineServices.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenScenes.h"
#include "game/screens/ScreenWidgets.h"
#include "game/screens/Sprites.h"

using namespace widgets;

namespace {

constexpr glm::vec4 kBackdrop{0.20f, 0.24f, 0.50f, 1.0f};
constexpr glm::vec2 kCardSize{960.0f, 300.0f};

}  // namespace

namespace main_menu {

engine::Transform& AddScreenPanel(engine::Transform& canvas, const std::string& name) {
    engine::RectTransform* panel = AddFill(canvas, name);
    // Far larger than the canvas contents, so that it hides whatever was added before this panel.
    AddImage(*panel->transform(), "Backdrop", anchor::kCenter, {}, {4000.0f, 4000.0f},
             palette::kBackdrop);
    panel->gameObject()->SetActive(false);
    return *panel->transform();
}

engine::Text* AddField(engine::Transform& card, const std::string& name, float y, float width,
                       const std::string& caption, const std::string& value) {
    // Each half of the card holds one text, 40 units narrower than the half. At a width of 900 the
    // caption spans -430 to -20 and the value 20 to 430, which leaves 20 at the card's edges and
    // 40 between the two.
    const float half = width / 2.0f;
    AddLabel(card, fmt::format("{}Caption", name), anchor::kCenter, {-half / 2.0f, y},
             {half - 40.0f, 60.0f}, caption, 36, palette::kTextDim, engine::TextAnchor::MiddleLeft);
    return AddLabel(card, name, anchor::kCenter, {half / 2.0f, y}, {half - 40.0f, 60.0f}, value, 38,
                    palette::kText, engine::TextAnchor::MiddleRight);
}

void BuildHomePanel(ShapeLayout& shape, FirebaseRewardSystem& home, premiumScript& premium) {
    // Stays active, unlike the panels from AddScreenPanel, so this is the panel the scene starts
    // with.
    engine::RectTransform* panel = AddFill(*shape.transform(), "HomePanel");
    engine::Transform& root = *panel->transform();
    home.home_panel = panel->gameObject();
    // In a landscape window the cards and the two panel buttons make the left column, the
    // title, Play and the quiet buttons the right one.
    engine::Text* title = AddLabel(root, "Title", anchor::kTop, {0.0f, -300.0f}, {1000.0f, 220.0f},
                                   "BRAMO", 200, palette::kGold);
    // The position given to AddLabel is for the upright screen; this one is for a landscape
    // window. A part moved in one shape usually needs its counterpart checked as well.
    shape.Place(RectOf(*title), {490.0f, -310.0f}, {900.0f, 220.0f});

    // Who is playing: their platform points and wallet.
    engine::Image* player =
        AddPanel(root, "Player", anchor::kTop, {0.0f, -560.0f}, kCardSize, palette::kCard);
    PlacePanel(shape, *player, {-455.0f, -320.0f});
    engine::Transform& card = *player->transform();
    AddLabel(card, "PointsCaption", anchor::kCenter, {0.0f, 85.0f}, {900.0f, 60.0f}, "QOR GOLD", 40,
             palette::kTextDim);
    AddIcon(card, "PointsIcon", anchor::kCenter, {-110.0f, 5.0f}, {80.0f, 80.0f},
            sprites::Icon::Disc, palette::kGold);
    // The label is left-aligned and starts at -50, just right of the icon, whose edge is at -70,
    // so longer numbers grow away from it.
    home.cointTMP = AddLabel(card, "Points", anchor::kCenter, {70.0f, 5.0f}, {240.0f, 110.0f}, "0",
                             96, palette::kGold, engine::TextAnchor::MiddleLeft);
    home.walletTxt = AddLabel(card, "Wallet", anchor::kCenter, {0.0f, -95.0f}, {900.0f, 56.0f}, "",
                              36, palette::kTextDim);

    // The daily reward: its status or countdown, the claim and what it is worth.
    engine::Image* daily = AddPanel(root, "DailyReward", anchor::kCenter, {0.0f, 50.0f},
                                    {960.0f, 360.0f}, palette::kCard);
    PlacePanel(shape, *daily, {-455.0f, -140.0f});
    engine::Transform& reward = *daily->transform();
    AddLabel(reward, "Heading", anchor::kCenter, {0.0f, 125.0f}, {900.0f, 70.0f}, "DAILY REWARD",
             52, palette::kText);
    // The controller keeps this label, so "Loading" is only what shows until it writes a status.
    home.timerText = AddLabel(reward, "Status", anchor::kCenter, {-220.0f, 10.0f}, {440.0f, 100.0f},
                              "Loading", 64, palette::kGold);
    // This text and the pass widgets below sit in the daily card but belong to the premium
    // controller, not to the home controller.
    premium.rewardPremiumText = AddLabel(reward, "Worth", anchor::kCenter, {-220.0f, -90.0f},
                                         {440.0f, 60.0f}, "1 QORGOLD", 40, palette::kTextDim);
    engine::Button* claim = AddButton(reward, "Claim", anchor::kCenter, {230.0f, -20.0f},
                                      {380.0f, 150.0f}, palette::kOrange, "CLAIM", 60);
    claim->onClick.Bind(home, "DailyClaimRewards");
    // Both fields refer to the same button, so a change made through one shows through the other.
    home.claimedButton = claim;
    home.dailyClaimButton = claim;
    engine::Image* icon = AddIcon(reward, "PassIcon", anchor::kCenter, {-400.0f, 125.0f},
                                  {70.0f, 70.0f}, sprites::Icon::Burst, palette::kGold);
    // Starts hidden; the premium controller holds the object rather than the image, so it can
    // switch the whole icon.
    icon->gameObject()->SetActive(false);
    premium.premIcon = icon->gameObject();
    // An empty parent for the caption and the date, so that one switch hides or shows both. The
    // caption ends at -20 and the date begins at -10, and their alignments make them read as one
    // line.
    engine::RectTransform* expiry =
        AddRect(reward, "PassExpiry", anchor::kCenter, {0.0f, -150.0f}, {900.0f, 50.0f});
    premium.premExpiryText =
        AddLabel(*expiry->transform(), "Until", anchor::kCenter, {190.0f, 0.0f}, {400.0f, 50.0f},
                 "", 32, palette::kGold, engine::TextAnchor::MiddleLeft);
    AddLabel(*expiry->transform(), "Caption", anchor::kCenter, {-160.0f, 0.0f}, {280.0f, 50.0f},
             "QOR PASS until", 32, palette::kTextDim, engine::TextAnchor::MiddleRight);
    expiry->gameObject()->SetActive(false);
    premium.premExpiryObj = expiry->gameObject();

    // The two buttons together are as wide as the cards: 470 wide at -245 and 245, they span -480
    // to 480 with a gap of 20. In landscape they centre on -455, the cards' own x.
    engine::Button* boards = AddButton(root, "Leaderboards", anchor::kCenter, {-245.0f, -250.0f},
                                       {470.0f, 150.0f}, palette::kBlue, "LEADERBOARDS", 48);
    boards->onClick.Bind(home, "OnClickLeaderboard");
    home.leaderboardButton = boards;
    shape.Place(RectOf(*boards), {-700.0f, -420.0f});
    engine::Button* profile = AddButton(root, "Profile", anchor::kCenter, {245.0f, -250.0f},
                                        {470.0f, 150.0f}, palette::kPink, "PROFILE", 48);
    profile->onClick.Bind(home, "OnClickProfile");
    home.profileButton = profile;
    shape.Place(RectOf(*profile), {-210.0f, -420.0f});

    engine::Button* play = AddButton(root, "Play", anchor::kBottom, {0.0f, 430.0f},
                                     {620.0f, 200.0f}, palette::kGreen, "PLAY", 110);
    // Bound to the home controller's Play, not to MainMenu::Play.
    play->onClick.Bind(home, "Play");
    // One button fills both fields, as with the claim button.
    home.playButton = play;
    home.startButton = play;
    shape.Place(RectOf(*play), {490.0f, 480.0f});
    // This pair is centred under Play in both shapes: at -250 and 250 upright, and at 280 and 700
    // around Play's 490 in landscape.
    engine::Button* site = AddButton(root, "Site", anchor::kBottom, {-250.0f, 200.0f},
                                     {400.0f, 110.0f}, palette::kGrey, "QOR SITE", 44);
    site->onClick.Bind(home, "DirectToMainSite");
    shape.Place(RectOf(*site), {280.0f, 210.0f});
    engine::Button* logout = AddButton(root, "Logout", anchor::kBottom, {250.0f, 200.0f},
                                       {400.0f, 110.0f}, palette::kGrey, "LOG OUT", 44);
    logout->onClick.Bind(home, "LogoutToApplication");
    shape.Place(RectOf(*logout), {700.0f, 210.0f});
}

}  // namespace main_menu

std::unique_ptr<engine::GameObject> BuildMainMenuScene() {
    auto scene = engine::GameObject::CreateDetached("Scenes/MainMenu");
    engine::Transform& roots = *scene->transform();
    // The menu is the only scene, so it clears the screen itself.
    engine::GameObject* cameraObject = Child(roots, "MenuCamera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;
    // With no layer in the mask the camera draws no objects and only fills the background.
    camera->cullingMask = 0;

    AddOnlineServices(roots);
    auto* menu = Child(roots, "MainMenu")->AddComponent<MainMenu>();
    // The controller is not a child of the panel it drives, although both objects are named
    // "HomePanel". Hiding the panel therefore leaves the controller active, and a search by that
    // name could meet either.
    auto* home = Child(roots, "HomePanel")->AddComponent<FirebaseRewardSystem>();
    home->tableTextColor = palette::kText;
    auto* premium = Child(roots, "Premium")->AddComponent<premiumScript>();
    ShapeLayout& shape = AddShapedCanvas(roots, 10);
    engine::Transform& canvas = *shape.transform();
    // Soft light and shade bands behind the panels.
    engine::Image* glow = AddIcon(canvas, "Glow", anchor::kTop, {0.0f, -520.0f}, {1500.0f, 900.0f},
                                  sprites::Icon::Disc, {0.36f, 0.42f, 0.86f, 0.55f});
    // The third argument gives a landscape size as well; without it only a position is listed.
    shape.Place(RectOf(*glow), {490.0f, -360.0f}, {1000.0f, 700.0f});
    engine::Image* ground = AddImage(canvas, "Ground", anchor::kBottom, {0.0f, 0.0f},
                                     {4000.0f, 900.0f}, {0.12f, 0.14f, 0.32f, 1.0f});
    shape.Place(RectOf(*ground), {0.0f, 0.0f}, {4000.0f, 340.0f});

    main_menu::BuildHomePanel(shape, *home, *premium);
    main_menu::BuildLeaderboardsPanel(shape, *home);
    main_menu::BuildProfilePanel(shape, *home, *premium);
    main_menu::BuildWelcomePanel(shape, *home);

    // Over every panel: the clock and the gems.
    home->TimeTxt = AddLabel(canvas, "Clock", anchor::kTopLeft, {200.0f, -90.0f}, {340.0f, 80.0f},
                             "", 44, palette::kText);
    menu->globalGemText = AddCoinCounter(canvas, anchor::kTopRight, {-190.0f, -90.0f});
    // The counter has two holders: MainMenu writes the profile's coins into it on enabling and on
    // each coin event, and the home controller keeps the same label.
    home->pointsUITxt = menu->globalGemText;

    // Added last, so the overlays also cover the clock and the gems.
    main_menu::BuildOverlays(canvas, *home);
    return scene;
}
