/*
 * Checks that pictures in memory or in files decode to RGBA pixels and that bad input is refused
 * with a message. The pictures are made on the spot by the stb encoder, whose output Append
 * gathers into a byte vector, so no stored image files are needed. PngClaiming then alters the
 * header of a real PNG to announce a size its data does not have.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "TempFolder.h"
#include "engine/ui/Sprite.h"

namespace engine::sprite_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The encoder may deliver its output in several pieces, so each is added at the end and nothing is
// replaced; `context` is the Bytes pointer handed to the stb writer.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// A picture whose top-left pixel is red and whose others are blue, half transparent.
Bytes Pixels(int width, int height) {
    Bytes rgba(static_cast<std::size_t>(width * height) * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const bool first = i == 0;
        // Green is not set and keeps the 0 of the initial fill.
        rgba[i] = first ? 255 : 0;
        rgba[i + 2] = first ? 0 : 255;
        rgba[i + 3] = first ? 255 : 128;
    }
    return rgba;
}

Bytes Png(int width, int height) {
    Bytes encoded;
    const Bytes rgba = Pixels(width, height);
    stbi_write_png_to_func(Append, &encoded, width, height, 4, rgba.data(), width * 4);
    return encoded;
}

// A small PNG whose header claims another size: the limits are checked on the header alone.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes encoded = Png(1, 1);
    // The header chunk's width and height follow the signature and the chunk's length and
    // type, big-endian.
    for (int i = 0; i < 4; ++i) {
        // The signature takes 8 bytes and the chunk's length and type 4 each, so the width is at
        // offset 16 and the height at 20. For 2048 the shifts give the bytes 0, 0, 8, 0.
        encoded[static_cast<std::size_t>(16 + i)] = std::uint8_t(width >> (24 - 8 * i));
        encoded[static_cast<std::size_t>(20 + i)] = std::uint8_t(height >> (24 - 8 * i));
    }
    return encoded;
}

Bytes Jpeg(int width, int height) {
    Bytes encoded;
    Bytes rgb;
    for (int i = 0; i < width * height; ++i) {
        rgb.insert(rgb.end(), {0, 200, 0});
    }
    stbi_write_jpg_to_func(Append, &encoded, width, height, 3, rgb.data(), 95);
    return encoded;
}

TEST(SpriteTest, DecodesPngAndJpegFromMemoryAndFiles) {
    std::string error;
    const auto png = Sprite::Decode(Png(3, 2), "quad.png", error);
    ASSERT_NE(png, nullptr) << error;
    EXPECT_EQ(png->width(), 3);
    EXPECT_EQ(png->height(), 2);
    EXPECT_EQ(png->pixels().size(), 3u * 2 * 4);
    EXPECT_EQ(Bytes(png->pixels().begin(), png->pixels().begin() + 8),
              (Bytes{255, 0, 0, 255, 0, 0, 255, 128}))
        << "the top row comes first, alpha kept";

    const auto jpeg = Sprite::Decode(Jpeg(8, 8), "green.jpg", error);
    ASSERT_NE(jpeg, nullptr) << error;
    EXPECT_EQ(jpeg->pixels()[3], 255) << "opaque once given an alpha channel";
    // JPEG is lossy, so the green of 200 comes back only approximately.
    EXPECT_NEAR(jpeg->pixels()[1], 200, 6);

    const TempFolder folder;
    const std::string path = (folder.path() / "quad.png").string();
    const Bytes file = Png(5, 4);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const auto loaded = Sprite::Load(path, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->name(), path);
    EXPECT_EQ(loaded->width(), 5);
}

TEST(SpriteTest, RefusesWhatIsNotAPictureOrIsTooLarge) {
    const TempFolder folder;
    Bytes damaged = Png(4, 4);
    damaged.resize(damaged.size() / 2);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // 2048 by 2049 is 4,196,352 pixels, refused for the product and not for one side. In the last
    // case the product is 2^60, which 32 bits could not hold.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"cut short", damaged},
        {"wider than the limit", PngClaiming(Sprite::kMaxSide + 1, 1)},
        {"more pixels than the limit", PngClaiming(2048, 2049)},
        {"huge", PngClaiming(1u << 30, 1u << 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(Sprite::Decode(c.bytes, "picture", error), nullptr);
        // The message must contain the name given to Decode.
        EXPECT_NE(error.find("picture"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(Sprite::Load((folder.path() / "missing.png").string(), error), nullptr);
    // Two by two pixels of four bytes need 16 bytes, so 15 is one short.
    EXPECT_EQ(Sprite::FromPixels(2, 2, Bytes(15)), nullptr) << "pixel count must match";
    EXPECT_EQ(Sprite::FromPixels(0, 2, {}), nullptr);
}

}  // namespace
}  // namespace engine::sprite_test
