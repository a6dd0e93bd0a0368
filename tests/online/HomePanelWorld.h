#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ScreenWorld.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PreferencesStore.h"
#include "game/account/BackendSettings.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/UtcClock.h"

// The game's screens and the login scene in a headless world with the home panel's backend and
// clock in the test's hands: requests go to `client`, the UTC clock starts at `start` and moves
// with the frames (1/60 s each).
class HomePanelWorld {
public:
    // 2026-12-25 12:00:00 UTC.
    static constexpr std::chrono::seconds kNoon{1'798'200'000};

    HomePanelWorld(std::shared_ptr<engine::HttpClient> client, account::BackendSettings settings,
                   UtcClock::TimePoint start = UtcClock::TimePoint{kNoon});
    ~HomePanelWorld();

    // What a login leaves behind: the user id, the access code and a due welcome panel.
    void LogIn(const std::string& uid, const std::string& accessCode, bool welcome = true);
    // Loads "MainMenu" and steps into its first frame.
    void Open();

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until `done` holds, for at most `maxFrames` frames, resting a millisecond between
    // frames so that a server on another thread can answer. False when it never held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 20'000);

    // The preferences as the settings folder holds them: what was last saved, as the next start
    // of the game would read them.
    [[nodiscard]] std::unique_ptr<engine::PreferenceStore> SavedPreferences() const;

    [[nodiscard]] FirebaseRewardSystem& home() const;
    [[nodiscard]] UtcClock::TimePoint now() const;

    ScreenWorld screens;

private:
    // The folder of this world's own preference store.
    std::shared_ptr<engine::MemoryFolder> settings_ = std::make_shared<engine::MemoryFolder>();
    UtcClock::TimePoint start_;
    // Frames stepped; the clock moves one second every 60 of them.
    std::int64_t frames_ = 0;
};

// Settings of a scripted backend at an address no request leaves for.
account::BackendSettings ScriptedHomeSettings();
