#pragma once

// Makes the screens known to the engine: their component types, the actions their controls
// are bound to, and their scenes ("Scenes/Home", "Scenes/Result", ...). Run once per process,
// beside the game's content, before a scene loads.
void RegisterScreenContent();
