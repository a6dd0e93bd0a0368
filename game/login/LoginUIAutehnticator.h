#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/account/GameData.h"

// The login screen, the first screen of the game. The player picks a login kind (e-mail,
// user id or wallet), types the identifier and the access code and logs in; the screen can
// also have an access code mailed. A remembered login logs in again by itself at the next
// start. Five failures lock the login button for five minutes, a lock kept in the preference
// store so that it outlasts a restart. Success stores the identity and opens "MainMenu".
// The access code is kept only in the protected credential store.
class LoginUIAutehnticator : public engine::Behaviour {
public:
    // The login kinds, in the order of the kind list.
    static constexpr int kEmailKind = 0;
    static constexpr int kUidKind = 1;
    static constexpr int kWalletKind = 2;
    // Failures in a row that start a lock, and how long it holds.
    static constexpr int kFailuresBeforeLock = 5;
    static constexpr int kLockMinutes = 5;
    // The data version the login request carries in its progress record.
    static constexpr std::int32_t kLoginDataVersion = 15;

    // The login request's own pair of records.
    using GameData = account::login::GameData;
    using RequestPayload = account::login::RequestPayload;

    // Backend base URL, from the backend settings when the screen wakes.
    std::string apiUrl;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::InputField> emailSendCodeField;
    engine::Ref<engine::InputField> codeInputField;
    engine::Ref<engine::GameObject> loaderUI;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::Text> emailPlaceHolderTxt;
    // Failures since the screen was loaded or the last lock ended.
    std::int32_t pressedCountBtn = 0;
    engine::Ref<engine::Text> loginIndicatorTxt;
    engine::Ref<engine::Text> statusFailedLoginTxt;
    engine::Ref<engine::Text> threeAttempsCooldownTxt;
    engine::Ref<engine::Text> sendAccessCodeStatusTxt;
    std::string checkAccessCodeURL;
    std::string ip_address = "192.168.0.1";
    std::string game_name;
    engine::Ref<engine::Button> loginBtn;
    engine::Ref<engine::GameObject> loadingPanel;
    bool isEmail = false;
    bool isUID = false;
    bool isWallet = false;
    engine::Ref<engine::Toggle> rememberMeToggle;

    // The screen's buttons.
    void Login();
    void SubmitEmail();
    void SubmitEmailAndCode();
    void DirectToMainSite();
    // Starts a lock of kLockMinutes from now.
    void SaveTimeAttemp();

    void OnDropdownValueChanged(int index);
    void OnToggleValueChanged(bool isOn);

    // Whether `email` is exactly a bare mail address; a text that is no address at all is
    // reported (and, for the login, counted as a failure).
    bool IsValidEmailForLogin(std::string_view email);
    bool IsValidEmailForSendCode(std::string_view email);
    // Counts one failed attempt: the attempts-left lines, then the lock.
    void AttemptLoginFailedChecker();

    // Makes the screen's actions known to scenes; run once per process.
    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("apiUrl", apiUrl);
        v("emailInputField", emailInputField);
        v("emailSendCodeField", emailSendCodeField);
        v("codeInputField", codeInputField);
        v("loaderUI", loaderUI);
        v("loadingText", loadingText);
        v("dropdown", dropdown);
        v("emailPlaceHolderTxt", emailPlaceHolderTxt);
        v("pressedCountBtn", pressedCountBtn);
        v("loginIndicatorTxt", loginIndicatorTxt);
        v("statusFailedLoginTxt", statusFailedLoginTxt);
        v("threeAttempsCooldownTxt", threeAttempsCooldownTxt);
        v("sendAccessCodeStatusTxt", sendAccessCodeStatusTxt);
        v("checkAccessCodeURL", checkAccessCodeURL);
        v("ip_address", ip_address);
        v("game_name", game_name);
        v("loginBtn", loginBtn);
        v("loadingPanel", loadingPanel);
        v("isEmail", isEmail);
        v("isUID", isUID);
        v("isWallet", isWallet);
        v("rememberMeToggle", rememberMeToggle);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine VerifyCredentials(std::string email, std::string accessCode);
    engine::Routine SendCode();
    engine::Routine ValidateEmailAndCode();

    [[nodiscard]] int Kind() const;
    bool IsValidEmail(std::string_view email, bool forLogin);
    // The lock's frame: counts down, or ends the lock when its time has come.
    void UpdateLock();
    void ShowAttemptsLine(const std::string& text);
    void HideAttemptsLine();
};
