#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"

// The coin label that several screens keep: the profile's coins in plain decimal, and the
// bus subscription that keeps it current while the screen is enabled.
namespace coin_label {

// The profile's coins, without grouping.
[[nodiscard]] std::string CoinsText();
// Writes CoinsText() into `label` when it is set.
void Show(const engine::Ref<engine::Text>& label);
// Registers `listener` for OnCoinChange.
void Subscribe(const OnEvent& listener);
// Removes exactly `listener` from OnCoinChange, unless the bus is already gone.
void Unsubscribe(const OnEvent& listener);

}  // namespace coin_label
