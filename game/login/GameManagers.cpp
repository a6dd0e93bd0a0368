/*
 * Writes the greeting from the shared static name, if a line is set.
 */
#include "game/login/GameManagers.h"

#include <fmt/format.h>

void GameManagers::ShowMessage() {
    if (messageText) {
        messageText->text = fmt::format("Welcome, {} In our game scene", References::userName);
    }
}
