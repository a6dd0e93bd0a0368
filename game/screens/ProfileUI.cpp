/*
 * Shows the coin total through the shared event bus. While enabled, this object also hears the
 * coin change that its own OnShow posts, so its label refreshes along with the others.
 */
#include "game/screens/ProfileUI.h"

#include "game/core/EventManager.h"
#include "game/screens/CoinLabel.h"

void ProfileUI::OnShow() {
    EventManager* bus = EventManager::Instance();
    bus->PostNotification(GameEvent::OnCoinChange, this);
    bus->PostNotification(GameEvent::OnLevelChange, this);
}

void ProfileUI::OnEnable() {
    coin_label::Subscribe(OnEvent(this, &ProfileUI::OnCoinChange));
}

void ProfileUI::OnDisable() {
    // The bus may already be gone when this runs.
    if (EventManager* bus = EventManager::Instance(); bus != nullptr) {
        bus->RemoveEvent(GameEvent::OnCoinChange);
    }
}

void ProfileUI::OnCoinChange(GameEvent, engine::Component*, const std::any&) {
    coin_label::Show(coinText);
}
