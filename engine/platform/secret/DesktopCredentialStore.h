#pragma once

#include <chrono>
#include <filesystem>

#include "engine/platform/CredentialStore.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/secret/SecretServiceProbe.h"

namespace engine {

// The desktop's credential store: the Secret Service when one answers on the session bus
// within `probeTimeout`, else a file in `fallbackFolder` (with one warning saying so).
[[nodiscard]] CredentialStoreChoice OpenDesktopCredentialStore(
    const std::filesystem::path& fallbackFolder = DefaultDataFolder(),
    std::chrono::milliseconds probeTimeout = kSecretServiceProbeTimeout);

}  // namespace engine
