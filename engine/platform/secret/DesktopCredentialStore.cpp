/*
 * Chooses the desktop's credential store by handing ChooseCredentialStore a callback that probes
 * the Secret Service first and yields either a store or a reason.
 */
#include "engine/platform/secret/DesktopCredentialStore.h"

#include <memory>
#include <string>

#include "engine/platform/secret/SecretServiceCredentialStore.h"

namespace engine {

CredentialStoreChoice OpenDesktopCredentialStore(const std::filesystem::path& fallbackFolder,
                                                 std::chrono::milliseconds probeTimeout) {
    const auto openSecretService =
        [probeTimeout](std::string& reason) -> std::unique_ptr<CredentialStore> {
        if (Status probed = ProbeSecretService(SessionBusAddress(), probeTimeout); !probed) {
            reason = probed.message();
            return nullptr;
        }
        // The successful probe has already loaded libsecret, so this constructor finds the
        // functions ready.
        return std::make_unique<SecretServiceCredentialStore>();
    };
    return ChooseCredentialStore(openSecretService, fallbackFolder);
}

}  // namespace engine
