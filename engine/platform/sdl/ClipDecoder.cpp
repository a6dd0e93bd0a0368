/*
 * Turns a sound file into the mixer's sample layout in two steps: a loader for the file's format
 * yields raw interleaved samples, and Convert brings either kind to stereo floats at the wanted
 * rate. The loaders hold the library's buffer only until Convert has copied from it, and a failure
 * at either step returns false with its reason in `error`.
 */
#include "engine/platform/sdl/ClipDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr int kStereo = 2;

// Converts `size` bytes of `format`, `channels` and `rate` to stereo floats at `frequency`.
bool Convert(const Uint8* data, std::size_t size, SDL_AudioFormat format, int channels, int rate,
             int frequency, StereoSamples& out, std::string& error) {
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          kStereo, frequency) < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer needs len_mult times the input size to hold the largest
    // form the samples take on the way.
    std::vector<Uint8> buffer(size * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::memcpy(buffer.data(), data, size);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(size);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        error = SDL_GetError();
        return false;
    }
    // len_cvt is filled in only by a conversion. For 1000 bytes of 16-bit mono at an unchanged
    // rate it is 4000, giving 1000 floats or 500 stereo pairs.
    const std::size_t converted =
        convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : size;
    out.resize(converted / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

bool DecodeWav(const std::filesystem::path& file, int frequency, StereoSamples& out,
               std::string& error) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (SDL_LoadWAV(file.c_str(), &format, &data, &size) == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> held(data, &SDL_FreeWAV);
    return Convert(data, size, format.format, format.channels, format.freq, frequency, out, error);
}

bool DecodeVorbis(const std::filesystem::path& file, int frequency, StereoSamples& out,
                  std::string& error) {
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
    if (frames < 0 || data == nullptr || channels <= 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const std::unique_ptr<short, decltype(&std::free)> held(data, &std::free);
    // `frames` counts samples per channel: 100 stereo frames are 100 * 2 * 2 = 400 bytes.
    const std::size_t size =
        static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * sizeof(short);
    return Convert(reinterpret_cast<const Uint8*>(data), size, AUDIO_S16SYS, channels, rate,
                   frequency, out, error);
}

}  // namespace

bool DecodeClip(const std::filesystem::path& file, int frequency, StereoSamples& out,
                std::string& error) {
    // The match is exact, so any other extension, ".OGG" included, goes to the WAV loader.
    return file.extension() == ".ogg" ? DecodeVorbis(file, frequency, out, error)
                                      : DecodeWav(file, frequency, out, error);
}

}  // namespace engine
