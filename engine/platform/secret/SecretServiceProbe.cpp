#include "engine/platform/secret/SecretServiceProbe.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <gio/gio.h>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Cancels a blocking GIO call from a second thread when its time runs out.
class Watchdog {
public:
    Watchdog(GCancellable* cancellable, std::chrono::milliseconds timeout)
        : thread_([this, cancellable, timeout] {
              std::unique_lock lock(mutex_);
              if (!woken_.wait_for(lock, timeout, [this] { return stopped_; })) {
                  g_cancellable_cancel(cancellable);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        woken_.notify_one();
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
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

std::string TakeMessage(GError*& error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return message;
}

// Calls a method with what is left of the time; on failure says why in `reason`.
bool Call(GDBusConnection* connection, const char* destination, const char* path,
          const char* interface, const char* method, GVariant* arguments, const char* replyType,
          Clock::time_point deadline, std::string& reason) {
    const int timeout = RemainingMilliseconds(deadline);
    if (timeout == 0) {
        if (arguments != nullptr) {
            g_variant_unref(g_variant_ref_sink(arguments));
        }
        reason = "no time left to ask";
        return false;
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, destination, path, interface, method,
                                                  arguments, G_VARIANT_TYPE(replyType),
                                                  G_DBUS_CALL_FLAGS_NONE, timeout, nullptr, &error);
    if (reply == nullptr) {
        const bool late = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
        reason = late ? "no answer in time" : TakeMessage(error);
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

}  // namespace

std::string SessionBusAddressFrom(const CredentialEnvironment& environment) {
    const auto get = [&environment](const char* variable) -> std::string_view {
        const char* value = environment ? environment(variable) : nullptr;
        return value != nullptr ? value : "";
    };
    if (const std::string_view address = get("DBUS_SESSION_BUS_ADDRESS"); !address.empty()) {
        return std::string(address);
    }
    if (const std::string_view runtime = get("XDG_RUNTIME_DIR"); !runtime.empty()) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            gchar* escaped = g_dbus_address_escape_value(socket.c_str());
            std::string address = std::string("unix:path=") + escaped;
            g_free(escaped);
            return address;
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
    const std::string waited = std::to_string(timeout.count()) + " ms";
    const Clock::time_point deadline = Clock::now() + timeout;

    GError* error = nullptr;
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* connection = nullptr;
    {
        const Watchdog watchdog(cancellable, timeout);
        connection = g_dbus_connection_new_for_address_sync(
            address.c_str(), G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr, cancellable,
            &error);
    }
    const bool cancelled = g_cancellable_is_cancelled(cancellable);
    g_object_unref(cancellable);
    if (connection == nullptr) {
        if (cancelled) {
            g_clear_error(&error);
            return Status::Error("the session bus did not answer within " + waited);
        }
        return Status::Error("cannot reach the session bus: " + TakeMessage(error));
    }

    // GIO greets a bus it knows to be one without a time limit, so the probe opens a plain
    // connection and greets the bus itself.
    std::string reason;
    Status status = Status::Ok();
    if (!Call(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
              "Hello", nullptr, "(s)", deadline, reason)) {
        status = Status::Error("the session bus did not greet back: " + reason);
    } else if (!Call(connection, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                     "org.freedesktop.DBus.Properties", "Get",
                     g_variant_new("(ss)", "org.freedesktop.Secret.Service", "Collections"), "(v)",
                     deadline, reason)) {
        status = Status::Error("no Secret Service answered within " + waited + ": " + reason);
    }
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return status;
}

}  // namespace engine
