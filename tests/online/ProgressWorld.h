#pragma once

#include <memory>
#include <string>

#include "ScreenWorld.h"
#include "engine/net/HttpClient.h"
#include "game/account/BackendSettings.h"
#include "game/online/GameProgress.h"
#include "game/online/ProgressHomePanel.h"

// The home panel as the cloud progress sees it, with a fixed identity.
struct TestHomePanel final : ProgressHomePanel {
    PlayerIdentity identity{"runner@example.com", "uid-1", "CODE-1"};
    std::string points;
    bool playEnabled = false;

    [[nodiscard]] PlayerIdentity Identity() const override { return identity; }
    void ShowInGamePoints(const std::string& shown) override { points = shown; }
    void EnablePlay() override { playEnabled = true; }
};

// Settings for a backend at an address no request leaves for.
account::BackendSettings TestSettings();

// A headless world with the screens, its data in memory, the backend behind `client` and a
// test home panel; the cloud progress starts when a test says so, so that it can prepare
// the save file first.
class ProgressWorld {
public:
    explicit ProgressWorld(std::shared_ptr<engine::HttpClient> client,
                           account::BackendSettings settings = TestSettings());
    ~ProgressWorld();
    ProgressWorld(const ProgressWorld&) = delete;
    ProgressWorld& operator=(const ProgressWorld&) = delete;

    // Creates the cloud progress (and the profile, which takes its holder) and steps a frame.
    GameProgress& Start();
    [[nodiscard]] GameProgress& progress() const { return *GameProgress::Instance(); }
    [[nodiscard]] Profile& profile() const { return *Profile::Instance(); }
    void Step(int frames = 1) { screens.Step(frames); }
    // Steps until nothing is in flight or waiting, for at most `maxFrames` frames.
    void StepUntilUploadsLanded(int maxFrames = 200);

    ScreenWorld screens;
    TestHomePanel panel;
};
