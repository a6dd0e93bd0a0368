/*
 * Stores, reads and deletes credentials as libsecret items, addressed by a schema and a small
 * attribute table built for each call. Each operation checks its input, then that the library
 * loaded, and only then talks to the service, so a bad name is reported even where libsecret is
 * missing. The requests pass no cancellable and block until answered. Failures of the service come
 * back as a Status that holds its message.
 */
#include "engine/platform/secret/SecretServiceCredentialStore.h"

#include <string>

#include "engine/platform/secret/SecretLibrary.h"

namespace engine {
namespace {

// The item schema; its name is stored as the "xdg:schema" attribute and matched on lookup.
const SecretSchema& Schema() {
    static const SecretSchema schema = [] {
        // Zeroing the whole struct matters: libsecret reads attributes up to the first one without
        // a name, which here is the third.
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
    // The hash table keeps bare pointers and copies nothing, so key_ owns a zero-terminated copy
    // of the name that lives as long as the table. A string_view alone would promise neither.
    Attributes(const SecretLibrary& secret, std::string_view name)
        : secret_(secret),
          key_(name),
          table_(secret.hash_table_new(secret.str_hash, secret.str_equal)) {
        secret.hash_table_insert(
            table_, const_cast<char*>("application"),
            const_cast<char*>(SecretServiceCredentialStore::kApplication.data()));
        secret.hash_table_insert(table_, const_cast<char*>("key"), key_.data());
    }
    ~Attributes() { secret_.hash_table_unref(table_); }
    // A copy would release the same table twice.
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    [[nodiscard]] GHashTable* get() const noexcept { return table_; }

private:
    const SecretLibrary& secret_;
    std::string key_;
    GHashTable* table_;
};

// The service's reason for a failed call; its messages never carry the secret.
Status Failure(const SecretLibrary& secret, std::string_view what, std::string_view name,
               GError*& error) {
    std::string message = "the Secret Service could not " + std::string(what) + " \"" +
                          std::string(name) +
                          "\": " + (error != nullptr ? error->message : "unknown error");
    // The text was copied above because this frees the error; a null error is accepted too.
    secret.clear_error(&error);
    return Status::Error(std::move(message));
}

}  // namespace

SecretServiceCredentialStore::SecretServiceCredentialStore()
    : secret_(SecretLibrary::Load(unavailable_)) {}

Status SecretServiceCredentialStore::Store(std::string_view name, std::string_view value) {
    if (Status checked = CheckCredential(name, value); !checked) {
        return checked;
    }
    if (secret_ == nullptr) {
        return Status::Error(unavailable_);
    }
    const SecretLibrary& secret = *secret_;
    const Attributes attributes(secret, name);
    // The readable title of the item in a keyring manager; the name "token" gives "bramo: token".
    const std::string label = std::string(kApplication) + ": " + std::string(name);
    // The value is copied into the library's non-pageable memory.
    SecretValue* held = secret.value_new(value.empty() ? "" : value.data(),
                                         static_cast<gssize>(value.size()), "text/plain");
    GError* error = nullptr;
    // An item with the same attributes is updated, so storing a name again replaces its value.
    const gboolean stored =
        secret.password_storev_binary_sync(&Schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                           label.c_str(), held, nullptr, &error);
    // Drops this function's own reference before the result is looked at, so both outcomes release
    // it.
    secret.value_unref(held);
    if (stored == FALSE) {
        return Failure(secret, "store", name, error);
    }
    return Status::Ok();
}

CredentialRead SecretServiceCredentialStore::Read(std::string_view name) const {
    CredentialRead result;
    if (Status checked = CheckCredentialName(name); !checked) {
        result.status = std::move(checked);
        return result;
    }
    if (secret_ == nullptr) {
        result.status = Status::Error(unavailable_);
        return result;
    }
    const SecretLibrary& secret = *secret_;
    const Attributes attributes(secret, name);
    GError* error = nullptr;
    SecretValue* held =
        secret.password_lookupv_binary_sync(&Schema(), attributes.get(), nullptr, &error);
    // Null from the lookup means either a failure or no such item, and only the error tells them
    // apart. An absent item leaves the result as it was constructed.
    if (error != nullptr) {
        result.status = Failure(secret, "read", name, error);
    } else if (held != nullptr) {
        gsize length = 0;
        const gchar* data = secret.value_get(held, &length);
        // The explicit length keeps zero bytes inside the value.
        result.value = data != nullptr ? std::string(data, length) : std::string();
    }
    if (held != nullptr) {
        secret.value_unref(held);
    }
    return result;
}

// Repeating a delete succeeds, as an absent item is no error.
Status SecretServiceCredentialStore::Delete(std::string_view name) {
    if (Status checked = CheckCredentialName(name); !checked) {
        return checked;
    }
    if (secret_ == nullptr) {
        return Status::Error(unavailable_);
    }
    const SecretLibrary& secret = *secret_;
    const Attributes attributes(secret, name);
    GError* error = nullptr;
    // False with no error only says there was nothing to delete.
    secret.password_clearv_sync(&Schema(), attributes.get(), nullptr, &error);
    if (error != nullptr) {
        return Failure(secret, "delete", name, error);
    }
    return Status::Ok();
}

}  // namespace engine
