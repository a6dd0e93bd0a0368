#pragma once

#include "game/core/Singleton.h"

// The sound switch.
class UserSettings : public Singleton<UserSettings> {
public:
    bool soundOn = true;

    // True in every case, whatever was stored: nothing writes the switch, and sound effects
    // always play. Kept so on purpose.
    [[nodiscard]] bool SoundOn() const noexcept { return true; }
    // Stores the value in `soundOn` and under the preference key "SoundOn" (1 or 0).
    void SetSoundOn(bool value);
};
