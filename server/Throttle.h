#pragma once

#include <string>
#include <vector>

#include "server/Context.h"

namespace server {

// Failed checks of secrets (access codes, verification codes), counted under each of its keys
// (an identifier, the client address) over the last hour. Once any count reaches the limit,
// further checks are refused without looking at the secret, right or wrong.
class Throttle {
public:
    Throttle(Context& context, std::vector<std::string> keys)
        : context_(context), keys_(std::move(keys)) {}

    [[nodiscard]] bool Blocked() const;
    void RecordFailure() const;

private:
    Context& context_;
    std::vector<std::string> keys_;
};

[[nodiscard]] Reply TooManyAttempts();

}  // namespace server
