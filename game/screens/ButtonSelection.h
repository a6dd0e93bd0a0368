#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Keyboard navigation over a list of buttons, always on: Tab highlights the next one,
// Return clicks the highlighted one.
class ButtonSelection : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    float selectedScaleMultiplier = 1.2f;
    int selectedIndex = -1;
    std::vector<glm::vec3> originalScales;

    // Appends `newButton` to the order and records its scale.
    void AddButton(const engine::Ref<engine::Button>& newButton);
    [[nodiscard]] int FindNextSelectableButtonIndex() const;

    template <class V>
    void Fields(V& v) {
        v("buttons", buttons);
        v("selectedScaleMultiplier", selectedScaleMultiplier);
        v("selectedIndex", selectedIndex);
        v("originalScales", originalScales);
    }

protected:
    void Start() override;
    void Update() override;
};
