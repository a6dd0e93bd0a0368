#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/headless/HeadlessApp.h"
#include "engine/platform/MemoryFolder.h"
#include "game/loop/Gameplay.h"

// One level attempt in a headless world: the game's content registered, the save and
// settings folders in memory, the level template at `levelPath` assigned to the Gameplay
// scene's controller (so it plays instead of the saved level, 1), and the scene loaded and
// through its first frame, waiting in its Init state.
class HeadlessAttempt {
public:
    // The saved level the attempt plays when no level template is assigned.
    struct SavedLevel {
        int number = 1;
    };

    explicit HeadlessAttempt(const std::string& levelPath, std::uint32_t seed = 7);
    // An attempt on the saved level `level`, as the game plays it: the authored level of that
    // number, or its stand-in when there is no such file.
    explicit HeadlessAttempt(SavedLevel level, std::uint32_t seed = 7);

    [[nodiscard]] engine::HeadlessApp& app() noexcept { return app_; }
    [[nodiscard]] engine::MemoryFolder& data() noexcept { return *data_; }
    // The live controller; fails the calling test when there is none.
    [[nodiscard]] static Gameplay& Game();
    // The attempt is won or lost.
    [[nodiscard]] static bool Ended();

    // One frame of 1/60 s.
    void Step();

private:
    // Installs the game's content and the in-memory folders.
    void Prepare(std::uint32_t seed);
    // Loads the Gameplay scene and runs its first frame.
    void Start();

    std::shared_ptr<engine::MemoryFolder> data_ = std::make_shared<engine::MemoryFolder>();
    engine::HeadlessApp app_;
};
