/*
 * Keeps the mark's enabled flag in step with the on/off state, which clicks and both setters
 * change through SetIsOnWithoutNotify.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    // Runs last, so listeners find the state and the mark already updated.
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMark();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Fields can write the state without a setter, so the mark is matched to it here.
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.get()) {
        mark->SetEnabled(isOn_);
    }
}

}  // namespace engine
