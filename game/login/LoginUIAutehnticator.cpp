/*
 * Takes the player from a button press to the main menu or to a counted failure. Login checks the
 * fields and starts VerifyCredentials, which posts the record and waits for the answer; Start
 * takes the same route for a remembered account without Login's checks. AttemptLoginFailedChecker
 * turns failures into a stored lock end, and UpdateLock reads that end back from the preference
 * store in every frame. The kind flags choose which payload fields are filled, so they must be
 * right before a verification starts.
 */
#include "game/login/LoginUIAutehnticator.h"

#include <chrono>
#include <fmt/format.h>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/Utf8.h"
#include "game/account/AnswerScan.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/account/HandLaidBody.h"
#include "game/core/GameConstanst.h"
#include "game/core/LiveRefs.h"
#include "game/core/Profile.h"
#include "game/login/FieldText.h"
#include "game/login/LoginClock.h"
#include "game/login/LoginTexts.h"
#include "game/login/MailAddress.h"
#include "game/login/StatusLine.h"
#include "game/login/VerifiedLogin.h"

using engine::Preferences;

namespace {

// What the answer says under `key`, cut to a line's length; a failed request that carries
// no message still says something.
std::string AnswerText(const engine::HttpResponse& response, std::string_view key) {
    // An empty message on a successful request stays empty; the stock sentence stands in only when
    // the request failed. A message of 500 characters is cut to the first 160.
    const std::string text = account::ExtractMessage(response.body, key);
    if (text.empty() && !response.succeeded()) {
        return std::string(login_texts::kNoAnswer);
    }
    return std::string(engine::FirstCharacters(text, login_texts::kShownAnswerCharacters));
}

}  // namespace

void LoginUIAutehnticator::RegisterActions() {
    engine::UiActions::Register("Login", &LoginUIAutehnticator::Login);
    engine::UiActions::Register("SubmitEmail", &LoginUIAutehnticator::SubmitEmail);
    engine::UiActions::Register("SubmitEmailAndCode", &LoginUIAutehnticator::SubmitEmailAndCode);
    engine::UiActions::Register("DirectToMainSite", &LoginUIAutehnticator::DirectToMainSite);
}

void LoginUIAutehnticator::Awake() {
    // Both addresses are taken from the current backend, so values the scene gave these fields are
    // overwritten.
    const account::Backend& backend = account::Backend::Current();
    apiUrl = backend.settings().base_url;
    checkAccessCodeURL = backend.Url("/checkAccessCode");
}

void LoginUIAutehnticator::Start() {
    // The progress comes back from the backend after login, unless the backend never got it.
    Profile::ClearUploadedUserData();
    SetStatus(statusFailedLoginTxt, "", kWhite);
    SetStatus(sendAccessCodeStatusTxt, "", kWhite);
    // The first value is set without notice and before the listener is added, so opening the
    // screen does not rewrite the stored kind flags. The members are set directly below instead.
    if (dropdown) {
        dropdown->SetValueWithoutNotify(kEmailKind);
        dropdown->onValueChanged.AddListener([this](int index) { OnDropdownValueChanged(index); });
    }
    isEmail = true;
    isUID = false;
    isWallet = false;
    if (rememberMeToggle) {
        rememberMeToggle->onValueChanged.AddListener([this](bool on) { OnToggleValueChanged(on); });
    }
    // Login sets this key at the first press, so its absence means that no login was tried since
    // the preferences were last empty of it. There is then nothing to restore.
    if (!Preferences::HasKey("LoggedIn")) {
        Preferences::SetInt("Welcome", 1);
        if (dropdown) {
            dropdown->SetValue(kEmailKind);
        }
        Preferences::DeleteKey("dropdown");
        return;
    }
    if (!Preferences::HasKey("SuccessLogIn") || !Preferences::HasKey("remember")) {
        return;
    }
    Preferences::DeleteKey("Play");
    Preferences::SetInt("Welcome", 1);
    // Login stored this kind. A missing key means e-mail, and a value outside 0 to 2 gives up the
    // automatic login.
    const int kind = Preferences::GetInt("dropdown", kEmailKind);
    if (kind < kEmailKind || kind > kWalletKind) {
        return;
    }
    // VerifyCredentials reads the kind flags, so the kind must be restored before the routine
    // starts. Without a dropdown the handler is called directly.
    if (dropdown) {
        dropdown->SetValue(kind);
    } else {
        OnDropdownValueChanged(kind);
    }
    Preferences::SetInt("AutoLogIn", 1);
    engine::log::Info("login: logging in with the remembered account");
    // If this attempt fails, AttemptLoginFailedChecker deletes "remember", so the next start waits
    // for the player instead of trying the same account again.
    engine::StartRoutine(
        *this, VerifyCredentials(Preferences::GetString("email"),
                                 account::Credentials::ReadOrEmpty(account::kAccessCodeKey)));
}

void LoginUIAutehnticator::Update() {
    UpdateLock();
}

// With no flag set the answer is the e-mail kind, so the result is a valid kind in every case.
int LoginUIAutehnticator::Kind() const {
    if (isUID) {
        return kUidKind;
    }
    return isWallet ? kWalletKind : kEmailKind;
}

// An index outside the list leaves the earlier kind in place. Otherwise exactly one flag ends up
// true: index 1 stores isEmail 0, isUID 1 and isWallet 0.
void LoginUIAutehnticator::OnDropdownValueChanged(int index) {
    if (index < kEmailKind || index > kWalletKind) {
        return;
    }
    isEmail = index == kEmailKind;
    isUID = index == kUidKind;
    isWallet = index == kWalletKind;
    if (emailPlaceHolderTxt) {
        emailPlaceHolderTxt->text = login_texts::Placeholder(index);
    }
    Preferences::SetInt("isEmail", isEmail ? 1 : 0);
    Preferences::Save();
    Preferences::SetInt("isUID", isUID ? 1 : 0);
    Preferences::Save();
    Preferences::SetInt("isWallet", isWallet ? 1 : 0);
    Preferences::Save();
}

// Switching off deletes the key instead of storing 0, because Start only asks whether the key
// exists and would take a 0 for a remembered login.
void LoginUIAutehnticator::OnToggleValueChanged(bool isOn) {
    if (isOn) {
        Preferences::SetInt("remember", 1);
    } else {
        Preferences::DeleteKey("remember");
    }
}

void LoginUIAutehnticator::Login() {
    Preferences::SetInt("LoggedIn", 1);
    if (rememberMeToggle && rememberMeToggle->isOn()) {
        Preferences::SetInt("remember", 1);
    } else {
        Preferences::DeleteKey("remember");
    }
    // The chosen kind is stored before the fields are checked, for Start to read at a later
    // launch.
    const int kind = dropdown ? dropdown->value() : Kind();
    if (kind >= kEmailKind && kind <= kWalletKind) {
        Preferences::SetInt("dropdown", kind);
    }
    if (loginIndicatorTxt) {
        loginIndicatorTxt->text = "Logging in...";
    }
    SetStatus(statusFailedLoginTxt, "", kWhite);
    const std::string identifier = TextOf(emailInputField);
    Preferences::SetString("email", identifier);
    const std::string code = Trimmed(TextOf(codeInputField));
    // An empty field counts as a failed attempt like a wrong code does, so pressing the button
    // five times on an empty form starts the lock.
    if (identifier.empty() || code.empty()) {
        const char* text = identifier.empty() && code.empty() ? "Your accesscode & email is empty."
                           : identifier.empty()               ? "Your email is empty."
                                                              : "Your accesscode is empty.";
        SetStatus(statusFailedLoginTxt, text, kRed);
        AttemptLoginFailedChecker();
        return;
    }
    // IsValidEmail has already reported and counted a text it cannot parse; counting it here as
    // well would use up two attempts for one press.
    if (isEmail && !IsValidEmailForLogin(identifier)) {
        return;
    }
    // Only the "0x" prefix is checked on this side. A user id has no format check and goes
    // straight to the backend.
    if (isWallet && !identifier.starts_with("0x")) {
        SetStatus(statusFailedLoginTxt, "Invalid wallet format", kRed);
        AttemptLoginFailedChecker();
        return;
    }
    engine::StartRoutine(*this, VerifyCredentials(identifier, code));
}

// `forLogin` picks the status line and decides whether an unreadable address counts towards the
// lock; asking for a code by mail never does.
bool LoginUIAutehnticator::IsValidEmail(std::string_view email, bool forLogin) {
    const std::optional<MailAddress> parsed = ParseMailAddress(email);
    if (!parsed) {
        if (forLogin) {
            AttemptLoginFailedChecker();
        }
        SetStatus(forLogin ? statusFailedLoginTxt : sendAccessCodeStatusTxt, "Invalid email format",
                  kRed);
        return false;
    }
    // A display name, brackets or blanks make a valid mailbox, but not the bare address.
    return parsed->address == email;
}

bool LoginUIAutehnticator::IsValidEmailForLogin(std::string_view email) {
    return IsValidEmail(email, true);
}

bool LoginUIAutehnticator::IsValidEmailForSendCode(std::string_view email) {
    return IsValidEmail(email, false);
}

// Both strings are taken by value so that the routine owns them across the wait, when the caller's
// locals are long gone.
engine::Routine LoginUIAutehnticator::VerifyCredentials(std::string email, std::string accessCode) {
    RequestPayload payload;
    // The identifier goes into `address` for every kind, and into `email` or `uid` only when that
    // kind is chosen. User id "12345" gives an empty email, uid "12345" and address "12345".
    payload.email = isEmail ? email : std::string();
    payload.uid = isUID ? email : std::string();
    payload.address = email;
    payload.game_name = game_name;
    payload.code = accessCode;
    payload.ip_address = ip_address;
    payload.game_data.bramo_current_level = 1;
    payload.game_data.bramo_current_version = kLoginDataVersion;
    SetActive(loadingPanel, true);
    const engine::HttpResponse response = co_await account::Backend::Current().PostRecord(
        "/checkAccessCode", payload, account::ApiKey::Screen);
    // A request that got no proper answer counts as a failed attempt too, and so also drops the
    // remembered login.
    if (!response.succeeded()) {
        engine::log::Warning("login: the access-code check failed ({})",
                             engine::OutcomeName(response.outcome));
        SetStatus(statusFailedLoginTxt, "Verification Failed!", kRed);
        SetActive(loadingPanel, false);
        AttemptLoginFailedChecker();
        co_return;
    }
    // The answer is searched as plain text, not parsed: a request can succeed and still be a
    // refusal if the word is nowhere in the body.
    if (response.body.find("success") == std::string::npos) {
        SetActive(loadingPanel, false);
        Preferences::SetInt("Authenticated", 0);
        Preferences::Save();
        AttemptLoginFailedChecker();
        co_return;
    }
    // The login is stored before the main menu is asked for. The loading panel is left on here,
    // unlike on the failure paths, as the scene is about to change.
    Preferences::SetString("gameName", game_name);
    Preferences::SetString("ipAddress", ip_address);
    KeepVerifiedLogin(response.body, accessCode);
    engine::log::Info("login: verified; opening the main menu");
    engine::World::Require().LoadScene("MainMenu");
}

void LoginUIAutehnticator::SubmitEmail() {
    const std::string email = TextOf(emailSendCodeField);
    Preferences::SetString("emailSendCode", email);
    if (IsValidEmailForSendCode(email)) {
        engine::StartRoutine(*this, SendCode());
        return;
    }
    // Replaces the "Invalid email format" that the check wrote for unreadable text, and also
    // covers an address with a display name, for which the check wrote nothing.
    SetStatus(sendAccessCodeStatusTxt,
              email.empty() ? "Email is empty." : "Email is not valid. Please enter a valid email.",
              kRed);
}

engine::Routine LoginUIAutehnticator::SendCode() {
    const std::string email = TextOf(emailSendCodeField);
    if (email.empty()) {
        co_return;
    }
    SetActive(loaderUI, true);
    // This is the same key that Login writes, so the address the code was mailed to becomes the
    // stored identifier.
    Preferences::SetString("email", email);
    if (loadingText) {
        loadingText->text = "Sending access code to your email";
    }
    const engine::HttpResponse response = co_await account::Backend::Current().PostJson(
        "/sendAccessCodeEmail", account::EmailBody(email), account::ApiKey::Screen);
    // The backend's text is looked up under "msg" on success and under "error" on failure.
    if (response.succeeded()) {
        SetStatus(sendAccessCodeStatusTxt, AnswerText(response, "msg"), kGreen);
    } else {
        SetStatus(sendAccessCodeStatusTxt, AnswerText(response, "error"), kRed);
        Preferences::SetString("emailSendCode", email);
    }
    SetActive(loaderUI, false);
}

void LoginUIAutehnticator::SubmitEmailAndCode() {
    engine::StartRoutine(*this, ValidateEmailAndCode());
}

engine::Routine LoginUIAutehnticator::ValidateEmailAndCode() {
    SetActive(loaderUI, true);
    const std::string body = account::EmailAndCodeBody(
        Preferences::GetString("email"), account::Credentials::ReadOrEmpty(account::kAccessCodeKey),
        ip_address, GameConstanst::GameName);
    const engine::HttpResponse response = co_await account::Backend::Current().PostJson(
        "/checkAccessCode", body, account::ApiKey::Screen);
    engine::log::Info("login: e-mail and code check answered ({}): {}",
                      engine::OutcomeName(response.outcome), response.body);
    Preferences::SetString("email", TextOf(emailInputField));
    account::Credentials::Store(account::kAccessCodeKey, TextOf(codeInputField));
    SetActive(loaderUI, false);
}

void LoginUIAutehnticator::DirectToMainSite() {
    engine::OpenAddress::Open(account::Backend::Current().settings().web_site_url);
}

// Counts first and then compares: failures 1 and 2 show no line, 3 shows two attempts left, 4
// shows one, and 5 starts the lock. While the count stays at 5 or more, a late failure moves the
// lock's end to five minutes from that moment. Each failure also deletes "remember", so the login
// is no longer automatic.
void LoginUIAutehnticator::AttemptLoginFailedChecker() {
    Preferences::DeleteKey("Play");
    Preferences::DeleteKey("closeWelcome");
    Preferences::DeleteKey("remember");
    const int failures = ++pressedCountBtn;
    if (failures >= kFailuresBeforeLock) {
        SaveTimeAttemp();
        if (threeAttempsCooldownTxt) {
            threeAttempsCooldownTxt->gameObject()->SetActive(true);
        }
    } else if (failures == kFailuresBeforeLock - 1) {
        ShowAttemptsLine("             You have 1 attempts left");
    } else if (failures == kFailuresBeforeLock - 2) {
        ShowAttemptsLine("             You have 2 attempts left");
    }
}

// UpdateLock reads only "DeletionTime". It holds the full date because a lock can cross midnight:
// one begun on 2024-05-01 at 23:58:10 ends on 2024-05-02 at 00:03:10.
void LoginUIAutehnticator::SaveTimeAttemp() {
    const LoginClock::TimePoint now = LoginClock::Now();
    Preferences::SetString("SavedTime", LoginClock::FormatHourMinute(now));
    Preferences::Save();
    Preferences::SetString("DeletionTime",
                           LoginClock::FormatDateTime(now + std::chrono::minutes(kLockMinutes)));
    Preferences::Save();
}

void LoginUIAutehnticator::UpdateLock() {
    const std::string stored = Preferences::GetString("DeletionTime");
    // No stored end means no lock, and the button, the count and the attempts line are left as
    // they are.
    if (stored.empty()) {
        return;
    }
    const std::optional<LoginClock::TimePoint> end = LoginClock::ParseDateTime(stored);
    const LoginClock::TimePoint now = LoginClock::Now();
    // A lock end that cannot be read (a damaged preference file) ends the lock rather than
    // keeping the player out for good.
    if (!end || now >= *end) {
        Preferences::DeleteKey("SavedTime");
        Preferences::DeleteKey("DeletionTime");
        Preferences::Save();
        if (loginBtn) {
            loginBtn->SetInteractable(true);
        }
        // Without this reset the count would stay at 5 and the next single failure would lock the
        // button again.
        pressedCountBtn = 0;
        HideAttemptsLine();
        return;
    }
    // Repeated in every frame of the lock, so a lock left by an earlier run takes hold at the
    // first update.
    if (loginBtn) {
        loginBtn->SetInteractable(false);
    }
    // The end lies ahead here, so the result is not negative. Fractions are cut off: 125.9 seconds
    // left become 125 and show as 02:05.
    const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(*end - now);
    const long long minutes = remaining.count() / 60;
    const long long seconds = remaining.count() % 60;
    ShowAttemptsLine(
        fmt::format("Too many unsuccessful login attempts. Try again in 5 minutes. {:02}:{:02}",
                    minutes, seconds));
}

void LoginUIAutehnticator::ShowAttemptsLine(const std::string& text) {
    if (threeAttempsCooldownTxt) {
        threeAttempsCooldownTxt->text = text;
        threeAttempsCooldownTxt->gameObject()->SetActive(true);
    }
}

void LoginUIAutehnticator::HideAttemptsLine() {
    if (threeAttempsCooldownTxt) {
        threeAttempsCooldownTxt->gameObject()->SetActive(false);
    }
}
