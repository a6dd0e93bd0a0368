#pragma once

// The C interface of libbramo-backend.so, the reference backend built as a module of its own.
// The game opens it with dlopen only when no backend is configured, so the HTTP server library
// and what it brings (OpenSSL, brotli, zlib), SQLite and libsodium load on the online worker
// instead of before `main`. A C interface, as a C++ one cannot be looked up by name.

#include <cstddef>

extern "C" {

// A backend the module started and serves on its own threads.
struct BramoBackend;

// What the embedded backend needs: its files and the four API keys (platform, premium, login
// module, screen), all null-terminated.
struct BramoBackendOptions {
    const char* database;
    const char* outbox;
    const char* keys[4];
    int threads;
};

// Told of each mail the backend writes, on the thread that wrote it.
using BramoMailListener = void (*)(void* user, const char* to, const char* body);

// Opens the backend's store and serves it on `host` with a free port, which `port` receives.
// Returns null on failure with the reason in `error` (at most `errorSize` bytes, cut short).
BramoBackend* bramo_backend_start(const BramoBackendOptions* options, const char* host, int* port,
                                  char* error, std::size_t errorSize);

// Replaces the mail listener; a null `listener` tells nobody.
void bramo_backend_set_mail_listener(BramoBackend* backend, BramoMailListener listener, void* user);

// Stops serving and frees the backend.
void bramo_backend_stop(BramoBackend* backend);

// Writes `bytes` random bytes from the system's secure source as 2 * `bytes` lower-case
// hexadecimal digits and a terminating zero to `out`.
void bramo_backend_random_hex(std::size_t bytes, char* out);
}
