#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/ui/Button.h"
#include "game/core/Profile.h"

// A headless world with the game's content and its screens registered, the save and settings
// folders in memory and a 540x960 screen, for driving the screens as a player would.
class ScreenWorld {
public:
    explicit ScreenWorld(std::uint32_t seed = 7);
    ~ScreenWorld();
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // Uploads of the cloud progress asked for so far.
    [[nodiscard]] int uploads() const noexcept { return cloud_.uploads; }

    [[nodiscard]] engine::HeadlessApp& app() noexcept { return app_; }
    [[nodiscard]] engine::World& world() noexcept { return app_.world(); }
    [[nodiscard]] engine::ScriptedInput& input() noexcept { return app_.input(); }
    [[nodiscard]] engine::MemoryFolder& data() noexcept { return *data_; }

    // Every Gameplay scene loaded from now on plays the level template at `levelPath`
    // instead of the saved level, as a level placed in the scene does.
    void AssignLevel(const std::string& levelPath);
    // Starts the run from the Home screen with a steering key.
    void StartRun();

    // Steps `frames` frames of 1/60 s.
    void Step(int frames = 1);
    // Steps until `seconds` of game time have passed.
    void StepSeconds(float seconds);
    // Loads `scene` and steps into its first frame.
    void Load(std::string_view scene, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

    // The names of the loaded scenes, in load order.
    [[nodiscard]] std::vector<std::string> Scenes();
    [[nodiscard]] bool IsLoaded(std::string_view scene);

    // Clicks `button` with the pointer at the centre of its rectangle, press and release in
    // two frames.
    void Click(const engine::Button& button);

    // The first component of type T in any loaded scene, inactive objects included; null
    // when there is none.
    template <class T>
    [[nodiscard]] T* Find() {
        for (std::size_t i = 0; i < app_.world().sceneCount(); ++i) {
            for (engine::GameObject* root : app_.world().GetSceneAt(i)->GetRootGameObjects()) {
                if (T* found = root->GetComponentInChildren<T>(true); found != nullptr) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // The first button named `name` in any loaded scene; fails the test when there is none.
    [[nodiscard]] engine::Button& ButtonNamed(std::string_view name);

private:
    // Counts the uploads the profile asks for.
    struct CountingCloud : CloudProgress {
        int uploads = 0;
        [[nodiscard]] CloudProgressHolder Holder() const override;
        void UploadData() override { ++uploads; }
        void LoadData() override {}
    };

    CountingCloud cloud_;
    std::shared_ptr<engine::MemoryFolder> data_ = std::make_shared<engine::MemoryFolder>();
    engine::HeadlessApp app_;
};
