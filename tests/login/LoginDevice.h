#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedHttpClient.h"
#include "game/account/BackendSettings.h"
#include "game/login/LoginClock.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/RegistrationManager.h"

// A device that runs the login scene: its data, settings and credential files live in a
// temporary folder and outlast each launch, so a test can restart the game; the login clock
// is the test's. Each launch is a new world that opens "FirebaseLogin".
class LoginDevice {
public:
    // 2026-12-25 12:00:00 UTC.
    static constexpr std::chrono::seconds kStart{1'798'200'000};

    LoginDevice(std::shared_ptr<engine::HttpClient> client, account::BackendSettings settings);
    ~LoginDevice();

    // Quits the running world (its preferences are saved) and starts the game again.
    void Launch();
    void Step(int frames = 1);
    // Steps until `done` holds, for at most `maxFrames` frames, resting a millisecond between
    // frames so that a server on another thread can answer. False when it never held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 20'000);

    [[nodiscard]] std::string SceneName() const;
    [[nodiscard]] LoginUIAutehnticator& login() const;
    [[nodiscard]] RegistrationManager& registration() const;
    // Every file of the device's folder that holds `text`, as paths relative to it.
    [[nodiscard]] std::vector<std::string> FilesHolding(const std::string& text) const;

    TempFolder folder{"bramo-login"};
    LoginClock::TimePoint now{kStart};
    std::unique_ptr<engine::World> world;
    // The running world's keyboard and pointer.
    engine::ScriptedInput* input = nullptr;
};

// The screen API key the login tests configure.
inline constexpr const char* kScreenKey = "44444444-4444-4444-8444-444444444444";

// Settings for a scripted client at an address no request leaves for.
account::BackendSettings ScriptedSettings();

// The requests `client` sent to `path` ("/checkAccessCode"), in order. The login scene also
// sends a diagnostic request when it starts, which tests of its screens look past.
std::vector<engine::HttpRequest> SentTo(const engine::ScriptedHttpClient& client,
                                        std::string_view path);
