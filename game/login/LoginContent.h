#pragma once

// Makes the login scene known to the engine: its component types, the actions its buttons
// are bound to, and the scene built in code ("Scenes/FirebaseLogin"). Run once per process
// before a scene loads.
void RegisterLoginContent();
