#pragma once

#include <cstdint>

#include "server/Outbox.h"
#include "server/Reply.h"
#include "server/Secrets.h"
#include "server/Storage.h"

namespace server {

// Tunable rules of the backend.
struct Rules {
    // How long a mailed verification code stays valid.
    std::int64_t verificationSeconds = 600;
    // Failed checks allowed per account and per address in an hour; the next is refused.
    std::int64_t failuresPerHour = 10;
    // Largest leaderboard a request may ask for.
    std::int64_t maxLeaderboard = 100;
};

// What every part of the backend's logic works with.
struct Context {
    Storage& storage;
    Outbox& outbox;
    const Secrets& secrets;
    Clock clock;
    Rules rules;
};

}  // namespace server
