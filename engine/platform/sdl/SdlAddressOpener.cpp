/*
 * Hands the address to SDL_OpenURL and turns its zero for success into true, logging SDL's error
 * otherwise.
 */
#include "engine/platform/sdl/SdlAddressOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlAddressOpener::Open(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        log::Warning("the browser did not start: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
