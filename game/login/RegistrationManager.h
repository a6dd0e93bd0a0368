#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/login/LoginUIAutehnticator.h"

// The registration panels of the login scene: the player enters an e-mail address (and a
// referral code if they have one), the backend mails a verification code, the player types
// or pastes it into a row of one-character fields, and the backend creates the account and
// answers with its access code, which is shown and kept in the protected credential store.
// Continue goes back to the login panel with the address and the access code filled in.
class RegistrationManager : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::InputField> referalCodeInput;
    engine::Ref<engine::Text> sendVerificationStatusText;
    engine::Ref<engine::Text> VerificationStatusText;
    engine::Ref<engine::Text> userAccessCodeTxt;
    // The verification code, one character per field, in order.
    std::vector<engine::Ref<engine::InputField>> inputCodes;
    engine::Ref<engine::GameObject> registerPanel;
    engine::Ref<engine::GameObject> verificationPanel;
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::GameObject> loaderPanel;
    engine::Ref<engine::GameObject> showAccessCodePanel;
    // Offered while a verification mail sent earlier is still valid.
    engine::Ref<engine::GameObject> verifyEmailBtn;
    engine::Ref<engine::Text> loaderText;
    std::string sendVerificationApi;
    std::string userRegistrationApi;
    std::string game_name;
    // The last clipboard text pasted with Ctrl+V.
    std::string previousClipboardContent;
    bool verificationEmailSent = false;
    engine::Ref<LoginUIAutehnticator> loginUIAutehnticator;

    void StartSendVerification();
    void StartUserRegistration();
    void Continue();

    // A code field changed: a paste is spread over the fields, one character moves on.
    void OnInputValueChanged(engine::InputField& inputField);
    // Puts the characters of `pastedText` into the code fields from the first on.
    void HandlePaste(const std::string& pastedText);
    // Ctrl+V while the code is asked for: the clipboard goes into the code fields.
    void DetectPaste();

    // Makes the panels' actions known to scenes; run once per process.
    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("emailInput", emailInput);
        v("referalCodeInput", referalCodeInput);
        v("sendVerificationStatusText", sendVerificationStatusText);
        v("VerificationStatusText", VerificationStatusText);
        v("userAccessCodeTxt", userAccessCodeTxt);
        v("inputCodes", inputCodes);
        v("registerPanel", registerPanel);
        v("verificationPanel", verificationPanel);
        v("loginPanel", loginPanel);
        v("loaderPanel", loaderPanel);
        v("showAccessCodePanel", showAccessCodePanel);
        v("verifyEmailBtn", verifyEmailBtn);
        v("loaderText", loaderText);
        v("sendVerificationApi", sendVerificationApi);
        v("userRegistrationApi", userRegistrationApi);
        v("game_name", game_name);
        v("verificationEmailSent", verificationEmailSent);
        v("loginUIAutehnticator", loginUIAutehnticator);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SendVerification();
    engine::Routine SendUserRegistration();

    void ClearCodeFields();
    // Puts character `index` of `text` into code field `index`, for as many as fit.
    void FillCodeFields(const std::string& text);
};
