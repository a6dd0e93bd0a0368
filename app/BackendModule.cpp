// The reference backend behind the C interface of BackendModule.h, built into
// libbramo-backend.so.

#include "BackendModule.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "server/BackendServer.h"
#include "server/Outbox.h"
#include "server/Secrets.h"

#define BRAMO_BACKEND_EXPORT extern "C" __attribute__((visibility("default")))

// The object behind the opaque pointer callers hold. The header only declares the type, so its
// layout can change without touching the loading side.
struct BramoBackend {
    explicit BramoBackend(server::ServerOptions options) : server(std::move(options)) {}

    server::BackendServer server;
};

namespace {

// Does nothing for a null or zero-sized buffer; otherwise the result is always terminated, even
// when the message is cut.
void CopyError(const std::string& message, char* error, std::size_t errorSize) {
    if (error == nullptr || errorSize == 0) {
        return;
    }
    // One byte is kept for the terminator: with `errorSize` 8, "no free loopback port" becomes "no
    // free" and a zero.
    const std::size_t length = std::min(message.size(), errorSize - 1);
    std::memcpy(error, message.data(), length);
    error[length] = '\0';
}

}  // namespace

// Both handlers turn an exception into a null result and a message, since none may cross the C
// interface. `options`, `host` and `port` are used without a null check.
BRAMO_BACKEND_EXPORT BramoBackend* bramo_backend_start(const BramoBackendOptions* options,
                                                       const char* host, int* port, char* error,
                                                       std::size_t errorSize) {
    try {
        server::ServerOptions serverOptions;
        serverOptions.database = options->database;
        serverOptions.outbox = options->outbox;
        serverOptions.keys = {options->keys[0], options->keys[1], options->keys[2],
                              options->keys[3]};
        // Zero or a negative count becomes one thread, which also keeps the cast to an unsigned
        // type from producing a huge number.
        serverOptions.threads = static_cast<std::size_t>(std::max(1, options->threads));
        // Held by a unique_ptr until it serves, so a failed or throwing `Start` destroys the
        // half-started backend.
        auto backend = std::make_unique<BramoBackend>(std::move(serverOptions));
        *port = backend->server.Start(host, 0);
        if (*port <= 0) {
            CopyError("no free loopback port", error, errorSize);
            return nullptr;
        }
        // Ownership passes to the caller, who gives it back through `bramo_backend_stop`.
        return backend.release();
    } catch (const std::exception& failure) {
        CopyError(failure.what(), error, errorSize);
    } catch (...) {
        CopyError("unknown failure", error, errorSize);
    }
    return nullptr;
}

BRAMO_BACKEND_EXPORT void bramo_backend_set_mail_listener(BramoBackend* backend,
                                                          BramoMailListener listener, void* user) {
    if (listener == nullptr) {
        backend->server.outbox().SetListener(nullptr);
        return;
    }
    // The strings are passed as pointers into `mail`, so a listener that needs them after it
    // returns must copy them. `user` goes through untouched and must stay valid while this
    // listener is set.
    backend->server.outbox().SetListener([listener, user](const server::Mail& mail) {
        listener(user, mail.to.c_str(), mail.body.c_str());
    });
}

BRAMO_BACKEND_EXPORT void bramo_backend_stop(BramoBackend* backend) {
    delete backend;
}

BRAMO_BACKEND_EXPORT void bramo_backend_random_hex(std::size_t bytes, char* out) {
    const std::string hex = server::Secrets::RandomHex(bytes);
    // The terminator is copied too, so `out` needs 2 * `bytes` + 1 bytes: 33 for 16 random bytes.
    std::memcpy(out, hex.c_str(), hex.size() + 1);
}
