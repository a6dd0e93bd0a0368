#pragma once

#include <memory>

#include "engine/core/GameObject.h"

// The login scene's content: the login panel, the three registration panels, the loading
// overlays and the components that drive them. Registered as "Scenes/FirebaseLogin".
std::unique_ptr<engine::GameObject> BuildFirebaseLoginScene();
