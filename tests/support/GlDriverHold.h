#pragma once

// Keeps the GL driver and its shader compiler loaded until the process ends. Mesa's driver
// keeps caches in its own globals and does not free them when the last context goes and the
// driver is unloaded, so the leak check at exit would report them as lost. Call it once a
// context is open.
void HoldGlDriverLoaded();
