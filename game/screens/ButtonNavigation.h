#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The keyboard rule the menus share: Tab moves a highlight (a larger scale) to the next
// interactable, active button after the highlighted one, wrapping around; Return clicks the
// highlighted button directly, whether or not it is interactable now.
namespace button_navigation {

using Buttons = std::vector<engine::Ref<engine::Button>>;

// The local scale of every button, in order.
[[nodiscard]] std::vector<glm::vec3> RecordScales(const Buttons& buttons);
// The first index after `selectedIndex` (from 0 when it is -1), wrapping around and looking
// at `selectedIndex` last, whose button is interactable and whose own object is active; -1
// when none is.
[[nodiscard]] int FindNextSelectable(const Buttons& buttons, int selectedIndex);
// Tab: gives the highlighted button its recorded scale back, then highlights the next one
// (recorded scale times `multiplier`). When none qualifies nothing is highlighted and
// `selectedIndex` keeps its value.
void Tab(const Buttons& buttons, const std::vector<glm::vec3>& originalScales, int& selectedIndex,
         float multiplier);
// Return: runs the highlighted button's click actions. False when nothing is highlighted.
bool Return(const Buttons& buttons, int selectedIndex);
// Appends `button` and records its current local scale.
void Add(Buttons& buttons, std::vector<glm::vec3>& originalScales,
         const engine::Ref<engine::Button>& button);
// The Tab and Return keys of this frame applied to the lists; true when Return clicked.
bool Navigate(const Buttons& buttons, const std::vector<glm::vec3>& originalScales,
              int& selectedIndex, float multiplier);

}  // namespace button_navigation
