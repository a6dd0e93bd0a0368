/*
 * Hashes a user id and paints the result as a small symmetric picture: the first three hash bytes
 * give the colour, the next two the pattern. The pixels are filled into an RGB buffer, which stb
 * encodes as PNG and hands to Append piece by piece.
 */
#include "server/Picture.h"

#include <array>
#include <cstdint>
#include <sodium.h>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace server {
namespace {

constexpr int kCells = 5;
constexpr int kCellPixels = 16;
constexpr int kSide = kCells * kCellPixels;

// The write callback for stb; `context` is the string that collects the file.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string ProfilePicturePng(std::string_view uid) {
    // 16 bytes is the shortest hash libsodium offers here; five of them are used.
    std::array<unsigned char, 16> seed{};
    crypto_generichash(seed.data(), seed.size(), reinterpret_cast<const unsigned char*>(uid.data()),
                       uid.size(), nullptr, 0);
    // A saturated colour on a light background.
    const std::array<unsigned char, 3> ink = {static_cast<unsigned char>(64 + seed[0] % 160),
                                              static_cast<unsigned char>(64 + seed[1] % 160),
                                              static_cast<unsigned char>(64 + seed[2] % 160)};
    // An ink channel is at most 64 + 159 = 223, so the paper stays lighter in all three.
    const std::array<unsigned char, 3> paper = {240, 240, 240};
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSide * kSide * 3));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int column = x / kCellPixels;
            // Columns 0 to 4 become 0, 1, 2, 1, 0.
            const int mirrored = column < (kCells + 1) / 2 ? column : kCells - 1 - column;
            // Three bits per row, 0 to 14 in all: row 4, column 2 is bit 14, read from seed[4] as
            // bit 6.
            const int bit = (y / kCellPixels) * 3 + mirrored;
            const bool on = ((seed[static_cast<std::size_t>(3 + bit / 8)] >> (bit % 8)) & 1) != 0;
            const auto& colour = on ? ink : paper;
            const auto at = static_cast<std::size_t>((y * kSide + x) * 3);
            pixels[at] = colour[0];
            pixels[at + 1] = colour[1];
            pixels[at + 2] = colour[2];
        }
    }
    std::string png;
    stbi_write_png_to_func(&Append, &png, kSide, kSide, 3, pixels.data(), kSide * 3);
    return png;
}

}  // namespace server
