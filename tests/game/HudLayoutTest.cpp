// The run's overlay in portrait and landscape windows: on screen, as large in a window turned
// on its side as in the same window held upright, and no deeper into the screen.

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/loop/Gameplay.h"

namespace {

struct Window {
    int width;
    int height;
};

struct HudRects {
    engine::Rect level;
    engine::Rect bar;
    engine::Rect keys;
};

// The level number, the progress bar and the key panel as laid out on a `window` screen.
HudRects LayOut(HeadlessAttempt& attempt, Window window) {
    engine::Screen::SetResolution(window.width, window.height);
    attempt.Step();
    const Gameplay& game = HeadlessAttempt::Game();
    const glm::vec2 screen = engine::Screen::size();
    const auto rectOf = [&](const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect(screen);
    };
    return {rectOf(*game.levelProgressText->gameObject()),
            rectOf(*game.progressArrow->transform()->parent()->gameObject()),
            rectOf(*game.keyGroup->gameObject())};
}

void ExpectOnScreen(const engine::Rect& rect, Window window, const char* what) {
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(window.width),
                              static_cast<float>(window.height)};
    EXPECT_TRUE(screen.Contains(rect.min()) && screen.Contains(rect.max() - glm::vec2(0.5f)))
        << what << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

}  // namespace

TEST(HudLayoutTest, EveryPartIsOnScreenAndALandscapeWindowShowsItAsLargeAsUpright) {
    HeadlessAttempt attempt{"Levels/Test/Straight"};
    for (const auto& [upright, turned] : {std::pair{Window{540, 960}, Window{960, 540}},
                                          std::pair{Window{720, 1280}, Window{1280, 720}},
                                          std::pair{Window{1080, 1920}, Window{1920, 1080}}}) {
        SCOPED_TRACE(testing::Message() << upright.width << "x" << upright.height);
        const HudRects portrait = LayOut(attempt, upright);
        const HudRects landscape = LayOut(attempt, turned);
        for (const auto& [rects, window] :
             {std::pair{portrait, upright}, std::pair{landscape, turned}}) {
            ExpectOnScreen(rects.level, window, "level number");
            ExpectOnScreen(rects.bar, window, "progress bar");
            ExpectOnScreen(rects.keys, window, "key panel");
        }
        EXPECT_FLOAT_EQ(landscape.level.height, portrait.level.height);
        EXPECT_FLOAT_EQ(landscape.bar.width, portrait.bar.width);
        EXPECT_FLOAT_EQ(landscape.keys.width, portrait.keys.width);
        // The strip along the top takes no more of the height than upright, so the screens
        // whose panels fill the height stay clear of it, and the number sits beside the bar.
        const auto depthShare = [](const HudRects& rects, Window window) {
            const float bottom = std::min(rects.level.y, rects.bar.y);
            return 1.0f - bottom / static_cast<float>(window.height);
        };
        EXPECT_LE(depthShare(landscape, turned), depthShare(portrait, upright));
        EXPECT_LT(landscape.level.center().x, landscape.bar.x);
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}
