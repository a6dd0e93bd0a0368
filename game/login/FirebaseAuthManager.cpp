/*
 * Checks an access code with the backend and, once it is accepted, records the login and opens the
 * main menu. Login gathers the input and starts VerifyCredentials as a routine, which suspends at
 * the request and resumes with the response. The e-mail address comes from the preferences, so it
 * has to be stored there before Login runs; only the code is read from a field.
 */
#include "game/login/FirebaseAuthManager.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/core/LiveRefs.h"
#include "game/login/FieldText.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/StatusLine.h"
#include "game/login/UIDAndQorGoldClaimedDisplay.h"

using engine::Preferences;

namespace {}  // namespace

void FirebaseAuthManager::Awake() {
    checkAccessCodeURL = account::Backend::Current().Url("/checkAccessCode");
}

void FirebaseAuthManager::Login() {
    SetText(loginIndicatorTxt, "Logging in...");
    const std::string email = Preferences::GetString("email");
    // Trimming comes before the empty check, so a code of blanks alone counts as missing and no
    // request is sent.
    const std::string code = Trimmed(accessCodeLoginField ? accessCodeLoginField->text() : "");
    if (email.empty() || code.empty()) {
        SetText(debugText, "Please enter both UID and Access code.");
        return;
    }
    engine::StartRoutine(*this, VerifyCredentials(email, code));
}

engine::Routine FirebaseAuthManager::VerifyCredentials(std::string email, std::string accessCode) {
    const engine::QueryPairs form = {{"email", email},
                                     {"code", accessCode},
                                     {"game_name", game_name},
                                     {"ip_address", ip_address}};
    const engine::HttpResponse response = co_await account::Backend::Current().PostForm(
        "/checkAccessCode", form, account::ApiKey::LoginModule);
    // A failed request leaves the Authenticated flag as it was; an answered one without the marker
    // sets it to 0.
    if (!response.succeeded()) {
        SetStatus(statusFailedLoginTxt, "Verification Failed! Your Access Code is Invalid.", kRed);
        SetText(debugText, "Error sending request " + response.error);
        co_return;
    }
    if (response.body.find("success") == std::string::npos) {
        SetText(debugText, "Verification Failed");
        Preferences::SetInt("Authenticated", 0);
        Preferences::Save();
        co_return;
    }
    if (loginBtn) {
        loginBtn->SetInteractable(false);
    }
    if (loadingPanel) {
        loadingPanel->SetActive(true);
    }
    SetText(debugText, "Verification Successful");
    Preferences::SetInt("Authenticated", 1);
    // The access code goes through Credentials, under the key that the login scene's start looks
    // for, while the other values are plain preferences.
    account::Credentials::Store(account::kAccessCodeKey, accessCode);
    Preferences::SetString("gameName", game_name);
    Preferences::SetString("ipAddress", ip_address);
    Preferences::Save();
    engine::World::Require().LoadScene("MainMenu");
}
