// Must not compile: the fields library does not link the core library, so the core's
// headers are out of its reach.
#include "engine/core/World.h"
