/*
 * Fills the engine's registries for the login scene: component types, then named actions, then the
 * scene builder. It creates no objects itself. A new login component needs its own line here and,
 * if buttons call it, a RegisterActions call too.
 */
#include "game/login/LoginContent.h"

#include "engine/core/ComponentType.h"
#include "engine/resources/Resources.h"
#include "game/core/ShapeLayout.h"
#include "game/login/CheckedLogginDetails.h"
#include "game/login/FirebaseAuthManager.h"
#include "game/login/FirebaseLoginScene.h"
#include "game/login/GameManagers.h"
#include "game/login/LocalMailHint.h"
#include "game/login/LogManager.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/PanelOpener.h"
#include "game/login/PasswordVisibilityToggle.h"
#include "game/login/RegistrationManager.h"
#include "game/login/UIDAndQorGoldClaimedDisplay.h"
#include "game/login/UIManager.h"
#include "game/login/WebRequestExample.h"
#include "game/login/getUserData.h"

void RegisterLoginContent() {
    engine::RegisterComponent<LoginUIAutehnticator>();
    engine::RegisterComponent<RegistrationManager>();
    engine::RegisterComponent<UIManager>();
    engine::RegisterComponent<PasswordVisibilityToggle>();
    engine::RegisterComponent<CheckedLogginDetails>();
    engine::RegisterComponent<PanelOpener>();
    engine::RegisterComponent<LocalMailHint>();
    engine::RegisterComponent<FirebaseAuthManager>();
    engine::RegisterComponent<getUserData>();
    engine::RegisterComponent<WebRequestExample>();
    engine::RegisterComponent<LogManager>();
    engine::RegisterComponent<References>();
    engine::RegisterComponent<GameManagers>();
    engine::RegisterComponent<UIDAndQorGoldClaimedDisplay>();
    engine::RegisterComponent<ShapeLayout>();
    // These static functions publish methods by name, as LoginUIAutehnticator does when it pairs
    // "Login" with its Login method.
    LoginUIAutehnticator::RegisterActions();
    RegistrationManager::RegisterActions();
    UIManager::RegisterActions();
    PanelOpener::RegisterActions();
    // Hands over the builder's address under the scene's path instead of calling it.
    engine::Resources::Register("Scenes/FirebaseLogin", &BuildFirebaseLoginScene);
}
