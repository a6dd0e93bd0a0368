#include "server/Throttle.h"

namespace server {

bool Throttle::Blocked() const {
    const std::int64_t since = context_.clock() - 3600;
    const std::int64_t limit = context_.rules.failuresPerHour;
    for (const std::string& key : keys_) {
        if (context_.storage.FailuresSince(key, since) >= limit) {
            return true;
        }
    }
    return false;
}

void Throttle::RecordFailure() const {
    const std::int64_t now = context_.clock();
    for (const std::string& key : keys_) {
        context_.storage.RecordFailure(key, now);
    }
}

Reply TooManyAttempts() {
    return Error(429, "Too many failed attempts. Try again later.");
}

}  // namespace server
