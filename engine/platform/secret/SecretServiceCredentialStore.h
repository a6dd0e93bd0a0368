#pragma once

#include <string>
#include <string_view>

#include "engine/platform/CredentialStore.h"

namespace engine {

struct SecretLibrary;

// Keeps secrets in the desktop's Secret Service (the login keyring), one item per name in
// the default collection, found by the attributes {application: "bramo", key: name}. Calls
// block until the service answers; choose this store only after ProbeSecretService succeeded.
class SecretServiceCredentialStore final : public CredentialStore {
public:
    // Name of the item schema, shown by keyring managers.
    static constexpr std::string_view kSchemaName = "org.bramo.Credential";
    // Value of the "application" attribute on every item the game keeps.
    static constexpr std::string_view kApplication = "bramo";

    // Loads libsecret when it is not yet loaded; without it every call fails and says why.
    SecretServiceCredentialStore();

    // The store's calls, each one synchronous request to the service.
    Status Store(std::string_view name, std::string_view value) override;
    CredentialRead Read(std::string_view name) const override;
    Status Delete(std::string_view name) override;

private:
    // Why libsecret is missing; declared first, as loading it fills this.
    std::string unavailable_;
    const SecretLibrary* secret_;
};

}  // namespace engine
