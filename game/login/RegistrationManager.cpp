/*
 * Drives registration through two coroutines started by buttons and a closing Continue.
 * SendVerification posts the address and opens the code panel; SendUserRegistration joins the code
 * fields, posts the code, then stores and shows the access code; Continue hands address and access
 * code to the login fields and empties the form. Text entered in a code field reaches
 * OnInputValueChanged through the listeners added in Start, while Ctrl+V seen in Update reaches
 * DetectPaste. Pastes on both routes end in FillCodeFields.
 */
#include "game/login/RegistrationManager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/Utf8.h"
#include "game/account/AnswerScan.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/account/HandLaidBody.h"
#include "game/core/LiveRefs.h"
#include "game/login/FieldText.h"
#include "game/login/LoginTexts.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/StatusLine.h"

using engine::Preferences;

namespace {

// Searched for inside the backend's error message, so this wording must stay the same as the
// backend's. It is also shown to the player, with a full stop added.
constexpr std::string_view kStillValid = "Verification email already sent and not expired";

void Empty(const engine::Ref<engine::InputField>& field) {
    if (field) {
        field->SetText("");
    }
}

// Character `index` of UTF-8 `text`.
std::string CharacterAt(std::string_view text, std::size_t index) {
    // The offsets of this character and the next one bound its bytes: if a one-byte character is
    // followed by a two-byte one, index 1 gives bytes 1 to 3.
    const std::size_t from = engine::ByteOffsetOf(text, index);
    const std::size_t to = engine::ByteOffsetOf(text, index + 1);
    return std::string(text.substr(from, to - from));
}

}  // namespace

void RegistrationManager::RegisterActions() {
    engine::UiActions::Register("StartSendVerification",
                                &RegistrationManager::StartSendVerification);
    engine::UiActions::Register("StartUserRegistration",
                                &RegistrationManager::StartUserRegistration);
    engine::UiActions::Register("Continue", &RegistrationManager::Continue);
}

void RegistrationManager::Awake() {
    const account::Backend& backend = account::Backend::Current();
    sendVerificationApi = backend.Url("/emailVerifier");
    userRegistrationApi = backend.Url("/userRegistration");
}

void RegistrationManager::Start() {
    for (const engine::Ref<engine::InputField>& field : inputCodes) {
        if (!field) {
            continue;
        }
        // The listener keeps its own Ref to the field and resolves it at each change, doing
        // nothing when get() gives null.
        engine::Ref<engine::InputField> changed = field;
        field->onValueChanged.AddListener([this, changed](const std::string&) {
            if (engine::InputField* target = changed.get()) {
                OnInputValueChanged(*target);
            }
        });
    }
}

void RegistrationManager::Update() {
    // Leaves the code fields alone when Ctrl+V is pressed while the verification panel is not
    // showing.
    if (!verificationPanel || !verificationPanel->activeInHierarchy()) {
        return;
    }
    const bool control = engine::Input::GetKey(engine::Key::LeftControl) ||
                         engine::Input::GetKey(engine::Key::RightControl);
    if (control && engine::Input::GetKeyDown(engine::Key::V)) {
        DetectPaste();
    }
}

void RegistrationManager::StartSendVerification() {
    engine::StartRoutine(*this, SendVerification());
}

void RegistrationManager::StartUserRegistration() {
    engine::StartRoutine(*this, SendUserRegistration());
}

// The loader goes up on entry and must come down on each way out, the early return included; a new
// exit that forgets this leaves it on screen. SendUserRegistration keeps the same rule.
engine::Routine RegistrationManager::SendVerification() {
    SetActive(loaderPanel, true);
    const std::string email = TextOf(emailInput);
    Preferences::SetString("RegistrationEmail", email);
    if (email.empty()) {
        SetStatus(sendVerificationStatusText, "Email field is empty.", kRed);
        SetActive(loaderPanel, false);
        co_return;
    }
    const engine::QueryPairs form = {{"email", email}, {"referralCode", TextOf(referalCodeInput)}};
    const engine::HttpResponse response = co_await account::Backend::Current().PostForm(
        "/emailVerifier", form, account::ApiKey::Screen);
    if (response.succeeded()) {
        SetStatus(sendVerificationStatusText, "Verification email sent successfully!", kGreen);
        SetActive(verificationPanel, true);
        SetActive(verifyEmailBtn, false);
    } else {
        // A failed request can still mean that the player may go on: if an earlier mail is still
        // valid, the notice is yellow and verifyEmailBtn appears. Other failures are red and hide
        // the button.
        const std::string error = account::ExtractRegistrationMessage(response.body, "error");
        if (error.find(kStillValid) != std::string::npos) {
            SetStatus(sendVerificationStatusText, std::string(kStillValid) + ".", kYellow);
            SetActive(verifyEmailBtn, true);
        } else {
            // An empty error gets the fixed kNoAnswer text; a longer message from the backend is
            // cut to kShownAnswerCharacters.
            SetStatus(sendVerificationStatusText,
                      error.empty() ? std::string(login_texts::kNoAnswer)
                                    : std::string(engine::FirstCharacters(
                                          error, login_texts::kShownAnswerCharacters)),
                      kRed);
            SetActive(verifyEmailBtn, false);
        }
    }
    SetActive(loaderPanel, false);
}

engine::Routine RegistrationManager::SendUserRegistration() {
    SetActive(loaderPanel, true);
    if (loaderText) {
        loaderText->text = "Please Wait . . .";
    }
    std::string code;
    for (const engine::Ref<engine::InputField>& field : inputCodes) {
        code += TextOf(field);
    }
    // Only a wholly empty code stops here. With three of six fields filled, those three characters
    // are still sent.
    if (code.empty()) {
        SetActive(loaderPanel, false);
        co_return;
    }
    // The address is read from emailInput again, so the field must still hold the one the code was
    // mailed to; Continue empties it only afterwards.
    const std::string body =
        account::RegistrationBody(TextOf(emailInput), code, game_name, "SIGNUP", "MOBILE");
    const engine::HttpResponse response = co_await account::Backend::Current().PostJson(
        "/userRegistration", body, account::ApiKey::Screen);
    if (!response.succeeded()) {
        engine::log::Warning("registration: the request failed ({})",
                             engine::OutcomeName(response.outcome));
        SetActive(loaderPanel, false);
        SetStatus(VerificationStatusText, "Failed to register user. Please try again.", kRed);
        co_return;
    }
    const std::string accessCode = account::ExtractMessage(response.body, "game_access_code");
    Preferences::SetString("Global_UID", account::ExtractMessage(response.body, "user_id"));
    Preferences::SetString("Global_Wallet", account::ExtractMessage(response.body, "wallet"));
    // Kept under a key of its own, from which Continue reads it back; KeepVerifiedLogin stores its
    // code under kAccessCodeKey.
    account::Credentials::Store(account::kRegistrationAccessCodeKey, accessCode);
    SetActive(showAccessCodePanel, true);
    if (userAccessCodeTxt) {
        userAccessCodeTxt->text = accessCode;
    }
    SetActive(loaderPanel, false);
    SetActive(verifyEmailBtn, false);
}

void RegistrationManager::Continue() {
    SetActive(registerPanel, false);
    SetActive(verificationPanel, false);
    SetActive(showAccessCodePanel, false);
    SetActive(loginPanel, true);
    // The login fields are filled before the form is emptied below, because the address is taken
    // straight from emailInput.
    if (LoginUIAutehnticator* login = loginUIAutehnticator.get()) {
        if (login->emailInputField) {
            login->emailInputField->SetText(TextOf(emailInput));
        }
        if (login->codeInputField) {
            login->codeInputField->SetText(
                account::Credentials::ReadOrEmpty(account::kRegistrationAccessCodeKey));
        }
    }
    SetStatus(sendVerificationStatusText, "", kWhite);
    SetStatus(VerificationStatusText, "", kWhite);
    Empty(emailInput);
    Empty(referalCodeInput);
    ClearCodeFields();
}

void RegistrationManager::OnInputValueChanged(engine::InputField& inputField) {
    // A copy of the text is needed, since HandlePaste clears the code fields, this one included,
    // before it spreads the characters.
    const std::string text = inputField.text();
    const std::size_t characters = engine::CharacterCount(text);
    if (characters > 1) {
        HandlePaste(text);
        // Reads the field again after the spread: with 123456 pasted into the third of six fields,
        // it now holds 3. The cut to one character also covers a field that is not in inputCodes
        // and so kept the whole text.
        inputField.SetTextWithoutNotify(std::string(engine::FirstCharacters(inputField.text(), 1)));
        return;
    }
    if (characters == 1) {
        const auto self =
            std::find_if(inputCodes.begin(), inputCodes.end(),
                         [&](const auto& field) { return field.get() == &inputField; });
        // The end test must come before the next field is looked at. In the last field, or before
        // a missing one, the focus stays where it is.
        if (self != inputCodes.end() && self + 1 != inputCodes.end() && *(self + 1)) {
            (*(self + 1))->ActivateInputField();
        }
    }
}

// Clearing first keeps old characters from surviving behind a shorter paste. The focus then goes
// to the first empty field: after 1234 in six fields, the fifth. If none is empty, this loop moves
// no focus.
void RegistrationManager::HandlePaste(const std::string& pastedText) {
    ClearCodeFields();
    FillCodeFields(pastedText);
    for (const engine::Ref<engine::InputField>& field : inputCodes) {
        if (field && field->text().empty()) {
            field->ActivateInputField();
            return;
        }
    }
}

void RegistrationManager::DetectPaste() {
    // A copied code often carries a line break; one-line fields take no control characters.
    const std::string text = engine::WithoutControls(engine::Clipboard::text());
    // Returns before the fields are cleared, so an empty clipboard does not wipe what was already
    // typed.
    if (text.empty()) {
        engine::log::Warning("Clipboard content is empty.");
        return;
    }
    previousClipboardContent = text;
    ClearCodeFields();
    FillCodeFields(text);
    // The surplus has already been dropped by FillCodeFields: seven characters for six fields fill
    // all six, and the seventh only causes this warning.
    if (engine::CharacterCount(text) > inputCodes.size()) {
        engine::log::Warning("More text pasted than input fields available.");
    }
}

void RegistrationManager::ClearCodeFields() {
    for (const engine::Ref<engine::InputField>& field : inputCodes) {
        Empty(field);
    }
}

// Counts characters, not bytes, and leaves fields beyond the count untouched, which is why callers
// clear them first. A missing field still uses up its character, so the others keep their places
// in the code.
void RegistrationManager::FillCodeFields(const std::string& text) {
    const std::size_t count = std::min(engine::CharacterCount(text), inputCodes.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (inputCodes[i]) {
            inputCodes[i]->SetText(CharacterAt(text, i));
        }
    }
}
