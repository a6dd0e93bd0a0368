#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Keeps secrets in memory for tests of code that uses a credential store. It checks names
// and secrets as the real stores do.
class MemoryCredentialStore final : public CredentialStore {
public:
    // The store's calls, on a map.
    Status Store(std::string_view name, std::string_view value) override;
    CredentialRead Read(std::string_view name) const override;
    Status Delete(std::string_view name) override;

    // Number of secrets held.
    [[nodiscard]] std::size_t size() const noexcept { return secrets_.size(); }

private:
    std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace engine
