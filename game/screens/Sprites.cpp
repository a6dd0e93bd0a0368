/*
 * Paints the icons in code by stacking filled shapes, each later fill covering the earlier ones,
 * so the order of the calls is the order of depth. Coordinates are fractions of the icon, with y
 * growing downward, unlike the canvas units of the widgets. Each paint function finishes one
 * sprite, and Get paints the whole set on its first call, then hands out shared pointers by enum
 * value.
 */
#include "game/screens/Sprites.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "game/screens/IconPainter.h"
#include "game/screens/Palette.h"

namespace sprites {

namespace {

// Shapes are given in fractions, so their coordinates do not depend on this size.
constexpr int kSize = 128;
using P = IconPainter;

glm::vec4 Shade(const glm::vec4& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

std::shared_ptr<const engine::Sprite> PaintGem() {
    IconPainter paint(kSize);
    const glm::vec4 gem = palette::kGem;
    const glm::vec4 deep = palette::kGemDeep;
    // Outline, then the crown's three facets and the pavilion's three, then a glint.
    paint.Fill(
        P::Polygon(
            {{0.10f, 0.36f}, {0.30f, 0.10f}, {0.70f, 0.10f}, {0.90f, 0.36f}, {0.50f, 0.94f}}),
        Shade(deep, 0.55f));
    // The facets start at 0.16 where the outline starts at 0.10, which leaves the dark border
    // visible. Neighbouring facets share corners such as {0.40, 0.36}, so moving one means moving
    // it in each facet that uses it, or a gap opens.
    paint.Fill(P::Polygon({{0.16f, 0.36f}, {0.33f, 0.15f}, {0.40f, 0.36f}}), Shade(gem, 1.05f));
    paint.Fill(P::Polygon({{0.33f, 0.15f}, {0.67f, 0.15f}, {0.60f, 0.36f}, {0.40f, 0.36f}}),
               {0.80f, 1.0f, 1.0f, 1.0f});
    paint.Fill(P::Polygon({{0.67f, 0.15f}, {0.84f, 0.36f}, {0.60f, 0.36f}}), gem);
    paint.Fill(P::Polygon({{0.16f, 0.36f}, {0.40f, 0.36f}, {0.50f, 0.86f}}), gem);
    paint.Fill(P::Polygon({{0.40f, 0.36f}, {0.60f, 0.36f}, {0.50f, 0.86f}}), Shade(gem, 0.85f));
    paint.Fill(P::Polygon({{0.60f, 0.36f}, {0.84f, 0.36f}, {0.50f, 0.86f}}), deep);
    paint.Fill(P::Polygon({{0.38f, 0.19f}, {0.48f, 0.19f}, {0.42f, 0.31f}}),
               {1.0f, 1.0f, 1.0f, 0.9f});
    return paint.Finish("gem");
}

std::shared_ptr<const engine::Sprite> PaintKey() {
    IconPainter paint(kSize);
    // Draws the whole key silhouette in one colour, shifted by `offset`, so that the shadow and
    // the face have the same form.
    const auto key = [&](glm::vec2 offset, const glm::vec4& color) {
        const auto at = [offset](glm::vec2 p) { return p + offset; };
        paint.Fill(
            P::Cut(P::Circle(at({0.30f, 0.45f}), 0.21f), P::Circle(at({0.30f, 0.45f}), 0.09f)),
            color);
        // The shaft begins at 0.46, inside the ring's right edge at 0.51, so the two join without
        // a seam.
        paint.Fill(P::Box(at({0.46f, 0.40f}), at({0.92f, 0.51f})), color);
        paint.Fill(P::Box(at({0.70f, 0.51f}), at({0.78f, 0.66f})), color);
        paint.Fill(P::Box(at({0.83f, 0.51f}), at({0.92f, 0.70f})), color);
    };
    // The dark copy goes first and 0.05 lower; the gold one then covers all but its lower edges,
    // which gives the key thickness.
    key({0.0f, 0.05f}, palette::kGoldDeep);
    key({0.0f, 0.0f}, palette::kGold);
    paint.Fill(P::Circle({0.24f, 0.36f}, 0.04f), {1.0f, 1.0f, 1.0f, 0.8f});
    return paint.Finish("key");
}

std::shared_ptr<const engine::Sprite> PaintHeart() {
    IconPainter paint(kSize);
    // Two circles form the lobes and a triangle the point. They are joined into one shape so that
    // the heart is a single fill.
    const P::Shape heart =
        P::Join(P::Join(P::Circle({0.31f, 0.36f}, 0.22f), P::Circle({0.69f, 0.36f}, 0.22f)),
                P::Polygon({{0.11f, 0.44f}, {0.89f, 0.44f}, {0.50f, 0.90f}}));
    paint.Fill(heart, {1.0f, 1.0f, 1.0f, 1.0f});
    paint.Fill(P::Circle({0.30f, 0.30f}, 0.07f), {1.0f, 1.0f, 1.0f, 0.6f});
    return paint.Finish("heart");
}

// Shared by both chests so that the body stays in place when one icon replaces the other. The
// closed chest paints its lid over this; the open one paints it last, over the inside.
void PaintChestBody(IconPainter& paint) {
    const glm::vec4 wood = palette::kWood;
    const glm::vec4 gold = palette::kGold;
    paint.Fill(P::Box({0.06f, 0.44f}, {0.94f, 0.92f}), palette::kWoodDeep);
    paint.Fill(P::Box({0.10f, 0.48f}, {0.90f, 0.88f}), wood);
    paint.Fill(P::Box({0.10f, 0.48f}, {0.90f, 0.54f}), Shade(wood, 1.2f));
    paint.Fill(P::Box({0.20f, 0.48f}, {0.28f, 0.88f}), gold);
    paint.Fill(P::Box({0.72f, 0.48f}, {0.80f, 0.88f}), gold);
}

std::shared_ptr<const engine::Sprite> PaintChest() {
    IconPainter paint(kSize);
    const glm::vec4 wood = palette::kWood;
    const glm::vec4 gold = palette::kGold;
    PaintChestBody(paint);
    // The domed lid, its bands and the lock.
    paint.Fill(
        P::Join(P::Box({0.06f, 0.30f}, {0.94f, 0.48f}),
                P::Polygon({{0.06f, 0.30f}, {0.20f, 0.14f}, {0.80f, 0.14f}, {0.94f, 0.30f}})),
        palette::kWoodDeep);
    paint.Fill(
        P::Join(P::Box({0.10f, 0.30f}, {0.90f, 0.45f}),
                P::Polygon({{0.10f, 0.30f}, {0.22f, 0.18f}, {0.78f, 0.18f}, {0.90f, 0.30f}})),
        Shade(wood, 1.1f));
    // The lid's bands use the same x ranges as those of the body, 0.20 to 0.28 and 0.72 to 0.80,
    // so they read as continuous straps.
    paint.Fill(P::Box({0.20f, 0.17f}, {0.28f, 0.45f}), gold);
    paint.Fill(P::Box({0.72f, 0.17f}, {0.80f, 0.45f}), gold);
    // The lock spans 0.38 to 0.60 and so crosses the lid's lower edge at 0.48, which is why it
    // comes after both lid and body.
    paint.Fill(P::Box({0.40f, 0.38f}, {0.60f, 0.60f}), palette::kGoldDeep);
    paint.Fill(P::Box({0.42f, 0.40f}, {0.58f, 0.58f}), gold);
    paint.Fill(P::Join(P::Circle({0.50f, 0.47f}, 0.035f), P::Box({0.485f, 0.47f}, {0.515f, 0.54f})),
               {0.25f, 0.15f, 0.08f, 1.0f});
    return paint.Finish("chest");
}

std::shared_ptr<const engine::Sprite> PaintChestOpen() {
    IconPainter paint(kSize);
    // The lid thrown back, the dark inside glowing gold, then the front.
    paint.Fill(P::Box({0.08f, 0.08f}, {0.92f, 0.30f}), palette::kWoodDeep);
    paint.Fill(P::Box({0.12f, 0.11f}, {0.88f, 0.27f}), Shade(palette::kWood, 0.85f));
    paint.Fill(P::Box({0.10f, 0.30f}, {0.90f, 0.50f}), {0.20f, 0.11f, 0.06f, 1.0f});
    // The glow reaches from 0.16 to 0.76, but the body painted next hides it from 0.44 down, so it
    // seems to rise out of the chest.
    paint.Fill(P::Circle({0.50f, 0.46f}, 0.30f), {1.0f, 0.85f, 0.3f, 0.45f});
    PaintChestBody(paint);
    return paint.Finish("chest open");
}

std::shared_ptr<const engine::Sprite> PaintBurst() {
    IconPainter paint(kSize);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        // Twelve rays stand 30 degrees apart. Each is 0.24 radians wide, about 14 degrees, which
        // leaves gaps of about 16 degrees between them.
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kRays;
        const float spread = 0.12f;
        const glm::vec2 centre{0.5f, 0.5f};
        const glm::vec2 left =
            centre + 0.5f * glm::vec2(std::cos(a - spread), std::sin(a - spread));
        const glm::vec2 right =
            centre + 0.5f * glm::vec2(std::cos(a + spread), std::sin(a + spread));
        paint.Fill(P::Polygon({centre, left, right}), {1.0f, 1.0f, 1.0f, 0.55f});
    }
    // Covers the middle, where the rays' points meet.
    paint.Fill(P::Circle({0.5f, 0.5f}, 0.30f), {1.0f, 1.0f, 1.0f, 0.7f});
    return paint.Finish("burst");
}

std::shared_ptr<const engine::Sprite> PaintDisc() {
    IconPainter paint(kSize);
    // A radius of 0.49 rather than 0.5 keeps the edge just inside the icon.
    paint.Fill(P::Circle({0.5f, 0.5f}, 0.49f), {1.0f, 1.0f, 1.0f, 1.0f});
    return paint.Finish("disc");
}

// A baby's head and body, the sign of a skin prize.
std::shared_ptr<const engine::Sprite> PaintSkin() {
    IconPainter paint(kSize);
    const glm::vec4 skin{1.0f, 0.82f, 0.68f, 1.0f};
    paint.Fill(P::Circle({0.50f, 0.72f}, 0.26f), palette::kPink);
    // The head ends at 0.56 and the body starts at 0.46, so painting the head second lets it
    // overlap the body.
    paint.Fill(P::Circle({0.50f, 0.34f}, 0.22f), skin);
    paint.Fill(P::Circle({0.42f, 0.34f}, 0.035f), {0.1f, 0.1f, 0.1f, 1.0f});
    paint.Fill(P::Circle({0.58f, 0.34f}, 0.035f), {0.1f, 0.1f, 0.1f, 1.0f});
    paint.Fill(P::Polygon({{0.44f, 0.14f}, {0.56f, 0.14f}, {0.50f, 0.04f}}), palette::kGold);
    return paint.Finish("skin");
}

}  // namespace

std::shared_ptr<const engine::Sprite> Get(Icon icon) {
    // Painted on first use and kept: sprites are immutable and shared.
    static const std::array<std::shared_ptr<const engine::Sprite>, 8> painted = {
        PaintGem(),       PaintKey(),   PaintHeart(), PaintChest(),
        PaintChestOpen(), PaintBurst(), PaintDisc(),  PaintSkin(),
    };
    // The enum value is the index, so the array must list the icons in the enum's order, Gem at 0
    // to Skin at 7. A new icon needs its entry at the matching place and a larger array; the
    // subscript is not range-checked.
    return painted[static_cast<std::size_t>(icon)];
}

}  // namespace sprites
