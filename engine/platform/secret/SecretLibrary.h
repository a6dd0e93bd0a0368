#pragma once

#include <gio/gio.h>
#include <libsecret/secret.h>
#include <string>

namespace engine {

// The functions of libsecret and of the GLib it brings (GIO, GObject) that the credential
// store and its probe call, looked up when a session bus is first asked for a Secret Service
// rather than linked: a game on a machine without one never loads them.
struct SecretLibrary {
    // libsecret
    decltype(&secret_value_new) value_new = nullptr;
    decltype(&secret_value_get) value_get = nullptr;
    decltype(&secret_value_unref) value_unref = nullptr;
    decltype(&secret_password_storev_binary_sync) password_storev_binary_sync = nullptr;
    decltype(&secret_password_lookupv_binary_sync) password_lookupv_binary_sync = nullptr;
    decltype(&secret_password_clearv_sync) password_clearv_sync = nullptr;
    // GLib and GObject
    decltype(&g_hash_table_new) hash_table_new = nullptr;
    decltype(&g_hash_table_insert) hash_table_insert = nullptr;
    decltype(&g_hash_table_unref) hash_table_unref = nullptr;
    decltype(&g_str_hash) str_hash = nullptr;
    decltype(&g_str_equal) str_equal = nullptr;
    decltype(&g_clear_error) clear_error = nullptr;
    decltype(&g_error_matches) error_matches = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
    decltype(&g_variant_new) variant_new = nullptr;
    decltype(&g_variant_ref_sink) variant_ref_sink = nullptr;
    decltype(&g_variant_unref) variant_unref = nullptr;
    decltype(&g_variant_type_checked_) variant_type_checked = nullptr;
    // GIO
    decltype(&g_io_error_quark) io_error_quark = nullptr;
    decltype(&g_cancellable_new) cancellable_new = nullptr;
    decltype(&g_cancellable_cancel) cancellable_cancel = nullptr;
    decltype(&g_cancellable_is_cancelled) cancellable_is_cancelled = nullptr;
    decltype(&g_dbus_connection_new_for_address_sync) dbus_connection_new_for_address_sync =
        nullptr;
    decltype(&g_dbus_connection_call_sync) dbus_connection_call_sync = nullptr;
    decltype(&g_dbus_connection_close_sync) dbus_connection_close_sync = nullptr;

    // The process's libsecret, loaded on the first call (from any thread); null when it
    // cannot be loaded, with the reason in `error`.
    static const SecretLibrary* Load(std::string& error);
};

}  // namespace engine
