#pragma once

namespace engine {

// Makes the user interface components known to templates by name ("Canvas", "Text", ...).
// Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
