#include "game/online/FirebaseRewardSystem.h"
#include "game/online/premiumScript.h"
#include "game/screens/MainMenuLayoutParts.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenWidgets.h"

using namespace widgets;

namespace {

constexpr float kCardWidth = 900.0f;
constexpr float kPictureSide = 280.0f;

// The round-cornered frame a profile picture is shown in.
engine::Image* AddPicture(engine::Transform& card, float y) {
    AddImage(card, "PictureFrame", anchor::kCenter, {0.0f, y},
             {kPictureSide + 16.0f, kPictureSide + 16.0f}, palette::kPanelEdge, 40.0f);
    return AddImage(card, "Picture", anchor::kCenter, {0.0f, y}, {kPictureSide, kPictureSide},
                    palette::kShade, 32.0f);
}

}  // namespace

namespace main_menu {

void BuildProfilePanel(engine::Transform& canvas, FirebaseRewardSystem& home,
                       premiumScript& premium) {
    engine::Transform& panel = AddScreenPanel(canvas, "ProfilePanel");
    home.profile_panel = panel.gameObject();
    engine::Image* card = AddPanel(panel, "Card", anchor::kCenter, {0.0f, 40.0f},
                                   {kCardWidth + 60.0f, 1420.0f}, palette::kCard);
    engine::Transform& body = *card->transform();
    AddLabel(body, "Title", anchor::kCenter, {0.0f, 620.0f}, {800.0f, 90.0f}, "PROFILE", 64,
             palette::kGold);
    home.myProfilePic = AddPicture(body, 390.0f);
    home.meNameTxt = AddLabel(body, "Name", anchor::kCenter, {0.0f, 200.0f}, {860.0f, 80.0f}, "",
                              60, palette::kText);
    home.meUIDTxt = AddField(body, "UserId", 90.0f, kCardWidth, "User ID");
    home.meEmailTxt = AddField(body, "Email", 10.0f, kCardWidth, "E-mail");
    home.meWalletTxt = AddField(body, "Wallet", -70.0f, kCardWidth, "Wallet");
    home.meRankTxt = AddField(body, "Rank", -150.0f, kCardWidth, "Rank");
    home.coinTxt = AddField(body, "QorGold", -230.0f, kCardWidth, "QOR gold");
    // "-" until the player's progress has come from the backend.
    home.bramo_ingamePoints = AddField(body, "Gems", -310.0f, kCardWidth, "Gems", "-");
    engine::RectTransform* expiry =
        AddRect(body, "PassExpiry", anchor::kCenter, {0.0f, -390.0f}, {kCardWidth, 60.0f});
    premium.premExpiryText1 =
        AddField(*expiry->transform(), "Until", 0.0f, kCardWidth, "QOR PASS until");
    premium.premExpiryText1->color = palette::kGold;
    expiry->gameObject()->SetActive(false);
    premium.premExpiryObj1 = expiry->gameObject();
    engine::Image* icon = AddIcon(body, "PassIcon", anchor::kCenter, {170.0f, 480.0f},
                                  {90.0f, 90.0f}, sprites::Icon::Burst, palette::kGold);
    icon->gameObject()->SetActive(false);
    premium.premIcon1 = icon->gameObject();
    engine::Button* close = AddButton(body, "Close", anchor::kCenter, {0.0f, -580.0f},
                                      {420.0f, 140.0f}, palette::kGrey, "CLOSE", 56);
    close->onClick.Bind(home, "OnClickClose");
}

void BuildWelcomePanel(engine::Transform& canvas, FirebaseRewardSystem& home) {
    engine::Transform& panel = AddScreenPanel(canvas, "WelcomePanel");
    home.welcomePanel = panel.gameObject();
    engine::Image* card = AddPanel(panel, "Card", anchor::kCenter, {0.0f, 40.0f},
                                   {kCardWidth + 60.0f, 1260.0f}, palette::kCard);
    engine::Transform& body = *card->transform();
    AddLabel(body, "Title", anchor::kCenter, {0.0f, 540.0f}, {800.0f, 100.0f}, "WELCOME!", 80,
             palette::kGold);
    home.welcomeProfilePic = AddPicture(body, 310.0f);
    home.welcomeNameTxt = AddLabel(body, "Name", anchor::kCenter, {0.0f, 120.0f}, {860.0f, 80.0f},
                                   "", 60, palette::kText);
    home.welcomeUIDTxt = AddField(body, "UserId", 10.0f, kCardWidth, "User ID");
    home.welcomeEmailTxt = AddField(body, "Email", -70.0f, kCardWidth, "E-mail");
    home.welcomeWalletTxt = AddField(body, "Wallet", -150.0f, kCardWidth, "Wallet");
    home.welcomeLastLoginTxt = AddField(body, "LastLogin", -230.0f, kCardWidth, "Last login");
    engine::Button* go = AddButton(body, "Continue", anchor::kCenter, {0.0f, -480.0f},
                                   {520.0f, 160.0f}, palette::kGreen, "CONTINUE", 64);
    go->onClick.Bind(home, "OnClickClose");
}

}  // namespace main_menu
