/*
 * Finds the session bus from the environment and tests whether a Secret Service answers on it
 * within a time limit. The probe connects, greets the bus and then reads one property of the
 * service, and the first step to fail ends it with a reason. One deadline covers these steps: a
 * second thread cancels the connecting, which takes no timeout of its own, while the two calls are
 * given the milliseconds still left.
 */
#include "engine/platform/secret/SecretServiceProbe.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <thread>

#include "engine/platform/secret/SecretLibrary.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Cancels a blocking GIO call from a second thread when its time runs out.
class Watchdog {
public:
    // The thread uses glib and the cancellable without owning them, so both must outlive this
    // object.
    Watchdog(const SecretLibrary& glib, GCancellable* cancellable,
             std::chrono::milliseconds timeout)
        : thread_([this, &glib, cancellable, timeout] {
              std::unique_lock lock(mutex_);
              // The predicate covers a spurious wake-up and a stop that came before the wait
              // began; false means the time ran out.
              if (!woken_.wait_for(lock, timeout, [this] { return stopped_; })) {
                  glib.cancellable_cancel(cancellable);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        woken_.notify_one();
        // After the join no cancel can arrive from this thread, so the owner may release the
        // cancellable.
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool stopped_ = false;
    // Declared last, so the thread starts once the members it uses exist.
    std::thread thread_;
};

int RemainingMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline gives 0 and never -1, which GIO takes as a request for its default
    // timeout. With 0.9 ms left the cast also gives 0, and Call then gives up.
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

std::string TakeMessage(const SecretLibrary& glib, GError*& error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    glib.clear_error(&error);
    return message;
}

// Calls a method with what is left of the time; on failure says why in `reason`.
bool Call(const SecretLibrary& glib, GDBusConnection* connection, const char* destination,
          const char* path, const char* interface, const char* method, GVariant* arguments,
          const char* replyType, Clock::time_point deadline, std::string& reason) {
    const int timeout = RemainingMilliseconds(deadline);
    if (timeout == 0) {
        if (arguments != nullptr) {
            // GIO would have consumed the floating arguments; since it is not called here, taking
            // and dropping the reference frees them.
            glib.variant_unref(glib.variant_ref_sink(arguments));
        }
        reason = "no time left to ask";
        return false;
    }
    GError* error = nullptr;
    GVariant* reply = glib.dbus_connection_call_sync(
        connection, destination, path, interface, method, arguments,
        glib.variant_type_checked(replyType), G_DBUS_CALL_FLAGS_NONE, timeout, nullptr, &error);
    if (reply == nullptr) {
        const bool late =
            glib.error_matches(error, glib.io_error_quark(), G_IO_ERROR_TIMED_OUT) != FALSE;
        reason = late ? "no answer in time" : TakeMessage(glib, error);
        // Frees the error on the late path; on the other, TakeMessage has already set it to null
        // and this does nothing.
        glib.clear_error(&error);
        return false;
    }
    glib.variant_unref(reply);
    return true;
}

}  // namespace

std::string EscapeAddressValue(std::string_view value) {
    // The bytes D-Bus lets stand for themselves; every other byte is written as %XX.
    constexpr std::string_view kPlain =
        "-_/\\.*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string escaped;
    for (const char c : value) {
        if (kPlain.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            // Unsigned, as a negative char would give a bad index after the shift. A space is
            // 0x20, so it becomes %20.
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        }
    }
    return escaped;
}

std::string SessionBusAddressFrom(const CredentialEnvironment& environment) {
    const auto get = [&environment](const char* variable) -> std::string_view {
        const char* value = environment ? environment(variable) : nullptr;
        return value != nullptr ? value : "";
    };
    if (const std::string_view address = get("DBUS_SESSION_BUS_ADDRESS"); !address.empty()) {
        return std::string(address);
    }
    // With the variable at /run/user/1000 the result is unix:path=/run/user/1000/bus. Only this
    // path is escaped; the first variable already holds a complete D-Bus address.
    if (const std::string_view runtime = get("XDG_RUNTIME_DIR"); !runtime.empty()) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            return "unix:path=" + EscapeAddressValue(socket);
        }
    }
    return {};
}

std::string SessionBusAddress() {
    return SessionBusAddressFrom([](const char* variable) { return std::getenv(variable); });
}

Status ProbeSecretService(const std::string& address, std::chrono::milliseconds timeout) {
    if (address.empty()) {
        return Status::Error("no session bus");
    }
    std::string unavailable;
    const SecretLibrary* library = SecretLibrary::Load(unavailable);
    if (library == nullptr) {
        return Status::Error(unavailable);
    }
    const SecretLibrary& glib = *library;
    const std::string waited = std::to_string(timeout.count()) + " ms";
    // Fixed once and shared: if connecting takes 500 of 2000 ms, Hello gets at most 1500.
    const Clock::time_point deadline = Clock::now() + timeout;

    GError* error = nullptr;
    GCancellable* cancellable = glib.cancellable_new();
    GDBusConnection* connection = nullptr;
    {
        const Watchdog watchdog(glib, cancellable, timeout);
        connection = glib.dbus_connection_new_for_address_sync(
            address.c_str(), G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr, cancellable,
            &error);
    }
    // Read after the watchdog has ended, so the flag is final. It only matters when there is no
    // connection.
    const bool cancelled = glib.cancellable_is_cancelled(cancellable) != FALSE;
    glib.object_unref(cancellable);
    if (connection == nullptr) {
        if (cancelled) {
            glib.clear_error(&error);
            return Status::Error("the session bus did not answer within " + waited);
        }
        return Status::Error("cannot reach the session bus: " + TakeMessage(glib, error));
    }

    // GIO greets a bus it knows to be one without a time limit, so the probe opens a plain
    // connection and greets the bus itself.
    std::string reason;
    Status status = Status::Ok();
    // D-Bus requires Hello as the first call on a connection, so the property can only be read
    // after it. Any value of Collections will do, as Call drops the reply.
    if (!Call(glib, connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
              "org.freedesktop.DBus", "Hello", nullptr, "(s)", deadline, reason)) {
        status = Status::Error("the session bus did not greet back: " + reason);
    } else if (!Call(glib, connection, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                     "org.freedesktop.DBus.Properties", "Get",
                     glib.variant_new("(ss)", "org.freedesktop.Secret.Service", "Collections"),
                     "(v)", deadline, reason)) {
        status = Status::Error("no Secret Service answered within " + waited + ": " + reason);
    }
    // Runs after either outcome; an error in closing is ignored because the status is already
    // decided.
    glib.dbus_connection_close_sync(connection, nullptr, nullptr);
    glib.object_unref(connection);
    return status;
}

}  // namespace engine
