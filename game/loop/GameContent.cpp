#include "game/loop/GameContent.h"

#include "game/elements/ElementComponents.h"

void RegisterGameContent() {
    RegisterElementComponents();
}
