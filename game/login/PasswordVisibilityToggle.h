#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// Show and hide buttons for a password field: exactly one of them is visible, the one that
// would change the field's state. The password starts hidden.
class PasswordVisibilityToggle : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> passwordInputField;
    engine::Ref<engine::Button> showPasswordButton;
    engine::Ref<engine::Button> hidePasswordButton;
    bool isPasswordVisible = false;

    void UpdatePasswordVisibility();
    void ShowPassword();
    void HidePassword();

    template <class V>
    void Fields(V& v) {
        v("passwordInputField", passwordInputField);
        v("showPasswordButton", showPasswordButton);
        v("hidePasswordButton", hidePasswordButton);
        v("isPasswordVisible", isPasswordVisible);
    }

protected:
    void Start() override;
};
