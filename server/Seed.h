#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/Secrets.h"
#include "server/Storage.h"

namespace server {

// A large data set for measuring the backend: `users` accounts of which the first `players`
// can log in (each with an access code of its own), and `ledgerRows` points entries spread
// over all users and the last 400 days before `now`.
struct SeedSize {
    std::size_t users = 0;
    std::size_t players = 0;
    std::size_t ledgerRows = 0;
};

struct PlayerLogin {
    std::string uid;
    std::string code;
};

// Adds the data set to `storage` and returns the players' logins. Accounts that are not
// players have a hash of a code nobody knows.
std::vector<PlayerLogin> Seed(Storage& storage, const Secrets& secrets, const SeedSize& size,
                              std::int64_t now);

// The players file: one "uid code" line each, readable by its owner only.
void WritePlayers(const std::string& file, const std::vector<PlayerLogin>& players);
[[nodiscard]] std::vector<PlayerLogin> ReadPlayers(const std::string& file);

}  // namespace server
