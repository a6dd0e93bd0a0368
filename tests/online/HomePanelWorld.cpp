/*
 * Builds a headless game whose preferences, backend and clock a test controls. The constructor
 * installs the three, LogIn writes a stored login, Open loads the main menu, and the stepping
 * methods advance the screens and the clock together through one frame counter. The backend is
 * process-wide, so the lifetimes of two such worlds must not overlap.
 */
#include "HomePanelWorld.h"

#include <stdexcept>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/login/LoginContent.h"

account::BackendSettings ScriptedHomeSettings() {
    account::BackendSettings settings;
    settings.base_url = "https://backend.example.com";
    settings.platform_api_key = "11111111-1111-4111-8111-111111111111";
    settings.premium_api_key = "22222222-2222-4222-8222-222222222222";
    settings.web_site_url = "https://site.example.com";
    return settings;
}

HomePanelWorld::HomePanelWorld(std::shared_ptr<engine::HttpClient> client,
                               account::BackendSettings settings, UtcClock::TimePoint start)
    : start_(start) {
    // A logout opens the login scene, whatever an earlier test of the process registered.
    static const bool registered = [] {
        RegisterLoginContent();
        return true;
    }();
    static_cast<void>(registered);
    // The store works on settings_, the folder that SavedPreferences opens again; the parameter
    // `settings` is the backend's.
    engine::Preferences::Install(screens.world(),
                                 std::make_unique<engine::PreferenceStore>(settings_));
    account::Backend::Install(std::make_unique<account::Backend>(std::move(client), settings));
    UtcClock::Install(screens.world(), [this] { return now(); });
}

HomePanelWorld::~HomePanelWorld() {
    account::Backend::Install(nullptr);
}

void HomePanelWorld::LogIn(const std::string& uid, const std::string& accessCode, bool welcome) {
    engine::Preferences::SetString("Global_UID", uid);
    account::Credentials::Store(account::kAccessCodeKey, accessCode);
    if (welcome) {
        engine::Preferences::SetInt("Welcome", 1);
    }
}

void HomePanelWorld::Open() {
    screens.Load("MainMenu");
}

void HomePanelWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Counted first, so code running in the frame already sees the new time.
        ++frames_;
        screens.Step();
    }
}

void HomePanelWorld::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 2.9 seconds give 174 frames even if the division
    // lands just below.
    Step(static_cast<int>(seconds / engine::FrameClock::kFixedDelta + 0.5f));
}

bool HomePanelWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Catches a condition that came true in the last frame.
    return done();
}

std::unique_ptr<engine::PreferenceStore> HomePanelWorld::SavedPreferences() const {
    return std::make_unique<engine::PreferenceStore>(settings_);
}

FirebaseRewardSystem& HomePanelWorld::home() const {
    FirebaseRewardSystem* home = FirebaseRewardSystem::instance();
    if (home == nullptr) {
        throw std::runtime_error("no home panel in the world");
    }
    return *home;
}

UtcClock::TimePoint HomePanelWorld::now() const {
    constexpr std::int64_t kFramesPerSecond = 60;
    // Integer division keeps whole seconds: 59 frames add nothing, 61 add one.
    return start_ + std::chrono::seconds(frames_ / kFramesPerSecond);
}
