#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Samples of a clip as the desktop mixer plays them: interleaved stereo floats at the
// mixer's rate.
using StereoSamples = std::vector<float>;

// Decodes a .wav file (with SDL's own loader) or an .ogg Vorbis file (by its extension) and
// converts it to stereo floats at `frequency`. False with the reason when it cannot.
bool DecodeClip(const std::filesystem::path& file, int frequency, StereoSamples& out,
                std::string& error);

}  // namespace engine
