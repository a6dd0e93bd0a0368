/*
 * Paints a round portrait placeholder from three soft-edged discs: the ground, the head and the
 * shoulders. BuiltInPicture does the painting on the first request for the known name and hands
 * out the same sprite afterwards.
 */
#include "game/online/DefaultPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Side in pixels. The figure's offsets and radii below are pixels too and do not scale with it.
constexpr int kSide = 128;

// Coverage of a disc at (cx, cy) of radius r for the pixel centre (x, y), softened over one pixel.
float Disc(float x, float y, float cx, float cy, float r) {
    // For r = 63, a distance of 62.5 gives 1, 63 gives 0.5 and 63.5 gives 0.
    const float distance = std::hypot(x - cx, y - cy);
    return std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<const engine::Sprite> PaintDefaultLogo() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    const float c = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float ground = Disc(px, py, c, c, c - 1.0f);
            // Head and shoulders, cut off by the round frame.
            const float head = Disc(px, py, c, c - 14.0f, 22.0f);
            // The shoulders reach down to 64 + 58 + 44 = 166, past the 128 rows, so they need the
            // trim by ground. The head stays within 36 pixels of the centre and needs none.
            const float body = Disc(px, py, c, c + 58.0f, 44.0f) * ground;
            const float figure = std::max(head, body);
            const auto mix = [&](float back, float front) {
                // At half coverage red is 70 + 162 * 0.5 = 151.
                return static_cast<std::uint8_t>(std::lround(back + (front - back) * figure));
            };
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>(y * kSide + x) * 4];
            pixel[0] = mix(70.0f, 232.0f);
            pixel[1] = mix(110.0f, 238.0f);
            pixel[2] = mix(200.0f, 250.0f);
            pixel[3] = static_cast<std::uint8_t>(std::lround(255.0f * ground));
        }
    }
    return engine::Sprite::FromPixels(kSide, kSide, std::move(rgba), "default logo");
}

}  // namespace

std::shared_ptr<const engine::Sprite> BuiltInPicture(std::string_view name) {
    if (name != "default logo") {
        return nullptr;
    }
    static const std::shared_ptr<const engine::Sprite> logo = PaintDefaultLogo();
    return logo;
}
