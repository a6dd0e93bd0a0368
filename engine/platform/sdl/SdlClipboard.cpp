/*
 * Each text set goes to the in-process store as well as to SDL, so a read can fall back on it when
 * SDL reports no text.
 */
#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::string SdlClipboard::GetText() {
    if (SDL_HasClipboardText() == SDL_FALSE) {
        return fallback_.GetText();
    }
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    // SDL allocated the text, so it is released once copied.
    SDL_free(text);
    return copy;
}

void SdlClipboard::SetText(const std::string& text) {
    fallback_.SetText(text);
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::Debug("the system clipboard is out of reach: {}", SDL_GetError());
    }
}

}  // namespace engine
