/*
 * Clicks set isPasswordVisible, and UpdatePasswordVisibility derives the field's content type and
 * the active button from that flag. Start applies the flag's initial value before it adds the
 * click listeners, so field and buttons agree from the beginning.
 */
#include "game/login/PasswordVisibilityToggle.h"

#include "engine/core/GameObject.h"

void PasswordVisibilityToggle::Start() {
    UpdatePasswordVisibility();
    if (showPasswordButton) {
        showPasswordButton->onClick.AddListener([this] { ShowPassword(); });
    }
    if (hidePasswordButton) {
        hidePasswordButton->onClick.AddListener([this] { HidePassword(); });
    }
}

void PasswordVisibilityToggle::UpdatePasswordVisibility() {
    if (passwordInputField) {
        passwordInputField->contentType = isPasswordVisible ? engine::InputContentType::Standard
                                                            : engine::InputContentType::Password;
    }
    if (showPasswordButton) {
        showPasswordButton->gameObject()->SetActive(!isPasswordVisible);
    }
    if (hidePasswordButton) {
        hidePasswordButton->gameObject()->SetActive(isPasswordVisible);
    }
    // The label update comes after the content type is set, so that it works from the new type.
    if (passwordInputField) {
        passwordInputField->ForceLabelUpdate();
    }
}

void PasswordVisibilityToggle::ShowPassword() {
    isPasswordVisible = true;
    UpdatePasswordVisibility();
}

void PasswordVisibilityToggle::HidePassword() {
    isPasswordVisible = false;
    UpdatePasswordVisibility();
}
