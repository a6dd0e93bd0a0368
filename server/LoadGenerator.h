#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "server/Seed.h"
#include "server/ServerOptions.h"

namespace server {

// Simulated players playing the game's request mix against servers on this machine. Each
// player visits in turn: one connection, a login check, the progress load, the daily claim,
// a progress upload, the leaderboards, the profile and the points, then the connection
// closes. Players are spread over the servers and come from addresses of their own
// (127.1.x.y) when the servers listen on 127.0.0.1, so the per-address throttle sees
// players, not the load generator.
struct LoadOptions {
    // "http://127.0.0.1:8080" and the like: loopback addresses only.
    std::vector<std::string> servers;
    std::vector<PlayerLogin> logins;
    ApiKeys keys;
    std::size_t players = 16;
    // The run ends after this many requests or this long, whichever comes first.
    std::size_t requests = 10'000;
    std::chrono::seconds duration{60};
};

inline constexpr std::size_t kMaxPlayers = 4096;
inline constexpr std::size_t kMaxRequests = 10'000'000;
inline constexpr std::chrono::seconds kMaxDuration{3600};

struct LatencySummary {
    std::string name;
    std::size_t requests = 0;
    std::size_t failures = 0;
    double p50Ms = 0.0;
    double p99Ms = 0.0;
};

struct LoadReport {
    double seconds = 0.0;
    std::size_t requests = 0;
    std::size_t failures = 0;
    double p50Ms = 0.0;
    double p90Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    // One per kind of request, in the order of a visit.
    std::vector<LatencySummary> kinds;
};

// Why `options` cannot run (a server that is not on loopback, a bound out of range), or
// empty.
[[nodiscard]] std::string LoadOptionsError(const LoadOptions& options);

// Plays the load; the options must be valid.
[[nodiscard]] LoadReport PlayLoad(const LoadOptions& options);

// The report as the command prints it.
[[nodiscard]] std::string FormatReport(const LoadReport& report, const LoadOptions& options);

}  // namespace server
