/*
 * Builds the objects behind the menu's cloud progress and version check. The update script is
 * created first and then handed to the panel builder, which fills its references to the panel, the
 * error text and the button, so the script can show them later without searching for them.
 */
#include "game/screens/MainMenuOnlineServices.h"

#include "game/online/GameProgress.h"
#include "game/online/UpdateScript.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenWidgets.h"

using namespace widgets;

namespace {

// The out-of-date panel: it covers the screen and cannot be dismissed.
void AddOutOfDatePanel(engine::GameObject& owner, UpdateScript& check) {
    engine::Transform& canvas = AddCanvas(*owner.transform(), 100);
    engine::GameObject* panel = AddFill(canvas, "UpdateHere")->gameObject();
    AddImage(*panel->transform(), "Shade", anchor::kCenter, {0.0f, 0.0f}, {4000.0f, 4000.0f},
             palette::kShade);
    engine::Transform& card = *AddPanel(*panel->transform(), "Card", anchor::kCenter, {0.0f, 0.0f},
                                        {900.0f, 760.0f}, palette::kPanel)
                                   ->transform();
    AddLabel(card, "Title", anchor::kTop, {0.0f, -110.0f}, {800.0f, 120.0f}, "NEW VERSION", 84,
             palette::kGold);
    check.errorText = AddLabel(card, "ErrorText", anchor::kCenter, {0.0f, 30.0f}, {800.0f, 260.0f},
                               "", 52, palette::kText);
    engine::Button* update = AddButton(card, "UpdateButton", anchor::kBottom, {0.0f, 150.0f},
                                       {560.0f, 170.0f}, palette::kGreen, "UPDATE", 80);
    update->onClick.Bind(check, "updateHereClicked");
    check.updateButton = update->gameObject();
    check.updateHere = panel;
    // The button is switched off separately from the panel, so activating the panel alone shows
    // the text without it; updateButton has to be activated as well.
    update->gameObject()->SetActive(false);
    panel->SetActive(false);
}

}  // namespace

void AddOnlineServices(engine::Transform& roots) {
    Child(roots, "GameProgress")->AddComponent<GameProgress>();
    engine::GameObject* updateObject = Child(roots, "UpdateScript");
    // The panel's canvas hangs under the same object as the script, so the two share one lifetime
    // and the script's references stay valid with it.
    AddOutOfDatePanel(*updateObject, *updateObject->AddComponent<UpdateScript>());
}
