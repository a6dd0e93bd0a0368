/*
 * Plays effects through a lazily filled cache: PlaySFX finds or loads the clip for a key, then
 * hands it to the engine's sound output.
 */
#include "game/core/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Sound.h"
#include "game/core/UserSettings.h"

void SoundManager::PlaySFX(const std::string& key, float volume) {
    // The switch always reads as on; it is consulted so that a real switch would take effect.
    if (!UserSettings::Instance()->SoundOn()) {
        return;
    }
    auto& clips = Dict();
    auto cached = clips.find(key);
    if (cached == clips.end()) {
        const std::string path = resourceFolder + "/" + key;
        std::shared_ptr<const engine::SoundClip> clip = engine::Sound::LoadClip(path);
        if (!clip) {
            engine::log::Error("{} not exist", path);
            return;
        }
        // The iterator was at the end of the map, so it is pointed at the new entry for the play
        // call below to use on both paths.
        cached = clips.emplace(key, std::move(clip)).first;
    }
    engine::Sound::PlayOneShot(*cached->second, volume);
}

std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>>& SoundManager::Dict() {
    Serialize();
    return *dict;
}

void SoundManager::Serialize() {
    // An existing cache is kept, so repeated calls lose no clips.
    if (!dict) {
        dict = std::make_unique<
            std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>>>();
    }
}
