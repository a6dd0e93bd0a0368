/*
 * Plays each pulse as rumble on the open controllers and falls back to the log when none of them
 * accepts it. Pulses and counts both refresh the controller list first, so a handle whose device
 * was unplugged is closed before it is used. The list lives inside the time SDL's game controller
 * subsystem is started: Open starts it before constructing the object, and the destructor stops it
 * last.
 */
#include "engine/platform/sdl/SdlHaptics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Clamping first keeps the product within 16 bits; 0.5 gives 32767.5, which rounds to 32768, and
// anything above 1 gives 65535.
Uint16 MotorStrength(float strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

// The controllers this output opened.
struct SdlHaptics::Controllers {
    std::vector<SDL_GameController*> open;

    // Closes the ones unplugged; with none left, opens every controller plugged in.
    void Refresh() {
        // The predicate closes a handle just before erase_if drops it, so no closed handle stays
        // in the list.
        std::erase_if(open, [](SDL_GameController* controller) {
            if (SDL_GameControllerGetAttached(controller) == SDL_TRUE) {
                return false;
            }
            SDL_GameControllerClose(controller);
            return true;
        });
        if (!open.empty()) {
            return;
        }
        // Lets SDL notice devices plugged in since the last look.
        SDL_GameControllerUpdate();
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_IsGameController(device) != SDL_TRUE) {
                continue;
            }
            if (SDL_GameController* controller = SDL_GameControllerOpen(device)) {
                open.push_back(controller);
            } else {
                log::Debug("Haptics: controller {} cannot be opened: {}", device, SDL_GetError());
            }
        }
    }

    ~Controllers() {
        for (SDL_GameController* controller : open) {
            SDL_GameControllerClose(controller);
        }
    }
};

std::unique_ptr<HapticsOutput> SdlHaptics::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::Warning("Haptics: game controllers cannot be used ({}); pulses go to the log",
                     SDL_GetError());
        return std::make_unique<LogHaptics>();
    }
    return std::unique_ptr<HapticsOutput>(new SdlHaptics());
}

SdlHaptics::SdlHaptics() : controllers_(std::make_unique<Controllers>()) {}

SdlHaptics::~SdlHaptics() {
    // The controllers must be closed while the subsystem still runs, so they go before it is
    // stopped.
    controllers_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Pulse(HapticPulse pulse) {
    controllers_->Refresh();
    const Rumble rumble = RumbleOf(pulse);
    bool rumbled = false;
    for (SDL_GameController* controller : controllers_->open) {
        // The call stands on the right of |=, which does not short-circuit, so each controller
        // gets the rumble even after an earlier one accepted it.
        rumbled |= SDL_GameControllerRumble(controller, MotorStrength(rumble.low),
                                            MotorStrength(rumble.high), rumble.milliseconds) == 0;
    }
    if (!rumbled) {
        fallback_.Pulse(pulse);
    }
}

int SdlHaptics::controllerCount() {
    controllers_->Refresh();
    return static_cast<int>(controllers_->open.size());
}

}  // namespace engine
