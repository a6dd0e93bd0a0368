/*
 * Wraps the C functions of the backend module in C++ types that own what they start. Constructing
 * a `BackendModule` loads the library and resolves its functions; `Start` then turns C++ options
 * into C strings, calls the module and returns an `EmbeddedBackend` with its own copy of the
 * function pointers. That object can therefore outlive the `BackendModule` it came from. Failures
 * reported by the module as null or an error text become exceptions here.
 */
#include "EmbeddedBackend.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/dynlib/SharedLibrary.h"

namespace {

constexpr const char* kModuleName = "libbramo-backend.so";

// Passes one mail to the listener the backend was given.
void TellListener(void* user, const char* to, const char* body) {
    (*static_cast<const EmbeddedBackend::MailListener*>(user))(to, body);
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(const Functions& functions, BramoBackend* backend,
                                 int port) noexcept
    : functions_(functions), backend_(backend), port_(port) {}

// The body runs before the members are destroyed, so `listener_` still exists while the backend
// stops and may yet report a mail.
EmbeddedBackend::~EmbeddedBackend() {
    functions_.stop(backend_);
}

// The listener is moved to the heap because the module keeps its bare address as `user`; that
// address stays the same when the unique_ptr is moved. The new one is registered before the old
// one is freed, so the module never holds a pointer to a freed listener. An empty function
// registers null instead.
void EmbeddedBackend::SetMailListener(MailListener listener) {
    auto told = listener ? std::make_unique<MailListener>(std::move(listener)) : nullptr;
    functions_.set_mail_listener(backend_, told ? &TellListener : nullptr, told.get());
    // The backend no longer calls the listener it had.
    listener_ = std::move(told);
}

std::filesystem::path BackendModule::BesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the bare file name is returned rather than a path.
    return error ? std::filesystem::path(kModuleName) : program.parent_path() / kModuleName;
}

BackendModule::BackendModule(const std::filesystem::path& file) {
    const std::string name = file.string();
    // The module stays loaded for the rest of the process, as its threads may outlive a use.
    engine::SharedLibrary library({name.c_str()});
    // The chain stops at the first name that fails to resolve, and the constructor then throws, so
    // a finished `BackendModule` has all four pointers set.
    const bool resolved =
        library.Resolve("bramo_backend_start", functions_.start) &&
        library.Resolve("bramo_backend_set_mail_listener", functions_.set_mail_listener) &&
        library.Resolve("bramo_backend_stop", functions_.stop) &&
        library.Resolve("bramo_backend_random_hex", functions_.random_hex);
    if (!resolved) {
        throw std::runtime_error("the backend module is missing: " + library.error());
    }
}

std::string BackendModule::RandomHex(std::size_t bytes) const {
    // The module writes a terminating zero after the digits, so the buffer has one extra
    // character, dropped again below: 33 for 16 bytes, then 32.
    std::string hex(2 * bytes + 1, '\0');
    functions_.random_hex(bytes, hex.data());
    hex.pop_back();
    return hex;
}

std::unique_ptr<EmbeddedBackend> BackendModule::Start(const EmbeddedBackendOptions& options) const {
    // These locals keep the characters alive that `wanted` points to for the duration of the start
    // call.
    const std::string database = options.database.string();
    const std::string outbox = options.outbox.string();
    const BramoBackendOptions wanted{database.c_str(),
                                     outbox.c_str(),
                                     {options.keys[0].c_str(), options.keys[1].c_str(),
                                      options.keys[2].c_str(), options.keys[3].c_str()},
                                     options.threads};
    char error[512] = "";
    int port = 0;
    BramoBackend* backend = functions_.start(&wanted, "127.0.0.1", &port, error, sizeof error);
    if (backend == nullptr) {
        throw std::runtime_error(error);
    }
    // Built with `new`, as the constructor is private and open to this class by friendship, which
    // `make_unique` does not share.
    return std::unique_ptr<EmbeddedBackend>(new EmbeddedBackend(functions_, backend, port));
}
