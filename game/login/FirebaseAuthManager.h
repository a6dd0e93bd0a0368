/*
 * Declares a login controller that owns no widgets: its references are filled from outside, and
 * the login scene points them at widgets of the newer login screen. Login is the public entry, and
 * the request and its outcome are handled in the private routine. Text lines, button and loading
 * panel may stay unset, as the code tests them or goes through helpers.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/UIDAndQorGoldClaimedDisplay.h"

// The older login controller: checks the stored e-mail address and a typed access code with
// a form request under the login-module key, and opens the main menu when it is accepted.
class FirebaseAuthManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> debugText;
    engine::Ref<engine::Text> loginIndicatorTxt;
    engine::Ref<engine::Text> statusFailedLoginTxt;
    engine::Ref<engine::InputField> uidLoginField;
    engine::Ref<engine::InputField> accessCodeLoginField;
    engine::Ref<UIDAndQorGoldClaimedDisplay> displayScript;
    // Awake overwrites this with the backend's URL, whatever was set before.
    std::string checkAccessCodeURL;
    std::string ip_address = "192.168.0.1";
    // Sent with the request and, after an accepted login, stored under "gameName".
    std::string game_name = "kesh_torvo";
    engine::Ref<engine::Button> loginBtn;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<LoginUIAutehnticator> LoginAuthCheckScript;

    void Login();

    // The names given here match the members' names one for one.
    template <class V>
    void Fields(V& v) {
        v("debugText", debugText);
        v("loginIndicatorTxt", loginIndicatorTxt);
        v("statusFailedLoginTxt", statusFailedLoginTxt);
        v("uidLoginField", uidLoginField);
        v("accessCodeLoginField", accessCodeLoginField);
        v("displayScript", displayScript);
        v("checkAccessCodeURL", checkAccessCodeURL);
        v("ip_address", ip_address);
        v("game_name", game_name);
        v("loginBtn", loginBtn);
        v("loadingPanel", loadingPanel);
        v("LoginAuthCheckScript", LoginAuthCheckScript);
    }

protected:
    void Awake() override;

private:
    // Takes its strings by value: the routine outlives the call in Login, and references to that
    // method's locals would dangle after the first suspension.
    engine::Routine VerifyCredentials(std::string email, std::string accessCode);
};
