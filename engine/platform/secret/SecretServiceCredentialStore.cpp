#include "engine/platform/secret/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>
#include <string>

namespace engine {
namespace {

// The item schema; its name is stored as the "xdg:schema" attribute and matched on lookup.
const SecretSchema& Schema() {
    static const SecretSchema schema = [] {
        SecretSchema made{};
        // Both names are string literals, so their views end in a terminating zero.
        made.name = SecretServiceCredentialStore::kSchemaName.data();
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"application", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return schema;
}

// The attributes that find the item of one name.
class Attributes {
public:
    explicit Attributes(std::string_view name)
        : key_(name), table_(g_hash_table_new(g_str_hash, g_str_equal)) {
        g_hash_table_insert(table_, const_cast<char*>("application"),
                            const_cast<char*>(SecretServiceCredentialStore::kApplication.data()));
        g_hash_table_insert(table_, const_cast<char*>("key"), key_.data());
    }
    ~Attributes() { g_hash_table_unref(table_); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    [[nodiscard]] GHashTable* get() const noexcept { return table_; }

private:
    std::string key_;
    GHashTable* table_;
};

// The service's reason for a failed call; its messages never carry the secret.
Status Failure(std::string_view what, std::string_view name, GError*& error) {
    std::string message = "the Secret Service could not " + std::string(what) + " \"" +
                          std::string(name) +
                          "\": " + (error != nullptr ? error->message : "unknown error");
    g_clear_error(&error);
    return Status::Error(std::move(message));
}

}  // namespace

Status SecretServiceCredentialStore::Store(std::string_view name, std::string_view value) {
    if (Status checked = CheckCredential(name, value); !checked) {
        return checked;
    }
    const Attributes attributes(name);
    const std::string label = std::string(kApplication) + ": " + std::string(name);
    // The value is copied into the library's non-pageable memory.
    SecretValue* secret = secret_value_new(value.empty() ? "" : value.data(),
                                           static_cast<gssize>(value.size()), "text/plain");
    GError* error = nullptr;
    const gboolean stored =
        secret_password_storev_binary_sync(&Schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                           label.c_str(), secret, nullptr, &error);
    secret_value_unref(secret);
    if (stored == FALSE) {
        return Failure("store", name, error);
    }
    return Status::Ok();
}

CredentialRead SecretServiceCredentialStore::Read(std::string_view name) const {
    CredentialRead result;
    if (Status checked = CheckCredentialName(name); !checked) {
        result.status = std::move(checked);
        return result;
    }
    const Attributes attributes(name);
    GError* error = nullptr;
    SecretValue* secret =
        secret_password_lookupv_binary_sync(&Schema(), attributes.get(), nullptr, &error);
    if (error != nullptr) {
        result.status = Failure("read", name, error);
    } else if (secret != nullptr) {
        gsize length = 0;
        const gchar* data = secret_value_get(secret, &length);
        result.value = data != nullptr ? std::string(data, length) : std::string();
    }
    if (secret != nullptr) {
        secret_value_unref(secret);
    }
    return result;
}

Status SecretServiceCredentialStore::Delete(std::string_view name) {
    if (Status checked = CheckCredentialName(name); !checked) {
        return checked;
    }
    const Attributes attributes(name);
    GError* error = nullptr;
    // False with no error only says there was nothing to delete.
    secret_password_clearv_sync(&Schema(), attributes.get(), nullptr, &error);
    if (error != nullptr) {
        return Failure("delete", name, error);
    }
    return Status::Ok();
}

}  // namespace engine
