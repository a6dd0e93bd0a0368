/*
 * Invokes the button's click actions, ignoring clicks while it is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine
