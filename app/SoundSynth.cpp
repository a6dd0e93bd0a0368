/*
 * Renders a recipe to samples and writes samples as a WAV file. Render mixes the layers one after
 * another into a single buffer, each sample passing from oscillator or noise through the low-pass
 * filter, envelope and tremolo, and then lowers the whole clip if its peak is too high. All layers
 * of a clip draw on one noise generator, so their order affects the result. WriteWav is
 * independent of this and takes any mono samples.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace soundgen {
namespace {

// Peak level of a normalised clip, leaving headroom for clips that overlap.
constexpr float kPeak = 0.8f;
// Fade at the end of every layer, so no layer ends with a click.
constexpr float kTailFade = 0.005f;

// A small deterministic noise source (xorshift32).
class Noise {
public:
    // Zero is replaced because xorshift maps 0 to 0 and would then give the same value for ever.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state onto 0 to 2, and subtracting 1 centres it: a
        // state of 2^31 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::uint32_t SeedOf(const std::string& key) {
    // FNV-1a over the key.
    std::uint32_t hash = 2166136261u;
    for (const char c : key) {
        // The cast to unsigned char gives the same hash whether the platform's char is signed or
        // not.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// The wave's value at `phase` (in turns).
float Oscillator(Wave wave, double phase) {
    // Keeps only the part within the current turn: phase 2.25 becomes 0.25, where the sine is 1,
    // the triangle 0, the square 1 and the saw -0.5.
    const double turn = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(turn * 2.0 * std::numbers::pi));
        case Wave::Triangle:
            return static_cast<float>(turn < 0.5 ? 4.0 * turn - 1.0 : 3.0 - 4.0 * turn);
        case Wave::Square:
            return turn < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * turn - 1.0);
        case Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

// Envelope at `t` seconds into a layer.
float Envelope(const Layer& layer, float t) {
    float level = 1.0f;
    // An attack of 0 never enters this branch, so there is no division by zero. A decay of 0 or
    // less holds the level at 1 after the rise.
    if (t < layer.attack) {
        level = t / layer.attack;
    } else if (layer.decay > 0.0f) {
        level = std::exp(-(t - layer.attack) / layer.decay);
    }
    const float left = layer.length - t;
    // The fade multiplies the envelope, so with 2.5 ms left the level is halved.
    return left < kTailFade ? level * std::max(left, 0.0f) / kTailFade : level;
}

// Exponential glide from `from` to `to` over fraction `u`; linear when either is not positive.
float Glide(float from, float to, float u) {
    if (from > 0.0f && to > 0.0f) {
        // Equal steps in time give equal pitch ratios: 220 to 880 is 440 halfway, where a linear
        // glide would give 550. Zero has no such ratio, hence the linear fallback.
        return from * std::pow(to / from, u);
    }
    return from + (to - from) * u;
}

void AddLayer(const Layer& layer, Noise& noise, std::vector<float>& mix) {
    const auto first = static_cast<std::size_t>(std::max(layer.start, 0.0f) * kSampleRate);
    const auto count = static_cast<std::size_t>(std::max(layer.length, 0.0f) * kSampleRate);
    double phase = 0.0;
    float filtered = 0.0f;
    // A layer that runs past the clip's end is cut there, and one that starts after it adds
    // nothing.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float u = layer.length > 0.0f ? t / layer.length : 0.0f;
        float value = layer.wave == Wave::Noise ? noise.Next() : Oscillator(layer.wave, phase);
        // Phase is summed step by step rather than computed as pitch times time, so the wave stays
        // continuous while the pitch glides.
        phase += Glide(layer.fromHz, layer.toHz, u) / kSampleRate;
        const float cutoff = Glide(layer.fromCutoff, layer.toCutoff, u);
        if (cutoff > 0.0f) {
            // The share of the distance to the input covered per sample; a 1000 Hz cut-off gives
            // about 0.13, and a higher one follows the input more closely.
            const float alpha =
                1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / kSampleRate);
            filtered += alpha * (value - filtered);
            value = filtered;
        }
        float level = layer.gain * Envelope(layer, t);
        if (layer.tremolo > 0.0f) {
            // The sine swings the factor between 1 and 1 - tremolo, so a depth of 0.5 moves the
            // level between full and half and never above the gain.
            level *= 1.0f -
                     layer.tremolo * 0.5f *
                         (1.0f + std::sin(2.0f * std::numbers::pi_v<float> * layer.tremoloHz * t));
        }
        mix[first + i] += value * level;
    }
}

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    // Lowest byte first, whatever the machine's own byte order: 44100 (0xAC44) in 4 bytes is 44 AC
    // 00 00.
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

}  // namespace

std::vector<float> Render(const Recipe& recipe) {
    std::vector<float> mix(static_cast<std::size_t>(std::max(recipe.length, 0.0f) * kSampleRate));
    Noise noise(SeedOf(recipe.key));
    for (const Layer& layer : recipe.layers) {
        AddLayer(layer, noise, mix);
    }
    float peak = 0.0f;
    for (const float sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    // Only loud mixes are scaled: a peak of 1.6 halves every sample, while a quiet clip keeps its
    // level.
    if (peak > kPeak) {
        for (float& sample : mix) {
            sample *= kPeak / peak;
        }
    }
    return mix;
}

engine::Status WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return engine::Status::Error("cannot write " + file.string());
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must change with it.
    PutLittleEndian(out, kSampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const float sample : samples) {
        // Clamping first keeps the rounded value within 16 bits: 0.8 becomes 26214, and anything
        // below -1 becomes -32767.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    // Flushed before the stream is tested, so a failure to write buffered data is reported too.
    out.flush();
    return out ? engine::Status::Ok() : engine::Status::Error("cannot write " + file.string());
}

}  // namespace soundgen
