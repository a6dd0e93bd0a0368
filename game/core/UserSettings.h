#pragma once

#include "game/core/Singleton.h"

// The sound switch. The player's choice lives under the preference key "SoundOn" (1 or 0,
// on when absent); it is read when the service is created and mutes the sound effects of the
// engine while it is off.
class UserSettings : public Singleton<UserSettings> {
public:
    bool soundOn = true;

    // True in every case, whatever was stored: the effects of the game are always asked for,
    // and the engine's mute decides whether they are heard. Kept so on purpose.
    [[nodiscard]] bool SoundOn() const noexcept { return true; }
    // Stores the value in `soundOn` and under the preference key "SoundOn" (1 or 0), and
    // mutes or unmutes the sound effects.
    void SetSoundOn(bool value);

protected:
    void Awake() override;
};
