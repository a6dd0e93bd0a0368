/*
 * Checks the load generator first on its options alone, then in a real run. A table of settings
 * goes through LoadOptionsError, which returns the reason for a refusal as text. The run plays
 * three registered users against a loopback backend, and its report is compared with itself and
 * with what the server stored.
 */
#include <gtest/gtest.h>

#include "LoopbackBackend.h"
#include "server/LoadGenerator.h"

namespace {

// One row of the table; the loop adds a single server and login to make full options.
struct OptionsCase {
    const char* server;
    std::size_t players;
    std::size_t requests;
    std::int64_t seconds;
    const char* error;  // a piece of the refusal, or empty when the options run
};

TEST(LoadGenerator, RunsOnlyAgainstLoopbackAndWithinItsBounds) {
    // Each refused row changes one value of the accepted first row, so the expected reason can
    // come only from that value. Port 99999 is above the highest port, 65535, and an address
    // without a port is refused too.
    const OptionsCase cases[] = {
        {"http://127.0.0.1:8080", 16, 1000, 10, ""},
        {"http://127.5.6.7:8080", 16, 1000, 10, ""},
        {"http://localhost:8080", 16, 1000, 10, ""},
        {"http://[::1]:8080", 16, 1000, 10, ""},
        {"http://10.0.0.1:8080", 16, 1000, 10, "not a loopback"},
        {"http://example.com:80", 16, 1000, 10, "not a loopback"},
        {"http://127.0.0.1.example.com:80", 16, 1000, 10, "not a loopback"},
        {"https://127.0.0.1:8080", 16, 1000, 10, "not a loopback"},
        {"http://127.0.0.1:99999", 16, 1000, 10, "not a loopback"},
        {"http://127.0.0.1", 16, 1000, 10, "not a loopback"},
        {"http://127.0.0.1:8080", 0, 1000, 10, "players"},
        {"http://127.0.0.1:8080", server::kMaxPlayers + 1, 1000, 10, "players"},
        {"http://127.0.0.1:8080", 16, server::kMaxRequests + 1, 10, "requests"},
        {"http://127.0.0.1:8080", 16, 1000, 0, "seconds"},
        {"http://127.0.0.1:8080", 16, 1000, 3601, "seconds"},
    };
    for (const OptionsCase& c : cases) {
        server::LoadOptions options;
        options.servers = {c.server};
        options.logins = {{"u", "c"}};
        options.players = c.players;
        options.requests = c.requests;
        options.duration = std::chrono::seconds(c.seconds);
        const std::string error = server::LoadOptionsError(options);
        // A refusal is matched by a piece of its text. Accepted rows need their own comparison,
        // since searching for an empty piece succeeds in any message.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "") << c.server;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.server << ": " << error;
        }
    }
}

TEST(LoadGenerator, PlaysTheWholeVisitWithoutFailuresAndStopsAtItsCount) {
    LoopbackBackend loopback;
    std::vector<server::PlayerLogin> logins;
    for (const char* email : {"a@example.com", "b@example.com", "c@example.com"}) {
        const LoopbackBackend::User user = loopback.Register(email);
        logins.push_back({user.uid, user.code});
    }
    server::LoadOptions options;
    options.servers = {"http://127.0.0.1:" + std::to_string(loopback.port)};
    options.logins = logins;
    options.keys = kTestKeys;
    // As many players as logins, so that each user gets played and the storage checks below can
    // cover all three.
    options.players = 3;
    options.requests = 140;
    const server::LoadReport report = server::PlayLoad(options);
    EXPECT_EQ(report.requests, 140u);
    EXPECT_EQ(report.failures, 0u);
    ASSERT_EQ(report.kinds.size(), 7u);
    std::size_t sum = 0;
    for (const server::LatencySummary& kind : report.kinds) {
        // A kind that never ran would mean the visit was cut short or a step skipped.
        EXPECT_GT(kind.requests, 0u) << kind.name;
        sum += kind.requests;
    }
    // The kinds must add up to the total of 140, so no request is lost or counted twice.
    EXPECT_EQ(sum, report.requests);
    EXPECT_LE(report.p50Ms, report.p99Ms);
    // Each player claimed its one daily reward; their uploads were kept.
    for (const server::PlayerLogin& login : logins) {
        // Reading the storage directly shows that the writes were kept, not merely answered with
        // success.
        EXPECT_TRUE(loopback.server->storage().LastDailyClaim(login.uid));
        EXPECT_TRUE(loopback.server->storage().GameDataOf(login.uid, "bramo"));
    }
    EXPECT_NE(server::FormatReport(report, options).find("requests/s"), std::string::npos);
}

}  // namespace
