#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/CredentialStore.h"

namespace engine {
class World;
}

namespace account {

// Names of the secrets the account screens keep.
inline constexpr std::string_view kAccessCodeKey = "accessCode";
inline constexpr std::string_view kRegistrationAccessCodeKey = "RegistrationAccessCode";

// The current world's protected credential store: every reader and writer of an access code
// goes through it, never through the preference store. A world holds secrets in memory until
// the program installs the desktop's store. Failures are logged by name, never with a secret.
class Credentials {
public:
    static engine::CredentialStore& Install(engine::World& world,
                                            std::unique_ptr<engine::CredentialStore> store);

    [[nodiscard]] static std::optional<std::string> Read(std::string_view name);
    // The secret, or empty when none is stored or the store cannot answer.
    [[nodiscard]] static std::string ReadOrEmpty(std::string_view name);
    static void Store(std::string_view name, std::string_view value);
    static void Delete(std::string_view name);
    [[nodiscard]] static bool Has(std::string_view name);
};

}  // namespace account
