/*
 * Works out a control's look from its own flags and the canvas groups above it. The pointer
 * handlers and SetInteractable change a flag and then call ApplyLook, which asks state() afresh
 * and writes one of the four colours to the target graphic's tint. LateUpdate repeats that each
 * frame, since a group that changes calls nothing here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        // The hover flag is kept, so a control made interactable again under a resting pointer
        // highlights at once, but the old press does not come back.
        pressed_ = false;
    }
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    for (const CanvasGroup* group : gameObject()->GetComponentsInParent<CanvasGroup>(true)) {
        if (group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

SelectionState Selectable::state() const {
    // The order of the tests ranks the states: disabled beats pressed, and pressed beats
    // highlighted.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pressed_) {
        return SelectionState::Pressed;
    }
    return hovered_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnPointerEnter() {
    hovered_ = true;
    ApplyLook();
}

void Selectable::OnPointerExit() {
    hovered_ = false;
    ApplyLook();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
    // A press that lands while the control is disabled is not remembered, so enabling it mid-press
    // does not show it pressed.
    pressed_ = IsInteractable();
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    UiControl::OnEnable();
    ApplyLook();
}

void Selectable::OnDisable() {
    // The event system sends exit and release only to live controls, so flags left set here would
    // still show after the next enable.
    hovered_ = false;
    pressed_ = false;
    ApplyLook();
}

void Selectable::LateUpdate() {
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) {
        return;
    }
    switch (state()) {
        case SelectionState::Normal:
            graphic->tint = looks.normal;
            return;
        case SelectionState::Highlighted:
            graphic->tint = looks.highlighted;
            return;
        case SelectionState::Pressed:
            graphic->tint = looks.pressed;
            return;
        case SelectionState::Disabled:
            graphic->tint = looks.disabled;
            return;
    }
}

}  // namespace engine
