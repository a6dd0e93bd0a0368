/*
 * Turns a picture file or encoded bytes into an immutable sprite, giving null at the first check
 * that fails. Load reads the file and hands its bytes to Decode, which checks the encoded size,
 * then the dimensions in the header, then decodes and passes the pixels to FromPixels. Load and
 * Decode put the reason in error, while FromPixels only returns null.
 */
#include "engine/ui/Sprite.h"

#include <fstream>
#include <limits>
#include <stb_image.h>

namespace engine {
namespace {

bool WithinLimits(int width, int height) {
    // Both limits apply: 4096x1024 is exactly kMaxPixels and passes, while 4096x2048 has legal
    // sides but too many pixels. The sides are tested first, so no negative number reaches the
    // casts.
    return width > 0 && height > 0 && width <= Sprite::kMaxSide && height <= Sprite::kMaxSide &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= Sprite::kMaxPixels;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::FromPixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba, std::string name) {
    if (!WithinLimits(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<const Sprite>(
        new Sprite(width, height, std::move(rgba), std::move(name)));
}

std::shared_ptr<const Sprite> Sprite::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string& error) {
    // stb_image takes the length as an int, so the size must also fit one before the cast below.
    if (bytes.empty() || bytes.size() > kMaxEncodedBytes ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "'" + name + "' is empty or larger than " + std::to_string(kMaxEncodedBytes >> 20) +
                " MiB";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header is checked before any pixel memory is taken.
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        error = "'" + name + "' is not a PNG or JPEG picture: " + stbi_failure_reason();
        return nullptr;
    }
    if (!WithinLimits(width, height)) {
        error = "'" + name + "' is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels, over the limit";
        return nullptr;
    }
    // The last argument asks for four channels whatever the file holds. The channels variable
    // receives the file's own count, so the size below multiplies by 4 instead.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        error = "'" + name + "' could not be decoded: " + stbi_failure_reason();
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> pixels(decoded, decoded + size);
    stbi_image_free(decoded);
    return FromPixels(width, height, std::move(pixels), std::move(name));
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path, std::string& error) {
    // Opening at the end makes tellg return the file's size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "no picture at '" + path + "'";
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    // tellg returns -1 on failure, which this test catches before the cast to an unsigned type.
    if (size <= 0 || static_cast<std::size_t>(size) > kMaxEncodedBytes) {
        error = "'" + path + "' is empty or larger than " + std::to_string(kMaxEncodedBytes >> 20) +
                " MiB";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Reading must start from the beginning, as the file was opened at its end.
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "'" + path + "' could not be read";
        return nullptr;
    }
    return Decode(bytes, path, error);
}

}  // namespace engine
