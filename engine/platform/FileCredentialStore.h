#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Keeps secrets in one JSON file that only this user can read: mode 0600 in a folder of mode
// 0700, both created with those modes and tightened when found looser. Each change writes a
// new file next to the old one and renames it over, so a crash leaves one or the other.
// Nothing is cached: every call reads the file again.
class FileCredentialStore final : public CredentialStore {
public:
    // Name of the file inside the folder.
    static constexpr std::string_view kFileName = "credentials.json";
    // Largest file the store reads or writes, in bytes.
    static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;

    // Nothing on disk is touched until the first call.
    explicit FileCredentialStore(std::filesystem::path folder);

    // The file that holds the secrets.
    [[nodiscard]] std::filesystem::path file() const;

    // A file that cannot be read is replaced by one that holds only this secret, with a
    // warning; Read and Delete report it instead.
    Status Store(std::string_view name, std::string_view value) override;
    CredentialRead Read(std::string_view name) const override;
    Status Delete(std::string_view name) override;

private:
    std::filesystem::path folder_;
    // Whether temporary files left by an earlier crash have been removed.
    mutable bool swept_ = false;
};

}  // namespace engine
