// The screens over a run in portrait and landscape windows: on screen, their text as large in a
// window turned on its side as upright, and no two controls over each other.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ScreenRects.h"
#include "ScreenWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/core/Profile.h"

namespace screen_shape_test {

using screen_rects::Window;

struct ScreenCase {
    const char* scene;
    int keys;
    float skinProgress;
};

class ScreenShape : public testing::TestWithParam<ScreenCase> {
protected:
    ScreenShape() {
        Profile::Instance()->SetKeyAmount(GetParam().keys);
        Profile::Instance()->SetSkinProgress(GetParam().skinProgress);
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
        screens.Load(GetParam().scene, engine::LoadSceneMode::Additive);
    }
    ~ScreenShape() override {
        engine::Screen::SetResolution(engine::Screen::kDefaultWidth,
                                      engine::Screen::kDefaultHeight);
    }
    ScreenShape(const ScreenShape&) = delete;
    ScreenShape& operator=(const ScreenShape&) = delete;

    // The screen's parts (the last scene loaded, over the run) laid out on a `window` screen.
    screen_rects::ShownRects LayOut(Window window) {
        engine::Screen::SetResolution(window.width, window.height);
        screens.Step();
        engine::World& world = screens.world();
        screen_rects::ShownRects shown;
        for (const engine::GameObject* root :
             world.GetSceneAt(world.sceneCount() - 1)->GetRootGameObjects()) {
            screen_rects::ShownRects part = screen_rects::LayOut(*root);
            shown.texts.insert(shown.texts.end(), part.texts.begin(), part.texts.end());
            shown.boxes.insert(shown.boxes.end(), part.boxes.begin(), part.boxes.end());
        }
        return shown;
    }

    ScreenWorld screens;
};

TEST_P(ScreenShape, FitsAndReadsAsLargeTurnedOnItsSideAsUpright) {
    for (const auto& [upright, turned] : {std::pair{Window{540, 960}, Window{960, 540}},
                                          std::pair{Window{720, 1280}, Window{1280, 720}},
                                          std::pair{Window{1080, 1920}, Window{1920, 1080}}}) {
        SCOPED_TRACE(testing::Message() << upright.width << "x" << upright.height);
        const screen_rects::ShownRects portrait = LayOut(upright);
        screen_rects::ExpectTidy(portrait, upright);
        const screen_rects::ShownRects landscape = LayOut(turned);
        screen_rects::ExpectTidy(landscape, turned);
        screen_rects::ExpectAsLarge(landscape, portrait);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShape,
                         testing::Values(ScreenCase{"ChestRoom", 3, 0.0f},
                                         ScreenCase{"RewardSkin", 0, 1.0f}),
                         [](const testing::TestParamInfo<ScreenCase>& shown) {
                             return std::string(shown.param.scene);
                         });

}  // namespace screen_shape_test
