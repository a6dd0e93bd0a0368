/*
 * Joins a headless world to a backend that talks through the client a test passes in, and points
 * the game's home panel lookup at this world's panel. The constructor only installs these; Start
 * must run before progress() or profile() are used.
 */
#include "ProgressWorld.h"

#include "engine/core/GameObject.h"
#include "game/account/Backend.h"

namespace {

// The panel the lookup answers; one world at a time.
TestHomePanel* livePanel = nullptr;

}  // namespace

account::BackendSettings TestSettings() {
    account::BackendSettings settings;
    settings.base_url = "https://backend.example.com";
    settings.platform_api_key = "11111111-1111-4111-8111-111111111111";
    settings.login_module_api_key = "33333333-3333-4333-8333-333333333333";
    settings.web_site_url = "https://site.example.com/";
    settings.store_url = "https://store.example.com/app";
    return settings;
}

ProgressWorld::ProgressWorld(std::shared_ptr<engine::HttpClient> client,
                             account::BackendSettings settings) {
    account::Backend::Install(std::make_unique<account::Backend>(std::move(client), settings));
    livePanel = &panel;
    // The lambda reads livePanel on each call, so once the destructor has cleared it the lookup
    // gives null, not a dangling panel.
    GameProgress::SetHomePanelLookup([]() -> ProgressHomePanel* { return livePanel; });
}

ProgressWorld::~ProgressWorld() {
    livePanel = nullptr;
    account::Backend::Install(nullptr);
}

GameProgress& ProgressWorld::Start() {
    engine::GameObject::Create("GameProgress")->AddComponent<GameProgress>();
    static_cast<void>(Profile::Instance());
    Step();
    return progress();
}

void ProgressWorld::StepUntilUploadsLanded(int maxFrames) {
    // Takes no step when already idle, and gives up silently at the limit, so callers check idle()
    // themselves.
    for (int i = 0; i < maxFrames && !progress().uploads().idle(); ++i) {
        Step();
    }
}
