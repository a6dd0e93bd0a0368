/*
 * Lends its own lists and index to button_navigation: Start records the resting scales, which
 * Update then needs on each Tab to undo one highlight and size the next.
 */
#include "game/screens/ButtonSelection.h"

#include "game/screens/ButtonNavigation.h"

void ButtonSelection::Start() {
    originalScales = button_navigation::RecordScales(buttons);
}

void ButtonSelection::Update() {
    button_navigation::Navigate(buttons, originalScales, selectedIndex, selectedScaleMultiplier);
}

void ButtonSelection::AddButton(const engine::Ref<engine::Button>& newButton) {
    button_navigation::Add(buttons, originalScales, newButton);
}

int ButtonSelection::FindNextSelectableButtonIndex() const {
    return button_navigation::FindNextSelectable(buttons, selectedIndex);
}
