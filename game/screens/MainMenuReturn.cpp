#include "game/screens/MainMenuReturn.h"

#include "engine/core/World.h"
#include "game/core/Profile.h"
#include "game/online/premiumScript.h"

void ReturnToMainMenu() {
    engine::World::Require().LoadScene("MainMenu", engine::LoadSceneMode::Single);
    // The cloud progress service sends the upload first and loads after it has landed.
    Profile::Upload();
    Profile::Reload();
    // The menu starts with a fresh pass check.
    if (premiumScript* premium = premiumScript::instance()) {
        engine::Destroy(premium->gameObject());
    }
}
