#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/Status.h"

namespace engine {

// Longest accepted credential name, in bytes.
inline constexpr std::size_t kMaxCredentialNameBytes = 128;
// Largest accepted secret, in bytes of UTF-8.
inline constexpr std::size_t kMaxCredentialValueBytes = 16u * 1024u;

// What a read found: the secret when one is stored, or why the store could not answer.
struct [[nodiscard]] CredentialRead {
    // Ok when the store answered, whether or not it holds a secret under the name.
    Status status = Status::Ok();
    // The secret; empty when none is stored under the name or the store failed.
    std::optional<std::string> value;
};

// Keeps named secrets (access codes) where other users cannot read them. Names are ASCII
// letters, digits, '.', '_' and '-'; secrets are UTF-8 text. No implementation writes a
// secret to a log or into a message it returns. Calls block and come from one thread.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // Keeps `value` under `name`, replacing any secret stored there before.
    virtual Status Store(std::string_view name, std::string_view value) = 0;
    // The secret stored under `name`, if any.
    virtual CredentialRead Read(std::string_view name) const = 0;
    // Forgets the secret under `name`; forgetting a name that holds nothing succeeds.
    virtual Status Delete(std::string_view name) = 0;

    // Whether a secret is stored under `name`; also false when the store cannot answer,
    // which Read tells apart.
    [[nodiscard]] bool Has(std::string_view name) const { return Read(name).value.has_value(); }
};

// Refuses a name outside the accepted alphabet or length; the message quotes the name.
Status CheckCredentialName(std::string_view name);
// Refuses a bad name, or a secret that is not UTF-8 or is too large; the message never quotes
// the secret.
Status CheckCredential(std::string_view name, std::string_view value);

// Which kind of store a factory chose.
enum class CredentialBackend { SecretService, File };

// A store picked by a factory, with what was picked and why.
struct CredentialStoreChoice {
    // The store to use; never null.
    std::unique_ptr<CredentialStore> store;
    // What kind of store it is.
    CredentialBackend backend = CredentialBackend::File;
    // One sentence naming the store and, for the fallback, why the Secret Service was not used.
    std::string description;
};

// Looks up an environment variable the way std::getenv does: null when it is not set.
using CredentialEnvironment = std::function<const char*(const char*)>;

// Opens the Secret Service store; returns null and says why in `reason` when none answers.
using SecretServiceOpener = std::function<std::unique_ptr<CredentialStore>(std::string& reason)>;

// The store `openSecretService` gives, else a file store in `fallbackFolder`. Choosing logs
// one line; the fallback's line is a warning that names the file, never a secret.
[[nodiscard]] CredentialStoreChoice ChooseCredentialStore(
    const SecretServiceOpener& openSecretService, const std::filesystem::path& fallbackFolder);

}  // namespace engine
