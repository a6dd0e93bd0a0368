#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "game/account/Backend.h"
#include "server/BackendServer.h"

// The reference backend on a free loopback port with its store (by default an SQLite file in
// its folder, else the given database address), a clock the test sets, the cheapest code
// hash, and the game's request facility pointed at it.
class LoopbackBackend {
public:
    static constexpr std::int64_t kStart = 1'798'200'000;  // 2026-12-25 (a Friday), 12:00 UTC

    // On `store` (a PostgreSQL address, else a fresh SQLite file), with the cheapest code hash
    // unless told otherwise (the game's own backend runs the default).
    explicit LoopbackBackend(std::string store = {},
                             server::HashCost hashCost = server::HashCost::Minimum());

    // The options this backend was made with (another server on the same store uses them).
    [[nodiscard]] server::ServerOptions Options();
    ~LoopbackBackend();

    // Sends and polls the client until the request ends (each request has its own limits).
    engine::HttpResponse Await(engine::HttpWait wait);

    // Registers `email` through the server's rules and returns the user id and access code,
    // the code as read from the mail.
    struct User {
        std::string uid;
        std::string code;
    };
    User Register(const std::string& email);
    // The access code in the newest mail to `email`.
    std::string MailedCode(const std::string& email, std::size_t length) const;

    std::atomic<std::int64_t> now{kStart};
    TempFolder folder{"bramo-backend"};
    std::string database;
    server::HashCost hashCost_;
    std::unique_ptr<server::BackendServer> server;
    int port = 0;
    std::shared_ptr<engine::CurlHttpClient> client;
    std::unique_ptr<account::Backend> backend;
};

// API keys the tests configure on both sides.
inline const server::ApiKeys kTestKeys{
    "11111111-1111-4111-8111-111111111111", "22222222-2222-4222-8222-222222222222",
    "33333333-3333-4333-8333-333333333333", "44444444-4444-4444-8444-444444444444"};
