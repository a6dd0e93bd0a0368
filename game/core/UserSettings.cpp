#include "game/core/UserSettings.h"

#include "engine/platform/Preferences.h"

void UserSettings::SetSoundOn(bool value) {
    soundOn = value;
    engine::Preferences::SetInt("SoundOn", value ? 1 : 0);
}
