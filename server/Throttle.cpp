/*
 * Counts a check in the store against the 3600 seconds before it, takes it back on success and
 * words the refusal.
 */
#include "server/Throttle.h"

namespace server {

bool Throttle::Admit() const {
    return context_.storage.TakeAttempt(keys_, at_, at_ - 3600, context_.rules.failuresPerHour);
}

void Throttle::Forgive() const {
    context_.storage.ForgiveAttempt(keys_, at_);
}

Reply TooManyAttempts() {
    return Error(429, "Too many failed attempts. Try again later.");
}

}  // namespace server
