/*
 * Binds the action names Open and Close to methods that switch one panel's active state; without a
 * panel they do nothing.
 */
#include "game/login/PanelOpener.h"

#include "engine/ui/UiActions.h"

void PanelOpener::Open() {
    if (panel) {
        panel->SetActive(true);
    }
}

void PanelOpener::Close() {
    if (panel) {
        panel->SetActive(false);
    }
}

void PanelOpener::RegisterActions() {
    engine::UiActions::Register("Open", &PanelOpener::Open);
    engine::UiActions::Register("Close", &PanelOpener::Close);
}
