#include "game/login/LoginContent.h"

#include "engine/core/ComponentType.h"
#include "engine/resources/Resources.h"
#include "game/login/CheckedLogginDetails.h"
#include "game/login/FirebaseLoginScene.h"
#include "game/login/LocalMailHint.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/PanelOpener.h"
#include "game/login/PasswordVisibilityToggle.h"
#include "game/login/RegistrationManager.h"
#include "game/login/UIManager.h"

void RegisterLoginContent() {
    engine::RegisterComponent<LoginUIAutehnticator>();
    engine::RegisterComponent<RegistrationManager>();
    engine::RegisterComponent<UIManager>();
    engine::RegisterComponent<PasswordVisibilityToggle>();
    engine::RegisterComponent<CheckedLogginDetails>();
    engine::RegisterComponent<PanelOpener>();
    engine::RegisterComponent<LocalMailHint>();
    LoginUIAutehnticator::RegisterActions();
    RegistrationManager::RegisterActions();
    UIManager::RegisterActions();
    PanelOpener::RegisterActions();
    engine::Resources::Register("Scenes/FirebaseLogin", &BuildFirebaseLoginScene);
}
