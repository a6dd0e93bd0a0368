#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture the user interface draws: RGBA pixels, 8 bits a channel, the top row first,
// with straight (not premultiplied) alpha. Immutable once made, so images and the renderer
// can share it; the renderer uploads it once per sprite.
class Sprite {
public:
    // Pictures larger than this on a side, or with more pixels than kMaxPixels, are refused.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxPixels = std::size_t{2048} * 2048;
    // Encoded files larger than this are refused before decoding.
    static constexpr std::size_t kMaxEncodedBytes = std::size_t{16} << 20;

    // A sprite of `width` x `height` pixels; null when a side is not positive, over the limits,
    // or the pixel count does not match.
    [[nodiscard]] static std::shared_ptr<const Sprite> FromPixels(int width, int height,
                                                                  std::vector<std::uint8_t> rgba,
                                                                  std::string name = {});
    // Decodes a PNG or JPEG in memory; null with the reason when it is not one, is damaged
    // or is over the limits.
    [[nodiscard]] static std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes,
                                                              std::string name, std::string& error);
    // Reads and decodes a PNG or JPEG file, as Decode.
    [[nodiscard]] static std::shared_ptr<const Sprite> Load(const std::string& path,
                                                            std::string& error);

    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }
    // Where it came from (a file name), for messages.
    [[nodiscard]] const std::string& name() const noexcept { return name_; }

private:
    Sprite(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
        : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
};

}  // namespace engine
