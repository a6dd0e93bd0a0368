/*
 * Runs a real backend server inside the test process and points the game's own HTTP client at it,
 * with the same keys on both sides. Requests go through the backend and are driven by Await, while
 * Register and MailedCode reach straight into the server's accounts and outbox. The server reads
 * its time from a field of this object, so a test moves the clock by storing a number.
 */
#include "LoopbackBackend.h"

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

LoopbackBackend::LoopbackBackend(std::string store, server::HashCost hashCost)
    : database(store.empty() ? (folder.path() / "backend.db").string() : std::move(store)),
      hashCost_(hashCost) {
    server = std::make_unique<server::BackendServer>(Options());
    // Port 0 asks the system for a free one, and Start returns the number it got.
    port = server->Start("127.0.0.1", 0);
    if (port <= 0) {
        throw std::runtime_error("the backend could not bind a loopback port");
    }
    account::BackendSettings settings;
    settings.base_url = "http://127.0.0.1:" + std::to_string(port);
    settings.platform_api_key = kTestKeys.platform;
    settings.premium_api_key = kTestKeys.premium;
    settings.login_module_api_key = kTestKeys.loginModule;
    settings.screen_api_key = kTestKeys.screen;
    client = std::make_shared<engine::CurlHttpClient>();
    backend = std::make_unique<account::Backend>(client, settings);
}

server::ServerOptions LoopbackBackend::Options() {
    server::ServerOptions options;
    options.database = database;
    options.outbox = folder.path() / "outbox";
    options.keyFile = folder.path() / "digest.key";
    options.keys = kTestKeys;
    options.hashCost = hashCost_;
    // The clock holds a pointer to this object, so a server made from these options must not
    // outlive it. The time is atomic because server threads read it while a test sets it.
    options.clock = [this] { return now.load(); };
    options.threads = 8;
    return options;
}

LoopbackBackend::~LoopbackBackend() {
    // Closing the client's connections first lets the server stop without waiting them out.
    backend.reset();
    client.reset();
    if (server) {
        server->Stop();
    }
}

engine::HttpResponse LoopbackBackend::Await(engine::HttpWait wait) {
    while (!wait.exchange()->done()) {
        client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return wait.result();
}

std::string LoopbackBackend::MailedCode(const std::string& email, std::size_t length) const {
    const std::optional<server::Mail> mail = server->outbox().Latest(email);
    if (!mail) {
        return {};
    }
    // For length 12 the pattern is " is ([A-Z0-9]{12})\b". The word boundary rejects a longer run,
    // so a 13-character code yields nothing and not its first 12 characters.
    const std::regex code(" is ([A-Z0-9]{" + std::to_string(length) + "})\\b");
    std::smatch match;
    return std::regex_search(mail->body, match, code) ? match[1].str() : std::string();
}

LoopbackBackend::User LoopbackBackend::Register(const std::string& email) {
    const auto created = server->accounts().CreateAccount(email, "", "");
    if (!created) {
        throw std::runtime_error("could not register " + email);
    }
    // If the mail holds no 12-character code, the user comes back with an empty code and no
    // exception.
    return User{created->uid, MailedCode(email, 12)};
}
