/*
 * Registers the user interface component types one by one, so that templates can name them. The
 * list is written by hand: including a header registers nothing without a matching line in the
 * function.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffect.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Shadow and Outline each need a line although one derives from the other. Selectable and
// UiControl have none, since their protected constructors make them bases only.
void RegisterUiComponents() {
    RegisterComponent<Canvas>();
    RegisterComponent<CanvasGroup>();
    RegisterComponent<RectTransform>();
    RegisterComponent<Text>();
    RegisterComponent<Image>();
    RegisterComponent<Button>();
    RegisterComponent<Toggle>();
    RegisterComponent<Dropdown>();
    RegisterComponent<InputField>();
    RegisterComponent<ScrollRect>();
    RegisterComponent<RectMask>();
    RegisterComponent<Shadow>();
    RegisterComponent<Outline>();
}

}  // namespace engine
