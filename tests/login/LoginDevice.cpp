/*
 * Simulates a device that can be started repeatedly: data, settings and credentials live under one
 * folder that outlasts each world. The constructor prepares the folders and installs the backend,
 * then Launch builds a fresh world, installs its services and loads the login scene. The stepping
 * helpers and lookups work on that world, so Launch must come first. The destructor takes the
 * world down before the backend.
 */
#include "LoginDevice.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/setup/EngineSetup.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/core/SceneID.h"
#include "game/login/LoginContent.h"

account::BackendSettings ScriptedSettings() {
    account::BackendSettings settings;
    settings.base_url = "https://backend.example.com";
    settings.screen_api_key = kScreenKey;
    settings.web_site_url = "https://site.example.com";
    return settings;
}

// Returns copies of the matching requests in the order sent. The query is cut off before
// comparing, so "/handleBaseUser?uid=1" matches "/handleBaseUser"; without a '?', find returns
// npos and the whole URL is kept. Only the ending is compared, so a longer path with the same tail
// matches too.
std::vector<engine::HttpRequest> SentTo(const engine::ScriptedHttpClient& client,
                                        std::string_view path) {
    std::vector<engine::HttpRequest> sent;
    for (const engine::HttpRequest& request : client.requests()) {
        const std::string_view url = request.url;
        const std::string_view address = url.substr(0, url.find('?'));
        if (address.ends_with(path)) {
            sent.push_back(request);
        }
    }
    return sent;
}

LoginDevice::LoginDevice(std::shared_ptr<engine::HttpClient> client,
                         account::BackendSettings settings) {
    // A static local is initialised once per process, so later devices do not register the content
    // again.
    static const bool registered = [] {
        RegisterLoginContent();
        return true;
    }();
    static_cast<void>(registered);
    std::filesystem::create_directories(folder.path() / "data");
    std::filesystem::create_directories(folder.path() / "settings");
    account::Backend::Install(std::make_unique<account::Backend>(std::move(client), settings));
}

LoginDevice::~LoginDevice() {
    // The world goes first so that objects being destroyed can still reach the backend.
    world.reset();
    account::Backend::Install(nullptr);
}

void LoginDevice::Launch() {
    // Resetting first destroys the old world before the new one is constructed; assignment alone
    // would let both exist for a moment.
    world.reset();
    world = std::make_unique<engine::World>();
    engine::PrepareWorld(*world, BuildList());
    // This points at an object tied to the current world, so a copy kept by a test goes stale at
    // the next Launch.
    input = &engine::ScriptedInput::Install(*world);
    engine::PersistentFolders::Install(
        *world, std::make_shared<engine::DataDirectory>(folder.path() / "data"),
        std::make_shared<engine::DataDirectory>(folder.path() / "settings"));
    account::Credentials::Install(
        *world, std::make_unique<engine::FileCredentialStore>(folder.path() / "credentials"));
    // The clock reads the member at each call, so changing it takes effect without reinstalling.
    // Capturing this means the device must stay at its address while the world lives.
    LoginClock::Install(*world, [this] { return now; });
    world->LoadScene("FirebaseLogin");
    world->Step();
}

void LoginDevice::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world->Step();
    }
}

// The condition is tested before each step and once more after the last, so a limit of 0 still
// tests it once. The one-millisecond sleep gives work on other threads real time to finish between
// frames.
bool LoginDevice::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        world->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::string LoginDevice::SceneName() const {
    return world->activeScene().name();
}

LoginUIAutehnticator& LoginDevice::login() const {
    // The result is dereferenced directly, so call this only while a scene holding the login
    // screen is loaded.
    return *world->FindObjectOfType<LoginUIAutehnticator>(true);
}

RegistrationManager& LoginDevice::registration() const {
    return *world->FindObjectOfType<RegistrationManager>(true);
}

// Lists files, relative to the device folder, whose raw bytes contain the text. Binary mode
// prevents newline translation from hiding a match, and an empty text matches each regular file.
std::vector<std::string> LoginDevice::FilesHolding(const std::string& text) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
        if (content.find(text) != std::string::npos) {
            found.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
        }
    }
    return found;
}
