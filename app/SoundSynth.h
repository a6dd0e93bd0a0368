#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "SoundRecipe.h"
#include "engine/fields/Status.h"

namespace soundgen {

// Samples per second of every clip.
inline constexpr int kSampleRate = 44100;

// The clip of `recipe` as mono samples in -1..1 at kSampleRate: the layers mixed, then scaled
// down when the mix would clip. Noise comes from a generator seeded by the key, so the same
// recipe always gives the same samples.
[[nodiscard]] std::vector<float> Render(const Recipe& recipe);

// Writes `samples` as a 16-bit mono PCM WAV file at kSampleRate.
[[nodiscard]] engine::Status WriteWav(const std::filesystem::path& file,
                                      const std::vector<float>& samples);

}  // namespace soundgen
