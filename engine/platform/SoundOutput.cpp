/*
 * Hands back a clip holding only its path, without opening the file, and ignores playing, pausing
 * and stopping, so silence needs no special case.
 */
#include "engine/platform/SoundOutput.h"

namespace engine {

std::shared_ptr<const SoundClip> NullSoundOutput::Load(const std::filesystem::path& /*file*/,
                                                       const std::string& path) {
    return std::make_shared<const SoundClip>(path);
}

void NullSoundOutput::Play(const SoundClip& /*clip*/, float /*volume*/) {}

void NullSoundOutput::SetPaused(bool /*paused*/) {}

void NullSoundOutput::StopAll() {}

}  // namespace engine
