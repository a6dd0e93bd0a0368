#pragma once

#include <string>
#include <vector>

#include "engine/fields/Status.h"

// What a sound clip is made of: layers of tones and noise, each with its own time, pitch
// glide and envelope, mixed into one clip.
namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    // Seconds from the clip's start to the layer's start, and the layer's length.
    float start = 0.0f;
    float length = 0.1f;
    // Pitch at the layer's start and end (Hz), glided exponentially; ignored by noise.
    float fromHz = 440.0f;
    float toHz = 440.0f;
    // Peak amplitude, 0..1.
    float gain = 0.5f;
    // Seconds of linear rise at the start; the rest decays exponentially with `decay`
    // (seconds to fall to about a third), and the last 5 ms fade to silence.
    float attack = 0.005f;
    float decay = 1.0f;
    // One-pole low-pass cut-off (Hz) at the layer's start and end; 0 leaves it open.
    float fromCutoff = 0.0f;
    float toCutoff = 0.0f;
    // Depth (0..1) and rate (Hz) of a tremolo.
    float tremolo = 0.0f;
    float tremoloHz = 0.0f;
};

struct Recipe {
    // The clip's file name without ".wav": the sound key the game plays.
    std::string key;
    // Length of the whole clip in seconds.
    float length = 0.5f;
    std::vector<Layer> layers;
};

// Reads the recipe list: {"clips": [{"key": ..., "length": ..., "layers": [{...}]}]}, wave names
// in lower case ("sine", "noise"). Unknown keys are refused, so a typo does not go unnoticed.
[[nodiscard]] engine::Status ReadRecipes(const std::string& text, std::vector<Recipe>& recipes);

}  // namespace soundgen
