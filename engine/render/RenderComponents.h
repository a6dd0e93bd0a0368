#pragma once

namespace engine {

// Makes the rendering components known to templates by name ("Camera", "MeshRenderer", ...).
// Safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
