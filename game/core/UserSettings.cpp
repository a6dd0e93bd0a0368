/*
 * Keeps the field, the stored preference and the engine's mute in step, at creation and at every
 * change.
 */
#include "game/core/UserSettings.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Sound.h"

void UserSettings::Awake() {
    soundOn = engine::Preferences::GetInt("SoundOn", 1) != 0;
    engine::Sound::SetMuted(!soundOn);
}

void UserSettings::SetSoundOn(bool value) {
    soundOn = value;
    engine::Preferences::SetInt("SoundOn", value ? 1 : 0);
    engine::Sound::SetMuted(!value);
}
