#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/CredentialStore.h"

namespace engine {

// Keeps secrets in memory for tests of code that uses a credential store. It checks names
// and secrets as the real stores do, and can be told to fail every call.
class MemoryCredentialStore final : public CredentialStore {
public:
    // The store's calls, on a map; while a failure is set they return it and change nothing.
    Status Store(std::string_view name, std::string_view value) override;
    CredentialRead Read(std::string_view name) const override;
    Status Delete(std::string_view name) override;

    // Makes every later call fail with `reason` (as a store whose service went away does);
    // nullopt makes calls succeed again. The secrets already stored are kept.
    void SetFailure(std::optional<std::string> reason) { failure_ = std::move(reason); }
    // Number of secrets held.
    [[nodiscard]] std::size_t size() const noexcept { return secrets_.size(); }

private:
    std::map<std::string, std::string, std::less<>> secrets_;
    std::optional<std::string> failure_;
};

}  // namespace engine
