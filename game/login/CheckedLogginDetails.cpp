/*
 * Resets PlayerStart on every start, then skips the login only if both the remember mark and a
 * stored access code exist.
 */
#include "game/login/CheckedLogginDetails.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/account/Credentials.h"

void CheckedLogginDetails::Start() {
    engine::Preferences::SetInt("PlayerStart", 0);
    if (engine::Preferences::HasKey("remember") &&
        account::Credentials::Has(account::kAccessCodeKey)) {
        engine::World::Require().LoadScene("MainMenu");
    }
}
