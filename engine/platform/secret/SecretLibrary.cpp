/*
 * Binds the libsecret and GLib functions at run time and shares one table of them with the whole
 * process. The first request opens the library and looks the names up; the outcome, a full table
 * or an error text, is kept in a static, and later requests are answered from it. The table is all
 * or nothing: a caller that gets one may use each of its pointers unchecked.
 */
#include "engine/platform/secret/SecretLibrary.h"

#include "engine/dynlib/SharedLibrary.h"

namespace engine {
namespace {

using Loaded = LoadedFunctions<SecretLibrary>;

Loaded LoadOnce() {
    Loaded loaded;
    // GLib, GObject and GIO come with libsecret and are found through its handle.
    SharedLibrary library({"libsecret-1.so.0"});
    SecretLibrary& f = loaded.functions;
    // The chain stops at the first name that does not resolve and leaves the later pointers null,
    // so a single missing function counts as the whole library missing.
    const bool resolved =
        library.Resolve("secret_value_new", f.value_new) &&
        library.Resolve("secret_value_get", f.value_get) &&
        library.Resolve("secret_value_unref", f.value_unref) &&
        library.Resolve("secret_password_storev_binary_sync", f.password_storev_binary_sync) &&
        library.Resolve("secret_password_lookupv_binary_sync", f.password_lookupv_binary_sync) &&
        library.Resolve("secret_password_clearv_sync", f.password_clearv_sync) &&
        library.Resolve("g_hash_table_new", f.hash_table_new) &&
        library.Resolve("g_hash_table_insert", f.hash_table_insert) &&
        library.Resolve("g_hash_table_unref", f.hash_table_unref) &&
        library.Resolve("g_str_hash", f.str_hash) && library.Resolve("g_str_equal", f.str_equal) &&
        library.Resolve("g_clear_error", f.clear_error) &&
        library.Resolve("g_error_matches", f.error_matches) &&
        library.Resolve("g_object_unref", f.object_unref) &&
        library.Resolve("g_variant_new", f.variant_new) &&
        library.Resolve("g_variant_ref_sink", f.variant_ref_sink) &&
        library.Resolve("g_variant_unref", f.variant_unref) &&
        library.Resolve("g_variant_type_checked_", f.variant_type_checked) &&
        library.Resolve("g_io_error_quark", f.io_error_quark) &&
        library.Resolve("g_cancellable_new", f.cancellable_new) &&
        library.Resolve("g_cancellable_cancel", f.cancellable_cancel) &&
        library.Resolve("g_cancellable_is_cancelled", f.cancellable_is_cancelled) &&
        library.Resolve("g_dbus_connection_new_for_address_sync",
                        f.dbus_connection_new_for_address_sync) &&
        library.Resolve("g_dbus_connection_call_sync", f.dbus_connection_call_sync) &&
        library.Resolve("g_dbus_connection_close_sync", f.dbus_connection_close_sync);
    if (!resolved) {
        loaded.error = "the Secret Service library is missing: " + library.error();
    }
    return loaded;
}

}  // namespace

const SecretLibrary* SecretLibrary::Load(std::string& error) {
    // C++ initialises a local static once even when threads race here, the others waiting for the
    // first. A failure is kept as well, so a missing library is not searched for again.
    static const Loaded loaded = LoadOnce();
    return loaded.Get(error);
}

}  // namespace engine
