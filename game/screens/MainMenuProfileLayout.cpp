/*
 * Lays out the profile and welcome panels for two window shapes. Each element is created at its
 * upright position, and most are then given a second position through the ShapeLayout for a
 * landscape window. Texts, pictures and panels that change at run time are stored in fields of the
 * reward system and the pass script, which own no layout themselves. Both panels share the same
 * helpers for the card, the picture and the block of lines.
 */
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/premiumScript.h"
#include "game/screens/MainMenuLayoutParts.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenWidgets.h"

using namespace widgets;

namespace {

// Width of the text rows. The upright card is 60 wider, which leaves 30 on each side of them.
constexpr float kCardWidth = 900.0f;
constexpr float kPictureSide = 280.0f;

// The round-cornered frame a profile picture is shown in, at `y` upright and at `landscape`
// in a landscape window.
engine::Image* AddPicture(ShapeLayout& shape, engine::Transform& card, float y,
                          const glm::vec2& landscape) {
    // The frame is 16 larger than the picture, so 8 of it shows on every side. Its corner radius
    // is larger by the same 8 (40 against 32), which keeps the rim evenly wide around the corners.
    // Both get the same landscape position, or they would come apart when the window turns.
    engine::Image* frame =
        AddImage(card, "PictureFrame", anchor::kCenter, {0.0f, y},
                 {kPictureSide + 16.0f, kPictureSide + 16.0f}, palette::kPanelEdge, 40.0f);
    shape.Place(RectOf(*frame), landscape);
    engine::Image* picture = AddImage(card, "Picture", anchor::kCenter, {0.0f, y},
                                      {kPictureSide, kPictureSide}, palette::kShade, 32.0f);
    shape.Place(RectOf(*picture), landscape);
    return picture;
}

// A card whose lines go under its picture upright and beside it, in a card as wide as the
// window, in a landscape window.
engine::Transform& AddCard(ShapeLayout& shape, engine::Transform& panel, float height,
                           const glm::vec2& landscapeSize) {
    engine::Image* card = AddPanel(panel, "Card", anchor::kCenter, {0.0f, 40.0f},
                                   {kCardWidth + 60.0f, height}, palette::kCard);
    PlacePanel(shape, *card, {0.0f, -40.0f}, landscapeSize);
    return *card->transform();
}

// The lines of a card, `height` tall, centred at `y` upright and at `landscape` in a landscape
// window.
engine::Transform& AddLines(ShapeLayout& shape, engine::Transform& card, float y, float height,
                            const glm::vec2& landscape) {
    // Rows are added as children and positioned from the centre of this block, so placing the
    // block moves them all and the rows need no landscape positions of their own.
    engine::RectTransform* lines =
        AddRect(card, "Lines", anchor::kCenter, {0.0f, y}, {kCardWidth, height});
    shape.Place(*lines, landscape);
    return *lines->transform();
}

}  // namespace

namespace main_menu {

void BuildProfilePanel(ShapeLayout& shape, FirebaseRewardSystem& home, premiumScript& premium) {
    engine::Transform& panel = AddScreenPanel(*shape.transform(), "ProfilePanel");
    home.profile_panel = panel.gameObject();
    engine::Transform& body = AddCard(shape, panel, 1420.0f, {1800.0f, 860.0f});
    engine::Text* title = AddLabel(body, "Title", anchor::kCenter, {0.0f, 620.0f}, {800.0f, 90.0f},
                                   "PROFILE", 64, palette::kGold);
    shape.Place(RectOf(*title), {-450.0f, 320.0f});
    home.myProfilePic = AddPicture(shape, body, 390.0f, {-450.0f, 80.0f});
    home.meNameTxt = AddLabel(body, "Name", anchor::kCenter, {0.0f, 200.0f}, {860.0f, 80.0f}, "",
                              60, palette::kText);
    // The landscape width drops from 860 to 820 to stay in the left column: centred at -450 the
    // name ends at -40, just short of the lines, which are 900 wide around 420 and begin at -30.
    shape.Place(RectOf(*home.meNameTxt), {-450.0f, -130.0f}, {820.0f, 80.0f});
    // Seven rows, 80 apart from 240 down to -240, fit in the 560 of height. Upright, the block's
    // centre at -150 puts the last row at -390, above the close button, whose top edge is at -510.
    // A further row needs a taller block and a new check against that button.
    engine::Transform& lines = AddLines(shape, body, -150.0f, 560.0f, {420.0f, 60.0f});
    home.meUIDTxt = AddField(lines, "UserId", 240.0f, kCardWidth, "User ID");
    home.meEmailTxt = AddField(lines, "Email", 160.0f, kCardWidth, "E-mail");
    home.meWalletTxt = AddField(lines, "Wallet", 80.0f, kCardWidth, "Wallet");
    home.meRankTxt = AddField(lines, "Rank", 0.0f, kCardWidth, "Rank");
    home.coinTxt = AddField(lines, "QorGold", -80.0f, kCardWidth, "QOR gold");
    // "-" until the player's progress has come from the backend.
    home.bramo_ingamePoints = AddField(lines, "Gems", -160.0f, kCardWidth, "Gems", "-");
    // The expiry row sits in a rectangle of its own, so its caption and value are shown and hidden
    // together through premExpiryObj1.
    engine::RectTransform* expiry =
        AddRect(lines, "PassExpiry", anchor::kCenter, {0.0f, -240.0f}, {kCardWidth, 60.0f});
    premium.premExpiryText1 =
        AddField(*expiry->transform(), "Until", 0.0f, kCardWidth, "QOR PASS until");
    premium.premExpiryText1->color = palette::kGold;
    expiry->gameObject()->SetActive(false);
    premium.premExpiryObj1 = expiry->gameObject();
    engine::Image* icon = AddIcon(body, "PassIcon", anchor::kCenter, {170.0f, 480.0f},
                                  {90.0f, 90.0f}, sprites::Icon::Burst, palette::kGold);
    // Keeps the icon on the picture's upper right edge in both shapes: it is 170 right of and 90
    // above the picture's centre, upright (0, 390) as well as in landscape (-450, 80). Moving the
    // picture means moving this too.
    shape.Place(RectOf(*icon), {-280.0f, 170.0f});
    icon->gameObject()->SetActive(false);
    premium.premIcon1 = icon->gameObject();
    engine::Button* close = AddButton(body, "Close", anchor::kCenter, {0.0f, -580.0f},
                                      {420.0f, 140.0f}, palette::kGrey, "CLOSE", 56);
    shape.Place(RectOf(*close), {420.0f, -330.0f});
    close->onClick.Bind(home, "OnClickClose");
}

// Follows the profile panel's two-column plan with a shorter card and four rows, 80 apart from 120
// to -120. In landscape the last row lands at -10 and the button's top edge at -140, so they stay
// clear of each other. Its button calls the same OnClickClose as the profile panel's.
void BuildWelcomePanel(ShapeLayout& shape, FirebaseRewardSystem& home) {
    engine::Transform& panel = AddScreenPanel(*shape.transform(), "WelcomePanel");
    home.welcomePanel = panel.gameObject();
    engine::Transform& body = AddCard(shape, panel, 1260.0f, {1800.0f, 760.0f});
    engine::Text* title = AddLabel(body, "Title", anchor::kCenter, {0.0f, 540.0f}, {800.0f, 100.0f},
                                   "WELCOME!", 80, palette::kGold);
    shape.Place(RectOf(*title), {-450.0f, 270.0f});
    home.welcomeProfilePic = AddPicture(shape, body, 310.0f, {-450.0f, 30.0f});
    home.welcomeNameTxt = AddLabel(body, "Name", anchor::kCenter, {0.0f, 120.0f}, {860.0f, 80.0f},
                                   "", 60, palette::kText);
    shape.Place(RectOf(*home.welcomeNameTxt), {-450.0f, -200.0f}, {820.0f, 80.0f});
    engine::Transform& lines = AddLines(shape, body, -110.0f, 320.0f, {420.0f, 110.0f});
    home.welcomeUIDTxt = AddField(lines, "UserId", 120.0f, kCardWidth, "User ID");
    home.welcomeEmailTxt = AddField(lines, "Email", 40.0f, kCardWidth, "E-mail");
    home.welcomeWalletTxt = AddField(lines, "Wallet", -40.0f, kCardWidth, "Wallet");
    home.welcomeLastLoginTxt = AddField(lines, "LastLogin", -120.0f, kCardWidth, "Last login");
    engine::Button* go = AddButton(body, "Continue", anchor::kCenter, {0.0f, -480.0f},
                                   {520.0f, 160.0f}, palette::kGreen, "CONTINUE", 64);
    shape.Place(RectOf(*go), {420.0f, -220.0f});
    go->onClick.Bind(home, "OnClickClose");
}

}  // namespace main_menu
