#pragma once

// Registers the element component types by name, so that level templates and element patterns
// can name them, and the element prefabs they copy ("Elements/Gem"). Safe to call more
// than once.
void RegisterElementComponents();
