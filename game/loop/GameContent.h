#pragma once

// Makes the game's content known to the engine: every game component type that templates may
// name, and the scenes and objects built in code. Run once per process before a scene loads.
void RegisterGameContent();
