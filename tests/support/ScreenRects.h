#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

// Where a screen's parts stand on the current screen, and checks that a player would find the
// arrangement tidy.
namespace screen_rects {

struct Window {
    int width;
    int height;
};

// The windows a screen is laid out in to compare its shapes: an upright phone-like window and
// the same turned on its side, at three sizes.
inline constexpr std::array<std::pair<Window, Window>, 3> kUprightAndTurned{{
    {Window{540, 960}, Window{960, 540}},
    {Window{720, 1280}, Window{1280, 720}},
    {Window{1080, 1920}, Window{1920, 1080}},
}};

struct Placed {
    std::string name;
    engine::Rect rect;
};

// What a screen or panel shows, inactive parts included: its texts, and its cards (images that
// take the pointer, a button's own face and the backdrops aside) and buttons.
struct ShownRects {
    std::vector<Placed> texts;
    std::vector<Placed> boxes;
};

// `component`'s rectangle in pixels on the current screen.
[[nodiscard]] engine::Rect RectOf(const engine::Component& component);
[[nodiscard]] ShownRects LayOut(const engine::GameObject& root);

// Every text and box inside the `window`, no text under one of `frame` (what stands over
// every panel), and no two boxes partly over each other: apart, or one inside the other.
void ExpectTidy(const ShownRects& rects, Window window, const std::vector<Placed>& frame = {});
// Every text of `turned` at least as tall as the same text of `upright`.
void ExpectAsLarge(const ShownRects& turned, const ShownRects& upright);

}  // namespace screen_rects
