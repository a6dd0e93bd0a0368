#include "game/screens/MainMenuReturn.h"

#include "engine/core/World.h"
#include "game/core/Profile.h"
#include "game/online/premiumScript.h"

void ReturnToMainMenu() {
    engine::World::Require().LoadScene("MainMenu", engine::LoadSceneMode::Single);
    // The cloud progress service uploads through the profile; it reloads on its own once the
    // menu's home panel is in the game.
    Profile::Upload();
    // The menu starts with a fresh pass check.
    if (premiumScript* premium = premiumScript::instance()) {
        engine::Destroy(premium->gameObject());
    }
}
