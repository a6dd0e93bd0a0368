/*
 * Tests the debug overlay in a real Gameplay scene: its smoothed frame-time readout, its layout,
 * and the two buttons that change the saved level and reload the scene. The fixture registers a
 * small scene template, loads it and keeps the profile in a memory folder that the tests can read
 * back. Drawing the overlay with a pointer is what presses a button; the level changes at once,
 * while the reload and the save show after the next world step. A reload replaces the scene's
 * objects, so the tests look them up anew instead of holding on to them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/debug/DebugGui.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/resources/Resources.h"
#include "game/core/GameDebug.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"

namespace game_debug_test {

using engine::DebugDrawKind;

// Stands for the level content of the Gameplay scene; a reload replaces it.
class LevelContent : public engine::Behaviour {};

// Button centres on the default 540 x 960 screen, in engine screen pixels (y up).
constexpr glm::vec2 kNextCentre{540.0f - 75.0f, 35.0f};
// The buttons are 150 by 70 and sit on the bottom edge, so their centres are 75 from the side and
// 35 up.
constexpr glm::vec2 kPrevCentre{75.0f, 35.0f};

// The Gameplay scene with the overlay in it, and a profile in a memory data folder.
class GameDebugTest : public ::testing::Test {
protected:
    // The order matters: the template, build list, populator and data folder have to be in place
    // before the scene loads, and the profile is fetched last, once it has a folder to work with.
    GameDebugTest() {
        // Builds new content on each call, so a reload gets a fresh level object and not the old
        // one.
        engine::Resources::Register("Scenes/Gameplay", [] {
            std::unique_ptr<engine::GameObject> content =
                engine::GameObject::CreateDetached("Gameplay");
            engine::GameObject::Create("Level", content->transform())->AddComponent<LevelContent>();
            engine::GameObject::Create("Debug", content->transform())->AddComponent<GameDebug>();
            return content;
        });
        // The game's build list: the reload goes by the Gameplay scene's position in it.
        world.SetBuildList(BuildList());
        world.SetScenePopulator(engine::PopulateSceneFromTemplate);
        engine::PersistentFolders::Install(world, data, std::make_shared<engine::MemoryFolder>());
        world.LoadScene("Gameplay");
        // Also gives the overlay its first frame, which the frame-time test counts in its expected
        // values.
        world.Step();
        profile = Profile::Instance();
    }

    // Searches on each call, because a pointer kept across a reload would refer to a destroyed
    // overlay.
    [[nodiscard]] GameDebug* Overlay() const { return world.FindObjectOfType<GameDebug>(); }
    [[nodiscard]] LevelContent* Level() const { return world.FindObjectOfType<LevelContent>(); }

    engine::World world;
    // Shared with the world, so the test can read what the profile wrote.
    std::shared_ptr<engine::MemoryFolder> data = std::make_shared<engine::MemoryFolder>();
    Profile* profile = nullptr;
};

TEST(GameDebugFormat, ReadoutShowsMillisecondsAndRoundedFps) {
    struct Case {
        float frameTime;
        const char* text;
    };
    // The time has one decimal and the rate is rounded: 1 / 0.03 = 33.3 reads as 33. A frame time
    // of zero has to read as 0 fps instead of dividing by zero.
    const std::vector<Case> cases = {
        {1.0f / 60.0f, "16.7 ms (60 fps)"}, {0.02f, "20.0 ms (50 fps)"},
        {0.03f, "30.0 ms (33 fps)"},        {0.25f, "250.0 ms (4 fps)"},
        {0.0f, "0.0 ms (0 fps)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(GameDebug::FormatFrameTime(test.frameTime), test.text);
    }
}

TEST_F(GameDebugTest, FrameTimeMovesATenthOfTheWayEachFrame) {
    // The first frame after construction already ran once.
    constexpr float dt = 1.0f / 60.0f;
    // The value starts at 0 and covers a tenth of the remaining gap per frame: first 0.1 dt, then
    // 0.1 + 0.1 * 0.9 = 0.19 dt.
    EXPECT_NEAR(Overlay()->deltaTime, 0.1f * dt, 1e-7f);
    world.Step(dt);
    EXPECT_NEAR(Overlay()->deltaTime, 0.19f * dt, 1e-7f);
    // Scaled time does not matter: the readout is of real frame time.
    world.clock().timeScale = 0.0f;
    // After 200 more frames the gap has shrunk by 0.9 to the power of 200, far below the
    // tolerance, so the readout has settled on dt.
    for (int i = 0; i < 200; ++i) {
        world.Step(dt);
    }
    EXPECT_NEAR(Overlay()->deltaTime, dt, 1e-6f);

    const auto& list = engine::DebugGui::Draw(world, {});
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].text, "16.7 ms (60 fps)");
}

TEST_F(GameDebugTest, OverlayLaysOutTheReadoutAndTheTwoButtons) {
    const auto& list = engine::DebugGui::Draw(world, {});
    // Stops the test here if the count differs, since the fixed indexes below rely on the order
    // label, Next, Prev.
    ASSERT_EQ(list.size(), 3u);

    const engine::DebugDrawCommand& label = list[0];
    EXPECT_EQ(label.kind, DebugDrawKind::Label);
    EXPECT_FLOAT_EQ(label.rect.x, 0.0f);
    EXPECT_FLOAT_EQ(label.rect.y, 0.0f);
    EXPECT_FLOAT_EQ(label.rect.width, 540.0f);
    // 960 / 50 in whole pixels.
    EXPECT_FLOAT_EQ(label.rect.height, 19.0f);
    EXPECT_EQ(label.style.fontSize, 19);
    EXPECT_EQ(label.style.textColor, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));

    struct Expected {
        const char* text;
        float x;
    };
    // Draw rectangles count y downwards, unlike the pointer: x is 540 - 150 = 390 for Next, and y
    // is 960 - 70 = 890 for both.
    const Expected buttons[] = {{"Next", 390.0f}, {"Prev", 0.0f}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(buttons[i].text);
        const engine::DebugDrawCommand& button = list[i + 1];
        EXPECT_EQ(button.kind, DebugDrawKind::Button);
        EXPECT_EQ(button.text, buttons[i].text);
        EXPECT_FLOAT_EQ(button.rect.x, buttons[i].x);
        EXPECT_FLOAT_EQ(button.rect.y, 890.0f);
        EXPECT_FLOAT_EQ(button.rect.width, 150.0f);
        EXPECT_FLOAT_EQ(button.rect.height, 70.0f);
        EXPECT_EQ(button.style.fontSize, 50);
    }
}

TEST_F(GameDebugTest, ButtonsChangeTheSavedLevelAndReloadGameplay) {
    struct Case {
        const char* what;
        int level;
        engine::DebugPointer pointer;
        int expectedLevel;
        bool reloaded;
    };
    // On level 1 Prev keeps the level but still saves and reloads. The last case presses at y =
    // 925, which lies inside the button's 890 to 960 only if the pointer's y is not flipped.
    const std::vector<Case> cases = {
        {"Next goes one level up", 3, {kNextCentre, true}, 4, true},
        {"Prev goes one level down", 3, {kPrevCentre, true}, 2, true},
        {"Prev on level 1 reloads level 1", 1, {kPrevCentre, true}, 1, true},
        {"a pointer over Next without a press does nothing", 3, {kNextCentre, false}, 3, false},
        {"a press between the buttons does nothing", 3, {{270.0f, 35.0f}, true}, 3, false},
        {"a press at the top of the screen (unflipped Next) does nothing",
         3,
         {{465.0f, 925.0f}, true},
         3,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        profile->data.level = test.level;
        // Lets work left from the previous case finish, so a save flag seen later can only come
        // from this case's press.
        world.Step();
        ASSERT_FALSE(profile->needSave);
        // A Ref turns empty when its object is destroyed. Comparing raw pointers would not do, as
        // a new object may get the old address.
        const engine::Ref<LevelContent> before(Level());

        engine::DebugGui::Draw(world, test.pointer);
        EXPECT_EQ(profile->Level(), test.expectedLevel);
        EXPECT_EQ(profile->needSave, test.reloaded);
        // Carries out the reload and writes the profile, so the old level and the saved text can
        // be checked only after it.
        world.Step();

        EXPECT_EQ(!before, test.reloaded);
        ASSERT_NE(Level(), nullptr);
        if (test.reloaded) {
            // A missing file becomes an empty text, which fails the search below instead of
            // reading an empty optional.
            const std::string saved = data->Text(Profile::SAVE_NAME).value_or("");
            EXPECT_NE(saved.find("\"level\":" + std::to_string(test.expectedLevel)),
                      std::string::npos)
                << saved;
        }
    }
}

}  // namespace game_debug_test
