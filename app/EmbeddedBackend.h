#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BackendModule.h"

// What the game's own backend is started with.
struct EmbeddedBackendOptions {
    std::filesystem::path database;
    std::filesystem::path outbox;
    // Platform, premium, login module and screen.
    std::array<std::string, 4> keys;
    int threads = 8;
};

// A reference backend the game started on 127.0.0.1 with a free port; destroying it stops it.
class EmbeddedBackend {
public:
    // Told of each mail the backend writes, on the backend's thread that wrote it.
    using MailListener = std::function<void(const std::string& to, const std::string& body)>;

    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    [[nodiscard]] int port() const noexcept { return port_; }
    // Replaces the listener; an empty one tells nobody.
    void SetMailListener(MailListener listener);

private:
    friend class BackendModule;
    struct Functions {
        decltype(&bramo_backend_start) start = nullptr;
        decltype(&bramo_backend_set_mail_listener) set_mail_listener = nullptr;
        decltype(&bramo_backend_stop) stop = nullptr;
        decltype(&bramo_backend_random_hex) random_hex = nullptr;
    };

    EmbeddedBackend(const Functions& functions, BramoBackend* backend, int port) noexcept;

    Functions functions_;
    BramoBackend* backend_;
    int port_;
    std::unique_ptr<MailListener> listener_;
};

// libbramo-backend.so loaded into the process: the reference backend with what it links,
// opened only by a game that runs its own backend.
class BackendModule {
public:
    // The module as built and installed: in the running program's folder.
    [[nodiscard]] static std::filesystem::path BesideProgram();

    // Loads the module `file`; throws std::runtime_error naming the file and what is missing.
    explicit BackendModule(const std::filesystem::path& file);

    // `bytes` random bytes from the system's secure source, in lower-case hexadecimal.
    [[nodiscard]] std::string RandomHex(std::size_t bytes) const;

    // Starts a backend; throws std::runtime_error with the reason when it does not start.
    [[nodiscard]] std::unique_ptr<EmbeddedBackend> Start(
        const EmbeddedBackendOptions& options) const;

private:
    EmbeddedBackend::Functions functions_;
};
