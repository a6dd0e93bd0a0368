/*
 * Moves a highlight through a caller's button list and clicks the highlighted entry. The functions
 * keep no state: the caller owns the buttons, the recorded scales and the selected index, and the
 * two lists must match index by index. Navigate reads the keys and passes them on to Tab and
 * Return.
 */
#include "game/screens/ButtonNavigation.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace button_navigation {

namespace {

bool Selectable(const engine::Ref<engine::Button>& button) {
    return button && button->interactable() && button->gameObject()->activeSelf();
}

void SetScale(const Buttons& buttons, const std::vector<glm::vec3>& originalScales, int index,
              float factor) {
    // An index of -1 turns into a huge unsigned value here, so the size checks reject it as well.
    const auto at = static_cast<std::size_t>(index);
    if (at < buttons.size() && at < originalScales.size() && buttons[at]) {
        buttons[at]->transform()->SetLocalScale(originalScales[at] * factor);
    }
}

}  // namespace

std::vector<glm::vec3> RecordScales(const Buttons& buttons) {
    std::vector<glm::vec3> scales;
    scales.reserve(buttons.size());
    for (const auto& button : buttons) {
        // An empty entry still gets a scale, which keeps the later indexes aligned.
        scales.push_back(button ? button->transform()->localScale() : glm::vec3(1.0f));
    }
    return scales;
}

int FindNextSelectable(const Buttons& buttons, int selectedIndex) {
    const int n = static_cast<int>(buttons.size());
    for (int i = 0; i < n; ++i) {
        // With 3 buttons and index 2 selected, the first step gives 3 % 3 = 0, the wrap to the
        // front. Adding n before the second % keeps the result from going negative. An empty list
        // skips the loop, so there is no division by zero.
        const int index = ((selectedIndex + i + 1) % n + n) % n;
        if (Selectable(buttons[static_cast<std::size_t>(index)])) {
            return index;
        }
    }
    return -1;
}

void Tab(const Buttons& buttons, const std::vector<glm::vec3>& originalScales, int& selectedIndex,
         float multiplier) {
    if (selectedIndex != -1) {
        // Done before the search, so a lone button is reset and then enlarged from its recorded
        // scale, not from the enlarged one.
        SetScale(buttons, originalScales, selectedIndex, 1.0f);
    }
    const int next = FindNextSelectable(buttons, selectedIndex);
    if (next != -1) {
        selectedIndex = next;
        SetScale(buttons, originalScales, selectedIndex, multiplier);
    }
}

bool Return(const Buttons& buttons, int selectedIndex) {
    const auto at = static_cast<std::size_t>(selectedIndex);
    if (selectedIndex == -1 || at >= buttons.size() || !buttons[at]) {
        return false;
    }
    buttons[at]->onClick.Invoke();
    return true;
}

void Add(Buttons& buttons, std::vector<glm::vec3>& originalScales,
         const engine::Ref<engine::Button>& button) {
    buttons.push_back(button);
    // Brings both lists to the same length, so back() is the new button's entry.
    originalScales.resize(buttons.size());
    originalScales.back() = button ? button->transform()->localScale() : glm::vec3(1.0f);
}

bool Navigate(const Buttons& buttons, const std::vector<glm::vec3>& originalScales,
              int& selectedIndex, float multiplier) {
    // Tab is handled first: with both keys down in one frame, Return clicks the newly highlighted
    // button.
    if (engine::Input::GetKeyDown(engine::Key::Tab)) {
        Tab(buttons, originalScales, selectedIndex, multiplier);
    }
    return engine::Input::GetKeyDown(engine::Key::Return) && Return(buttons, selectedIndex);
}

}  // namespace button_navigation
