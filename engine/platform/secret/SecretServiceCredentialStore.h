#pragma once

#include <string_view>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Keeps secrets in the desktop's Secret Service (the login keyring), one item per name in
// the default collection, found by the attributes {application: "bramo", key: name}. Calls
// block until the service answers; choose this store only after ProbeSecretService succeeded.
class SecretServiceCredentialStore final : public CredentialStore {
public:
    // Name of the item schema, shown by keyring managers.
    static constexpr std::string_view kSchemaName = "org.bramo.Credential";
    // Value of the "application" attribute on every item the game keeps.
    static constexpr std::string_view kApplication = "bramo";

    // The store's calls, each one synchronous request to the service.
    Status Store(std::string_view name, std::string_view value) override;
    CredentialRead Read(std::string_view name) const override;
    Status Delete(std::string_view name) override;
};

}  // namespace engine
