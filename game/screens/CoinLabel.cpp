/*
 * Turns the profile's coin total into label text, and adds or removes a screen's listener for the
 * coin event on the shared event bus.
 */
#include "game/screens/CoinLabel.h"

#include "game/core/Profile.h"

namespace coin_label {

std::string CoinsText() {
    return std::to_string(Profile::Instance()->Coins());
}

void Show(const engine::Ref<engine::Text>& label) {
    if (label) {
        label->text = CoinsText();
    }
}

void Subscribe(const OnEvent& listener) {
    EventManager::Instance()->AddListener(GameEvent::OnCoinChange, listener);
}

void Unsubscribe(const OnEvent& listener) {
    if (EventManager* bus = EventManager::Instance(); bus != nullptr) {
        bus->RemoveEvent(GameEvent::OnCoinChange, listener);
    }
}

}  // namespace coin_label
