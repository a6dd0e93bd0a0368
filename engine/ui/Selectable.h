#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"

namespace engine {

class Graphic;

// The looks of a control in each state: colours that multiply its target graphic's colour.
struct SelectableLooks {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 pressed{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabled{0.6f, 0.6f, 0.6f, 0.55f};

    template <class V>
    void Fields(V& v) {
        v("normal", normal);
        v("highlighted", highlighted);
        v("pressed", pressed);
        v("disabled", disabled);
    }
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// A control the player presses: it can be made non-interactable (it then ignores the
// pointer and shows its disabled look), and it shows whether the pointer is over it or
// pressing it by tinting its target graphic.
class Selectable : public UiControl {
public:
    // The graphic the looks tint; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;
    SelectableLooks looks;

    [[nodiscard]] bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and no enabled canvas group on its object or above forbids it.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState state() const;

    [[nodiscard]] bool TakesPress() const override { return true; }
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable_);
        v("targetGraphic", targetGraphic);
        v("looks", looks);
    }

protected:
    Selectable() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the look up to date with changes made from outside (canvas groups).
    void LateUpdate() override;
    // Tints the target graphic for the current state.
    void ApplyLook();

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
