#pragma once

#include <string>
#include <vector>

#include "server/Context.h"

namespace server {

// Failed checks of secrets (access codes, verification codes), counted under each of its keys
// (an identifier, the client address) over the last hour. Once any count reaches the limit,
// further checks are refused without looking at the secret, right or wrong. A check counts as
// failed from the moment it is admitted until it is forgiven, so checks running at the same
// time, in this process or another, cannot pass the limit together.
class Throttle {
public:
    Throttle(Context& context, std::vector<std::string> keys)
        : context_(context), keys_(std::move(keys)), at_(context.clock()) {}

    // False when a key is at its limit: the check must not look at the secret.
    [[nodiscard]] bool Admit() const;
    // The admitted check passed (or never looked at a secret): it is not counted.
    void Forgive() const;

private:
    Context& context_;
    std::vector<std::string> keys_;
    std::int64_t at_;
};

[[nodiscard]] Reply TooManyAttempts();

}  // namespace server
