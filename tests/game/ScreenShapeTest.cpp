// The screens over a run in portrait and landscape windows: on screen, their text as large in a
// window turned on its side as upright, and no two controls over each other.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenRects.h"
#include "ScreenWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/core/Profile.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PreviewViewport.h"

namespace screen_shape_test {

using screen_rects::Window;

// The parts under each of `roots`, laid out on a `window` screen.
std::vector<screen_rects::ShownRects> LayOut(ScreenWorld& screens,
                                             const std::vector<engine::GameObject*>& roots,
                                             Window window) {
    engine::Screen::SetResolution(window.width, window.height);
    screens.Step();
    std::vector<screen_rects::ShownRects> shown;
    for (const engine::GameObject* root : roots) {
        shown.push_back(screen_rects::LayOut(*root));
    }
    return shown;
}

// Each of `roots` tidy upright and turned on its side, its text as large turned as upright.
void ExpectShapedAlike(ScreenWorld& screens, const std::vector<engine::GameObject*>& roots) {
    for (const auto& [upright, turned] : screen_rects::kUprightAndTurned) {
        SCOPED_TRACE(testing::Message() << upright.width << "x" << upright.height);
        const std::vector<screen_rects::ShownRects> portrait = LayOut(screens, roots, upright);
        const std::vector<screen_rects::ShownRects> landscape = LayOut(screens, roots, turned);
        for (std::size_t i = 0; i < roots.size(); ++i) {
            screen_rects::ExpectTidy(portrait[i], upright);
            screen_rects::ExpectTidy(landscape[i], turned);
            screen_rects::ExpectAsLarge(landscape[i], portrait[i]);
        }
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

struct ScreenCase {
    const char* scene;
    const char* name;
    int keys;
    float skinProgress;
    int level;
};

class ScreenShape : public testing::TestWithParam<ScreenCase> {
protected:
    ScreenShape() {
        Profile::Instance()->SetKeyAmount(GetParam().keys);
        Profile::Instance()->SetSkinProgress(GetParam().skinProgress);
        Profile::Instance()->SetLevel(GetParam().level);
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
    }

    ScreenWorld screens;
};

// The screen's canvases stand on their own, as a prompt stands over the screen below it.
TEST_P(ScreenShape, FitsAndReadsAsLargeTurnedOnItsSideAsUpright) {
    screens.Load(GetParam().scene, engine::LoadSceneMode::Additive);
    engine::World& world = screens.world();
    ExpectShapedAlike(screens, world.GetSceneAt(world.sceneCount() - 1)->GetRootGameObjects());
}

// A 3D preview's camera draws every pixel its window touches, however the window's edges fall
// between pixels: the frame around the window leaves them to it, and an open row shows the run
// behind the card.
TEST_P(ScreenShape, PreviewCamerasCoverEveryPixelOfTheirWindow) {
    screens.Load(GetParam().scene, engine::LoadSceneMode::Additive);
    for (const Window window :
         {Window{540, 960}, Window{1280, 720}, Window{1920, 1080}, Window{1000, 700}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        engine::Screen::SetResolution(window.width, window.height);
        screens.Step();
        const glm::vec2 screen{static_cast<float>(window.width), static_cast<float>(window.height)};
        for (const PreviewViewport* preview :
             screens.world().FindObjectsOfType<PreviewViewport>()) {
            const engine::Rect area = preview->area->ScreenRect(screen);
            const glm::vec4 drawn = preview->camera->pixelRect();
            // The pixels the viewport gets, its edges rounded as the renderer rounds them.
            EXPECT_LE(std::lround(drawn.x), std::floor(area.x));
            EXPECT_LE(std::lround(drawn.y), std::floor(area.y));
            EXPECT_GE(std::lround(drawn.x) + std::lround(drawn.z), std::ceil(area.x + area.width));
            EXPECT_GE(std::lround(drawn.y) + std::lround(drawn.w), std::ceil(area.y + area.height));
        }
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST(PauseShape, FitsAndReadsAsLargeTurnedOnItsSideAsUpright) {
    ScreenWorld screens;
    screens.Load("Gameplay");
    screens.Step(2);
    screens.StartRun();
    PauseMenu& menu = *screens.Find<PauseMenu>();
    menu.Pause();
    ExpectShapedAlike(screens, {menu.gameObject()});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShape,
                         testing::Values(ScreenCase{"ChestRoom", "ChestRoom", 3, 0.0f, 1},
                                         ScreenCase{"RewardSkin", "RewardSkin", 0, 1.0f, 1},
                                         // The first level offers points for an ad, and the
                                         // replay button stands aside for it.
                                         ScreenCase{"Result", "ResultWithPoints", 0, 0.4f, 1},
                                         ScreenCase{"Result", "Result", 0, 0.4f, 2}),
                         [](const testing::TestParamInfo<ScreenCase>& shown) {
                             return std::string(shown.param.name);
                         });

}  // namespace screen_shape_test
