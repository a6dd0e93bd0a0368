/*
 * Records a login once its check has passed, which the caller must ensure, as nothing is verified
 * here. The access code goes to Credentials, while the user id and wallet are extracted from the
 * answer into Preferences.
 */
#include "game/login/VerifiedLogin.h"

#include "engine/platform/Preferences.h"
#include "game/account/AnswerScan.h"
#include "game/account/Credentials.h"

using engine::Preferences;

void KeepVerifiedLogin(std::string_view checkAnswer, const std::string& accessCode) {
    Preferences::SetInt("Authenticated", 1);
    account::Credentials::Store(account::kAccessCodeKey, accessCode);
    Preferences::SetString("Global_UID", account::ExtractMessage(checkAnswer, "user_id"));
    Preferences::SetString("Global_Wallet", account::ExtractMessage(checkAnswer, "wallet"));
    Preferences::Save();
    Preferences::SetInt("SuccessLogIn", 1);
}
