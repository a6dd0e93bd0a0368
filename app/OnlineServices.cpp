/*
 * Decides at construction whether the game plays online and against which backend. It finds the
 * data folder, loads the settings, starts the reference backend if no base URL is set, and
 * installs the client with the completed settings. A failure in one of the first three steps is
 * logged and ends the constructor before a client is installed, so the game goes on offline.
 * Destruction undoes this in the opposite order.
 */
#include "OnlineServices.h"

#include <exception>
#include <string>

#include "EmbeddedBackend.h"
#include "engine/core/Log.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "game/account/Backend.h"

namespace {

// A random key in the form the settings use: 8-4-4-4-12 lower-case hexadecimal digits.
std::string RandomKey(const BackendModule& module) {
    std::string hex = module.RandomHex(16);
    // Inserting from the back keeps the smaller offsets valid: the dash at 20 does not move
    // position 16, 12 or 8. The 32 digits become 36 characters.
    for (const std::size_t at : {20u, 16u, 12u, 8u}) {
        hex.insert(at, 1, '-');
    }
    return hex;
}

// Configured keys are kept. The generated ones live only in the settings in memory here, from
// where both the backend and the client get them.
void FillKey(const BackendModule& module, std::string& key) {
    if (key.empty()) {
        key = RandomKey(module);
    }
}

// Starts the reference backend for `settings` and points every unset setting at it.
std::unique_ptr<EmbeddedBackend> StartEmbedded(const std::filesystem::path& dataFolder,
                                               account::BackendSettings& settings) {
    // May be a local: the returned backend copies the function pointers, and the library stays
    // loaded after this object is gone.
    const BackendModule module(BackendModule::BesideProgram());
    FillKey(module, settings.platform_api_key);
    FillKey(module, settings.premium_api_key);
    FillKey(module, settings.login_module_api_key);
    FillKey(module, settings.screen_api_key);
    const std::filesystem::path folder = dataFolder / "backend";
    // Throws on failure, as does loading or starting the module; the constructor of
    // `OnlineServices` catches it.
    std::filesystem::create_directories(folder);
    EmbeddedBackendOptions options;
    options.database = folder / "bramo.db";
    options.outbox = folder / "outbox";
    // The order is fixed: the module reads the keys by index as platform, premium, login module,
    // screen.
    options.keys = {settings.platform_api_key, settings.premium_api_key,
                    settings.login_module_api_key, settings.screen_api_key};
    options.threads = 8;
    std::unique_ptr<EmbeddedBackend> embedded = module.Start(options);
    // The free port is known only once the backend runs, so the addresses derived from it are
    // filled in after the start.
    settings.base_url = "http://127.0.0.1:" + std::to_string(embedded->port());
    if (settings.web_site_url.empty()) {
        settings.web_site_url = settings.base_url + "/";
    }
    if (settings.store_url.empty()) {
        settings.store_url = settings.base_url + "/store";
    }
    engine::log::Info("backend: reference backend on {} (data and outbox in {})", settings.base_url,
                      folder.string());
    return embedded;
}

}  // namespace

OnlineServices::~OnlineServices() {
    // The toasts go first, because their destructor removes the listener through a plain pointer
    // to the embedded backend.
    mailToasts_.reset();
    // The client's connections close first, so the backend stops at once.
    account::Backend::Install(nullptr);
    embedded_.reset();
}

OnlineServices::OnlineServices() {
    engine::DataFolderPaths paths;
    account::BackendSettings settings;
    if (engine::Status resolved = engine::ResolveDataFolderPaths(paths); !resolved.ok()) {
        engine::log::Warning("backend: {}; playing offline", resolved.message());
        return;
    }
    if (engine::Status loaded = account::LoadBackendSettings(paths.settings, settings);
        !loaded.ok()) {
        engine::log::Warning("backend settings: {}; playing offline", loaded.message());
        return;
    }
    try {
        // A configured base URL means the module is not even loaded, and `embedded_` stays null.
        if (settings.base_url.empty()) {
            embedded_ = StartEmbedded(paths.data, settings);
        }
    } catch (const std::exception& error) {
        engine::log::Warning("backend: the reference backend did not start ({}); playing offline",
                             error.what());
        return;
    }
    // `settings` now holds the keys and URLs filled in above, so the client and the embedded
    // backend agree on them.
    account::Backend::Install(std::make_unique<account::Backend>(
        std::make_shared<engine::CurlHttpClient>(), std::move(settings)));
}

void OnlineServices::ShowMailOn(engine::World& world) {
    // Without an embedded backend there is no outbox to listen to, and the call does nothing.
    if (embedded_) {
        mailToasts_ = std::make_unique<MailToasts>(
            [backend = embedded_.get()](MailToasts::Listener listener) {
                backend->SetMailListener(std::move(listener));
            },
            world);
    }
}
