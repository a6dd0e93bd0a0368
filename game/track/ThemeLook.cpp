/*
 * Keeps one constant row of colours per theme and returns a reference into that table, so a look
 * is neither built nor copied on lookup and the reference stays valid for the whole run.
 */
#include "game/track/ThemeLook.h"

#include <array>
#include <cstddef>

namespace {

constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.97f, 1.0f};

// Rows are found by the theme's numeric value and filled by position, in the order of ThemeLook's
// fields: the fifth colour is the road's top, the eighth the kerb. Swapping two rows or two
// colours still compiles and merely shows the wrong paint.
constexpr std::array<ThemeLook, kEnvironmentThemeCount> kLooks{{
    // BlueCity: a clear morning over glass towers.
    {{0.36f, 0.64f, 0.98f, 1.0f},
     {0.78f, 0.88f, 1.0f, 1.0f},
     {0.32f, 0.42f, 0.58f, 1.0f},
     {0.5f, 0.53f, 0.6f, 1.0f},
     {0.6f, 0.63f, 0.72f, 1.0f},
     {0.68f, 0.71f, 0.8f, 1.0f},
     {0.22f, 0.34f, 0.66f, 1.0f},
     {0.92f, 0.2f, 0.22f, 1.0f},
     kWhite},
    // PurpleCity: dusk over a neon town.
    {{0.48f, 0.34f, 0.82f, 1.0f},
     {0.92f, 0.74f, 0.96f, 1.0f},
     {0.32f, 0.22f, 0.46f, 1.0f},
     {0.52f, 0.48f, 0.6f, 1.0f},
     {0.64f, 0.58f, 0.74f, 1.0f},
     {0.72f, 0.66f, 0.82f, 1.0f},
     {0.4f, 0.22f, 0.6f, 1.0f},
     {1.0f, 0.3f, 0.7f, 1.0f},
     kWhite},
    // Abstract: a warm desert of big round shapes.
    {{0.98f, 0.62f, 0.42f, 1.0f},
     {1.0f, 0.88f, 0.74f, 1.0f},
     {0.92f, 0.66f, 0.44f, 1.0f},
     {0.56f, 0.5f, 0.48f, 1.0f},
     {0.66f, 0.6f, 0.62f, 1.0f},
     {0.74f, 0.68f, 0.7f, 1.0f},
     {0.72f, 0.36f, 0.3f, 1.0f},
     {0.98f, 0.8f, 0.2f, 1.0f},
     {0.45f, 0.3f, 0.75f, 1.0f}},
    // ConeAbstract: a mint valley of pine cones.
    {{0.34f, 0.78f, 0.8f, 1.0f},
     {0.84f, 0.98f, 0.94f, 1.0f},
     {0.4f, 0.72f, 0.46f, 1.0f},
     {0.5f, 0.55f, 0.52f, 1.0f},
     {0.6f, 0.64f, 0.7f, 1.0f},
     {0.68f, 0.72f, 0.78f, 1.0f},
     {0.26f, 0.5f, 0.44f, 1.0f},
     {0.98f, 0.52f, 0.2f, 1.0f},
     kWhite},
    // Water: a road over the sea.
    {{0.4f, 0.7f, 0.98f, 1.0f},
     {0.82f, 0.94f, 1.0f, 1.0f},
     {0.16f, 0.5f, 0.8f, 1.0f},
     {0.5f, 0.55f, 0.6f, 1.0f},
     {0.62f, 0.64f, 0.7f, 1.0f},
     {0.7f, 0.72f, 0.78f, 1.0f},
     {0.9f, 0.86f, 0.72f, 1.0f},
     {0.92f, 0.2f, 0.22f, 1.0f},
     kWhite},
}};

}  // namespace

const ThemeLook& LookOf(EnvironmentTheme theme) {
    // A negative value would turn into a huge index here, so the single comparison below covers
    // both ends of the table. An index equal to kLooks.size() already falls back to row 0.
    const auto index = static_cast<std::size_t>(theme);
    return index < kLooks.size() ? kLooks[index] : kLooks[0];
}
