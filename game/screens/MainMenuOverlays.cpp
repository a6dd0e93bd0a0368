/*
 * Builds the menu's covering layers: two notices that report how a daily reward claim ended, and
 * the loading screen. Each root object is stored in a field of the reward system, which is how
 * that component reaches them afterwards. The notices start hidden and the loading screen does
 * not.
 */
#include "game/online/FirebaseRewardSystem.h"
#include "game/screens/LoadingAnimation.h"
#include "game/screens/MainMenuLayoutParts.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenWidgets.h"

using namespace widgets;

namespace {

// A small card over the panels with a message and an OK that hides it.
engine::GameObject* AddNotice(engine::Transform& canvas, FirebaseRewardSystem& home,
                              const std::string& name, const std::string& message,
                              const glm::vec4& color) {
    engine::RectTransform* holder = AddFill(canvas, name);
    engine::Transform& root = *holder->transform();
    AddImage(root, "Shade", anchor::kCenter, {}, {4000.0f, 4000.0f}, palette::kShade);
    engine::Image* card =
        AddPanel(root, "Card", anchor::kCenter, {0.0f, 0.0f}, {860.0f, 460.0f}, palette::kCard);
    AddLabel(*card->transform(), "Message", anchor::kCenter, {0.0f, 80.0f}, {780.0f, 200.0f},
             message, 52, color);
    engine::Button* ok = AddButton(*card->transform(), "Ok", anchor::kCenter, {0.0f, -120.0f},
                                   {320.0f, 130.0f}, palette::kGreen, "OK", 56);
    // Both notices bind the same handler, so it has to cope with either one being open.
    ok->onClick.Bind(home, "CloseClaimPanels");
    holder->gameObject()->SetActive(false);
    return holder->gameObject();
}

}  // namespace

namespace main_menu {

void BuildOverlays(engine::Transform& canvas, FirebaseRewardSystem& home) {
    home.claimPanel =
        AddNotice(canvas, home, "ClaimPanel", "Daily reward claimed!", palette::kGold);
    // Despite its name, claimedPanel carries the failure message, while claimPanel above carries
    // the success one; swapping them would tell the player the opposite of what happened.
    home.claimedPanel =
        AddNotice(canvas, home, "ClaimedPanel",
                  "The reward could not be claimed.\nTry again later.", palette::kLose);

    engine::RectTransform* loading = AddFill(canvas, "LoadingPanel");
    engine::Transform& root = *loading->transform();
    // Takes the pointer, so nothing under the overlay can be pressed.
    engine::Image* shade =
        AddImage(root, "Shade", anchor::kCenter, {}, {4000.0f, 4000.0f}, palette::kShade);
    shade->raycastTarget = true;
    engine::Image* dot = AddIcon(root, "Pulse", anchor::kCenter, {0.0f, 80.0f}, {120.0f, 120.0f},
                                 sprites::Icon::Disc, palette::kGold);
    dot->gameObject()->AddComponent<LoadingAnimation>();
    AddLabel(root, "Caption", anchor::kCenter, {0.0f, -60.0f}, {800.0f, 90.0f}, "Loading...", 60,
             palette::kText);
    // Unlike the notices, this panel is not deactivated here, so once built it covers the menu
    // until something hides it.
    home.loadingPanel = loading->gameObject();
}

}  // namespace main_menu
