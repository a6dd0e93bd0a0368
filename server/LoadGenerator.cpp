/*
 * Runs one thread per simulated player, each repeating the steps from VisitSteps until the shared
 * request budget or the deadline is used up. LoadOptionsError must have accepted the options
 * first, because PlayLoad relies on parsable servers and non-empty lists. Each thread records
 * latencies and failures in its own Samples, and only after all threads are joined are these
 * merged, sorted and reduced to percentiles. FormatReport then turns the result into text.
 */
#include "server/LoadGenerator.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include <httplib.h>

#include "server/Reply.h"

namespace server {
namespace {

struct Target {
    std::string host;
    int port = 0;
};

// "http://HOST:PORT" with a loopback HOST; none for anything else.
std::optional<Target> LoopbackTarget(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (!url.starts_with(kScheme)) {
        return std::nullopt;
    }
    url.remove_prefix(kScheme.size());
    const std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    Target target;
    target.host = std::string(url.substr(0, colon));
    const std::string port(url.substr(colon + 1));
    // Only one to five digits reach std::stoi, so it cannot throw; 99999 passes here and is
    // refused by the range check below.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    target.port = std::stoi(port);
    in_addr v4{};
    const bool loopbackV4 =
        inet_pton(AF_INET, target.host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
    if (target.host == "localhost" || target.host == "[::1]") {
        // Literal addresses avoid a name lookup, and let PlayLoad recognise "localhost" when it
        // compares the host with 127.0.0.1. The brackets belong to the URL form only.
        target.host = target.host == "localhost" ? "127.0.0.1" : "::1";
    } else if (!loopbackV4) {
        return std::nullopt;
    }
    if (target.port <= 0 || target.port > 65535) {
        return std::nullopt;
    }
    return target;
}

// The address player `index` sends from: 127.1.x.y, apart from the servers' 127.0.0.1.
std::string PlayerAddress(std::size_t index) {
    char text[32];
    std::snprintf(text, sizeof text, "127.1.%zu.%zu", (index / 250) % 250, index % 250 + 1);
    return text;
}

// The points follow the level, so level 3 reports 30.
Json GameData(std::int64_t level, std::int64_t exit) {
    return Json{{"bramo_ingame_points", level * 10},
                {"bramo_current_level", level},
                {"bramo_ingame_keys", 0},
                {"bramo_character_unlocked", 0},
                {"bramo_character_progress", 0.5},
                {"bramo_unlock_skin_index", 0},
                {"bramo_exit", exit},
                {"bramo_level_unlocked", 0},
                {"bramo_current_version", 15}};
}

// The login check and the progress upload share this body and differ only in level and exit.
Json Payload(const PlayerLogin& login, std::int64_t level, std::int64_t exit) {
    return Json{{"email", ""},
                {"uid", login.uid},
                {"qor_gold_claimed", 0},
                {"sub_event", ""},
                {"type", ""},
                {"comment", ""},
                {"address", ""},
                {"game_name", "bramo"},
                {"code", login.code},
                {"ip_address", "192.1.1.1"},
                {"game_data", GameData(level, exit)}};
}

// One request of a visit: its name, and how it is sent; true when it got the answer the
// game expects.
struct Step {
    const char* name;
    std::function<bool(httplib::Client&, const PlayerLogin&, std::int64_t visit)> send;
};

// A result without a response tests false, so a connection error or timeout counts as a failure.
// With the default, only 200 is accepted.
bool Ok(const httplib::Result& result, int alsoFine = 200) {
    return result && (result->status == 200 || result->status == alsoFine);
}

// The position of a step in this list is also its index in Samples and in the report's kinds. The
// lambdas hold copies of the headers and helpers, since they are called after this function has
// returned.
std::vector<Step> VisitSteps(const ApiKeys& keys) {
    const httplib::Headers platform{{"Authorization", keys.platform}};
    const auto post = [platform](httplib::Client& client, const char* path, const Json& body,
                                 int alsoFine = 200) {
        return Ok(client.Post(path, platform, engine::DumpCompact(body), "application/json"),
                  alsoFine);
    };
    const auto get = [platform](httplib::Client& client, const std::string& path) {
        return Ok(client.Get(path, platform));
    };
    return {
        {"login check",
         [post](httplib::Client& client, const PlayerLogin& login, std::int64_t) {
             return post(client, "/checkAccessCode", Payload(login, 1, 0));
         }},
        {"progress load",
         [get](httplib::Client& client, const PlayerLogin& login, std::int64_t) {
             return get(client, "/getGameDataForUser?uid=" + login.uid + "&game_name=bramo");
         }},
        {"daily claim",
         [post](httplib::Client& client, const PlayerLogin& login, std::int64_t) {
             // Once a day per player; the other claims of the day are refused with 409.
             return post(client, "/addDailyReward",
                         Json{{"uid", login.uid},
                              {"qor_gold_claimed", 1},
                              {"ip_address", "192.168.0.1"},
                              {"sub_event", "GAME"},
                              {"type", "DAILY"},
                              {"game_name", "bramo"},
                              {"comment", "Points earned on daily claim"}},
                         409);
         }},
        {"progress upload",
         [post](httplib::Client& client, const PlayerLogin& login, std::int64_t visit) {
             // The visit number serves as the level, so a player's uploads rise from one visit to
             // the next.
             return post(client, "/updateUserGameData", Payload(login, visit, 200));
         }},
        {"leaderboards",
         [get](httplib::Client& client, const PlayerLogin&, std::int64_t) {
             return get(client, "/getAllLeaderboards?limit=10");
         }},
        {"profile",
         [get](httplib::Client& client, const PlayerLogin& login, std::int64_t) {
             return get(client, "/getUserDataById?user_id=" + login.uid);
         }},
        {"points",
         [get](httplib::Client& client, const PlayerLogin& login, std::int64_t) {
             return get(client, "/getUserPointsById?uid=" + login.uid);
         }},
    };
}

// Latencies in milliseconds, one list per kind of request, and the failures of each kind.
struct Samples {
    std::vector<std::vector<double>> latencies;
    std::vector<std::size_t> failures;
};

// Needs an ascending list and a fraction from 0 to 1. The rank is rounded down: with 10 samples,
// 0.99 gives 8.91 and so index 8, the ninth value.
double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0.0;
    }
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

}  // namespace

// Reports the first problem found. The checks for empty lists also protect PlayLoad, which takes
// indexes modulo the number of servers and logins.
std::string LoadOptionsError(const LoadOptions& options) {
    if (options.servers.empty()) {
        return "no server to load";
    }
    for (const std::string& server : options.servers) {
        if (!LoopbackTarget(server)) {
            return "not a loopback http address: " + server + " (the load stays on this machine)";
        }
    }
    if (options.logins.empty()) {
        return "no player logins";
    }
    if (options.players == 0 || options.players > kMaxPlayers) {
        return "players must be from 1 to " + std::to_string(kMaxPlayers);
    }
    if (options.requests == 0 || options.requests > kMaxRequests) {
        return "requests must be from 1 to " + std::to_string(kMaxRequests);
    }
    if (options.duration.count() <= 0 || options.duration > kMaxDuration) {
        return "seconds must be from 1 to " + std::to_string(kMaxDuration.count());
    }
    return {};
}

LoadReport PlayLoad(const LoadOptions& options) {
    const std::vector<Step> steps = VisitSteps(options.keys);
    std::vector<Target> targets;
    for (const std::string& server : options.servers) {
        targets.push_back(*LoopbackTarget(server));
    }
    std::atomic<std::size_t> issued{0};
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + options.duration;
    // fetch_add returns the count before the call, so with a limit of 3 just the callers that see
    // 0, 1 and 2 may go. Refused calls raise the counter too, so the report counts samples
    // instead. The deadline is tested only before sending; a request already under way is still
    // finished and counted.
    const auto mayGo = [&] {
        return issued.fetch_add(1) < options.requests &&
               std::chrono::steady_clock::now() < deadline;
    };
    // Sized before any thread starts and never resized, so each thread can keep a reference to its
    // own element and write without a lock.
    std::vector<Samples> samples(options.players);
    std::vector<std::thread> players;
    for (std::size_t index = 0; index < options.players; ++index) {
        // The index is copied because the loop goes on changing it; everything else is captured by
        // reference and stays alive until the joins below.
        players.emplace_back([&, index] {
            Samples& mine = samples[index];
            mine.latencies.resize(steps.size());
            mine.failures.resize(steps.size());
            // With two servers, players 0, 2 and 4 use the first and 1 and 3 the second. When
            // there are more players than logins, several play the same login.
            const Target& target = targets[index % targets.size()];
            const PlayerLogin& login = options.logins[index % options.logins.size()];
            for (std::int64_t visit = 1;; ++visit) {
                // A new client per visit makes each visit open its own connection, which closes
                // when the client goes out of scope.
                httplib::Client client(target.host, target.port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                client.set_connection_timeout(std::chrono::seconds(5));
                client.set_read_timeout(std::chrono::seconds(30));
                // An IPv4 source address cannot be used to reach ::1, and other loopback hosts
                // keep the default source.
                if (target.host == "127.0.0.1") {
                    client.set_interface(PlayerAddress(index));
                }
                for (std::size_t step = 0; step < steps.size(); ++step) {
                    if (!mayGo()) {
                        return;
                    }
                    const auto sent = std::chrono::steady_clock::now();
                    const bool ok = steps[step].send(client, login, visit);
                    // Failed requests are timed as well, so the request counts and percentiles
                    // include them.
                    mine.latencies[step].push_back(std::chrono::duration<double, std::milli>(
                                                       std::chrono::steady_clock::now() - sent)
                                                       .count());
                    mine.failures[step] += ok ? 0 : 1;
                }
            }
        });
    }
    // After the joins no thread writes samples any more, so they can be read without a lock. The
    // elapsed time taken next includes the last answers waited for.
    for (std::thread& player : players) {
        player.join();
    }
    LoadReport report;
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<double> all;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        LatencySummary kind;
        kind.name = steps[step].name;
        std::vector<double> latencies;
        for (const Samples& player : samples) {
            latencies.insert(latencies.end(), player.latencies[step].begin(),
                             player.latencies[step].end());
            kind.failures += player.failures[step];
        }
        std::sort(latencies.begin(), latencies.end());
        kind.requests = latencies.size();
        kind.p50Ms = Percentile(latencies, 0.50);
        kind.p99Ms = Percentile(latencies, 0.99);
        report.failures += kind.failures;
        // Overall percentiles need the single latencies; they cannot be worked out from the
        // percentiles of each kind.
        all.insert(all.end(), latencies.begin(), latencies.end());
        report.kinds.push_back(std::move(kind));
    }
    std::sort(all.begin(), all.end());
    report.requests = all.size();
    report.p50Ms = Percentile(all, 0.50);
    report.p90Ms = Percentile(all, 0.90);
    report.p99Ms = Percentile(all, 0.99);
    report.maxMs = all.empty() ? 0.0 : all.back();
    return report;
}

std::string FormatReport(const LoadReport& report, const LoadOptions& options) {
    std::string text;
    char line[256];
    // snprintf cuts a line that would not fit the buffer. The rate is given as 0 when no time has
    // passed, which avoids a division by zero.
    std::snprintf(line, sizeof line,
                  "%zu players on %zu server(s): %zu requests in %.1f s, %.0f requests/s, "
                  "%zu failed\n"
                  "latency p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                  options.players, options.servers.size(), report.requests, report.seconds,
                  report.seconds > 0 ? static_cast<double>(report.requests) / report.seconds : 0.0,
                  report.failures, report.p50Ms, report.p90Ms, report.p99Ms, report.maxMs);
    text += line;
    for (const LatencySummary& kind : report.kinds) {
        std::snprintf(line, sizeof line,
                      "  %-16s %8zu requests  p50 %8.2f ms  p99 %8.2f ms  %zu failed\n",
                      kind.name.c_str(), kind.requests, kind.p50Ms, kind.p99Ms, kind.failures);
        text += line;
    }
    return text;
}

}  // namespace server
