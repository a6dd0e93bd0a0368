/*
 * Notes each load and play in call order without reading the file, so a load succeeds even for one
 * that does not exist.
 */
#include "engine/platform/SoundRecorder.h"

namespace engine {

std::shared_ptr<const SoundClip> SoundRecorder::Load(const std::filesystem::path& file,
                                                     const std::string& path) {
    loads_.push_back(file);
    return std::make_shared<const SoundClip>(path);
}

void SoundRecorder::Play(const SoundClip& clip, float volume) {
    plays_.push_back({clip.path(), volume});
}

}  // namespace engine
