#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/SoundClip.h"
#include "game/core/Singleton.h"

// One-shot sound effects by key. A key names a clip in the resource folder ("Sounds/gem"),
// loaded the first time it is played and cached; a key without a clip is reported and looked
// up again on every call. Effects play over each other through the world's sound output.
class SoundManager : public Singleton<SoundManager> {
public:
    // Resource folder of the clips.
    std::string resourceFolder = "Sounds";
    // No code reads it.
    std::vector<std::string> list;

    // Plays the clip of `key` once at `volume` (0 to 1) over anything already playing. A
    // missing clip logs "<folder>/<key> not exist" and plays nothing.
    void PlaySFX(const std::string& key, float volume);

    // The clip cache by key, created empty when first read.
    std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>>& Dict();

    // Creates the empty clip cache if there is none yet.
    void Serialize();

private:
    // The clip cache; absent until first used.
    std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>>> dict;
};
