#include "OnlineServices.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "game/account/Backend.h"
#include "server/BackendServer.h"

namespace {

// A random key in the form the settings use: 8-4-4-4-12 lower-case hexadecimal digits.
std::string RandomKey() {
    std::string hex = server::Secrets::RandomHex(16);
    for (const std::size_t at : {20u, 16u, 12u, 8u}) {
        hex.insert(at, 1, '-');
    }
    return hex;
}

void FillKey(std::string& key) {
    if (key.empty()) {
        key = RandomKey();
    }
}

// Starts the reference backend for `settings` and points every unset setting at it.
std::unique_ptr<server::BackendServer> StartEmbedded(const std::filesystem::path& dataFolder,
                                                     account::BackendSettings& settings) {
    FillKey(settings.platform_api_key);
    FillKey(settings.premium_api_key);
    FillKey(settings.login_module_api_key);
    FillKey(settings.screen_api_key);
    const std::filesystem::path folder = dataFolder / "backend";
    std::filesystem::create_directories(folder);
    server::ServerOptions options;
    options.database = folder / "bramo.db";
    options.outbox = folder / "outbox";
    options.keys = {settings.platform_api_key, settings.premium_api_key,
                    settings.login_module_api_key, settings.screen_api_key};
    options.threads = 8;
    auto embedded = std::make_unique<server::BackendServer>(std::move(options));
    const int port = embedded->Start("127.0.0.1", 0);
    if (port <= 0) {
        throw std::runtime_error("no free loopback port");
    }
    settings.base_url = "http://127.0.0.1:" + std::to_string(port);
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
    mailToasts_.reset();
    // The client's connections close first, so the backend stops at once.
    account::Backend::Install(nullptr);
    if (embedded_) {
        embedded_->Stop();
    }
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
        if (settings.base_url.empty()) {
            embedded_ = StartEmbedded(paths.data, settings);
        }
    } catch (const std::exception& error) {
        engine::log::Warning("backend: the reference backend did not start ({}); playing offline",
                             error.what());
        return;
    }
    account::Backend::Install(std::make_unique<account::Backend>(
        std::make_shared<engine::CurlHttpClient>(), std::move(settings)));
}

void OnlineServices::ShowMailOn(engine::World& world) {
    if (embedded_) {
        mailToasts_ = std::make_unique<MailToasts>(embedded_->outbox(), world);
    }
}
