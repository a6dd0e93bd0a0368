// Several server processes on one PostgreSQL database, hit at the same time: the rules that
// must hold across processes hold, because the database enforces them.

#include <atomic>
#include <cstdlib>
#include <latch>
#include <regex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "ChildProcess.h"
#include "LoopbackBackend.h"
#include "TempFolder.h"
#include "TestPostgres.h"

namespace {

using server::Json;

// The two-device test addresses processes 0 to 3 by index, so this cannot go below four.
constexpr int kProcesses = 4;

// Four bramo-server processes sharing one fresh database, an outbox and a digest key.
class ServerFleet : public ::testing::Test {
protected:
    // The keys are set in the environment first because child processes inherit it when they
    // start. The members, and so the database, are ready before this body runs.
    ServerFleet() {
        ::setenv("BRAMO_PLATFORM_API_KEY", kTestKeys.platform.c_str(), 1);
        ::setenv("BRAMO_SCREEN_API_KEY", kTestKeys.screen.c_str(), 1);
        // Migrated once here, so the processes start on a ready schema as in production.
        admin = std::make_unique<server::BackendServer>(Options());
        for (int i = 0; i < kProcesses; ++i) {
            // Port 0 gives each process its own free port. The paths and the cheap hash setting
            // repeat those in Options(), so the admin server and the processes work on the same
            // data in the same way.
            processes.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
                BRAMO_SERVER_PROGRAM, "serve", "--db", database, "--outbox",
                (folder.path() / "outbox").string(), "--key-file",
                (folder.path() / "digest.key").string(), "--port", "0", "--threads", "8",
                "--db-connections", "4", "--cheapest-hashes"}));
            std::string seen;
            const std::string line = processes.back()->AwaitLine("bramo-server: serving",
                                                                 std::chrono::seconds(30), seen);
            if (line.empty()) {
                throw std::runtime_error("a server process did not start:\n" + seen);
            }
            // The port is whatever follows the last colon: a line ending in ":45123" gives 45123.
            ports.push_back(std::stoi(line.substr(line.rfind(':') + 1)));
        }
    }

    // Describes the admin server, which lives in the test process. It shares the processes'
    // database, outbox and digest key, so accounts it creates are valid for them and mails they
    // write are visible to it.
    server::ServerOptions Options() const {
        server::ServerOptions options;
        options.database = database;
        options.outbox = folder.path() / "outbox";
        options.keyFile = folder.path() / "digest.key";
        options.keys = kTestKeys;
        options.hashCost = server::HashCost::Minimum();
        return options;
    }

    // Runs `request(i)` for i in [0, count) from `threads` threads that start together;
    // request i goes to process i % 4. Returns the answers' statuses, by i.
    std::vector<int> AllAtOnce(
        int count, int threads,
        const std::function<httplib::Result(httplib::Client&, int)>& request) {
        // Each worker writes only the slots of its own requests and the vector never changes size,
        // so no lock is needed.
        std::vector<int> statuses(static_cast<std::size_t>(count), 0);
        // Holds every worker until the last one has been created, so that the requests really
        // collide.
        std::latch start(threads);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                start.arrive_and_wait();
                // Stepping by the thread count deals out the requests without overlap. With 200
                // requests and 50 threads, thread 3 sends 3, 53, 103 and 153, which go to
                // processes 3, 1, 3 and 1.
                for (int i = t; i < count; i += threads) {
                    httplib::Client client("127.0.0.1",
                                           ports[static_cast<std::size_t>(i % kProcesses)]);
                    // Many requests queue for the same rows, so a slow answer must not be mistaken
                    // for a lost one.
                    client.set_read_timeout(std::chrono::seconds(60));
                    const httplib::Result result = request(client, i);
                    // No answer at all becomes -1, which matches no HTTP status and so upsets the
                    // exact counts in the tests.
                    statuses[static_cast<std::size_t>(i)] = result ? result->status : -1;
                }
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        return statuses;
    }

    static httplib::Headers Key(const std::string& key) { return {{"Authorization", key}}; }

    // Members are destroyed in reverse order, so the processes and the admin server go before the
    // folder that holds their files.
    TempFolder folder{"bramo-fleet"};
    std::string database = TestPostgres::Shared().NewDatabase();
    std::unique_ptr<server::BackendServer> admin;
    std::vector<std::unique_ptr<ChildProcess>> processes;
    std::vector<int> ports;
};

std::size_t CountOf(const std::vector<int>& statuses, int status) {
    return static_cast<std::size_t>(std::count(statuses.begin(), statuses.end(), status));
}

TEST_F(ServerFleet, ConcurrentDailyClaimsForOneUserGrantOne) {
    const auto user = admin->accounts().CreateAccount("runner@example.com", "", "");
    ASSERT_TRUE(user);
    const std::string body = engine::DumpCompact(Json{
        {"uid", user->uid}, {"qor_gold_claimed", 1}, {"type", "DAILY"}, {"game_name", "bramo"}});
    const std::vector<int> statuses = AllAtOnce(200, 50, [&](httplib::Client& client, int) {
        return client.Post("/addDailyReward", Key(kTestKeys.platform), body, "application/json");
    });
    EXPECT_EQ(CountOf(statuses, 200), 1u);
    // 1 + 199 = 200 accounts for every request, so none was dropped or ended in a server error.
    EXPECT_EQ(CountOf(statuses, 409), 199u);
    const Json points = admin->points().UserPointsById(Json{{"uid", user->uid}}).body["document"];
    // Each claim is worth 1, so a second grant would show here even if its request had been
    // answered with 409.
    EXPECT_EQ(points["daily_qor_gold"], 1);
    EXPECT_EQ(points["all_time_qor_gold"], 1);
}

TEST_F(ServerFleet, ConcurrentRegistrationsOfOneAddressCreateOneAccount) {
    // Registering needs a code from the mail, so one is requested first. All 100 requests then
    // present that same valid code, and only one may use it.
    ASSERT_EQ(admin->accounts().EmailVerifier(Json{{"email", "new@example.com"}}).status, 200);
    const std::optional<server::Mail> mail = admin->outbox().Latest("new@example.com");
    ASSERT_TRUE(mail);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(mail->body, match, std::regex(" is ([0-9]{6})")));
    const std::string body = engine::DumpCompact(
        Json{{"email", "new@example.com"}, {"verification_code", match[1].str()}});
    const std::vector<int> statuses = AllAtOnce(100, 50, [&](httplib::Client& client, int) {
        return client.Post("/userRegistration", Key(kTestKeys.screen), body, "application/json");
    });
    EXPECT_EQ(CountOf(statuses, 200), 1u);
    const std::optional<server::Account> account =
        admin->storage().AccountByEmail("new@example.com");
    ASSERT_TRUE(account);
    // One access code was made and mailed: the one account's.
    std::size_t codeMails = 0;
    for (const server::Mail& sent : admin->outbox().List()) {
        // Counts by subject, since the outbox also holds the mail with the verification code.
        codeMails += sent.subject == "Your Bramo access code" ? 1u : 0u;
    }
    EXPECT_EQ(codeMails, 1u);
}

TEST_F(ServerFleet, ConcurrentWrongCodesAreCheckedOnlyUpToTheLimit) {
    ASSERT_TRUE(admin->accounts().CreateAccount("runner@example.com", "", ""));
    const std::string body =
        engine::DumpCompact(Json{{"email", "runner@example.com"}, {"code", "WRONGWRONG00"}});
    // All 60 guesses concern one account but are spread over four processes. A limit counted
    // separately in each process would let up to four times as many through.
    const std::vector<int> statuses = AllAtOnce(60, 30, [&](httplib::Client& client, int) {
        return client.Post("/checkAccessCode", Key(kTestKeys.platform), body, "application/json");
    });
    // Ten guesses are checked and found wrong, and the other 50 are turned away: 10 + 50 = 60, so
    // the limit is exact even under the race.
    EXPECT_EQ(CountOf(statuses, 401), 10u);
    EXPECT_EQ(CountOf(statuses, 429), 50u);
}

TEST_F(ServerFleet, InterleavedUploadsFromTwoDevicesEndWithTheLastOne) {
    const auto user = admin->accounts().CreateAccount("runner@example.com", "", "");
    ASSERT_TRUE(user);
    // Device d sends levels d, d + 2, d + 4, ... one after another, both at once, each
    // through two of the processes in turn.
    constexpr int kUploads = 1000;
    std::atomic<int> failures{0};
    std::latch start(2);
    std::vector<std::thread> devices;
    for (int device = 0; device < 2; ++device) {
        devices.emplace_back([&, device] {
            // Device 0 uses processes 0 and 1, device 1 uses 2 and 3. Each thread has its own
            // clients, so they share no connection.
            httplib::Client clients[2] = {
                httplib::Client("127.0.0.1", ports[static_cast<std::size_t>(2 * device)]),
                httplib::Client("127.0.0.1", ports[static_cast<std::size_t>(2 * device + 1)])};
            start.arrive_and_wait();
            for (int level = device; level < kUploads; level += 2) {
                const Json upload{
                    {"uid", user->uid},
                    {"code", user->accessCode},
                    {"game_name", "bramo"},
                    {"game_data", Json{{"bramo_current_level", level}, {"bramo_exit", 200}}}};
                // The next upload starts only after this answer, which gives each device a strict
                // order. Halving the level removes the step of two, so levels 1, 3, 5 and 7 use
                // clients 0, 1, 0 and 1.
                const httplib::Result result =
                    clients[level / 2 % 2].Post("/updateUserGameData", Key(kTestKeys.platform),
                                                engine::DumpCompact(upload), "application/json");
                // Failures are only counted here, in an atomic because both threads add to it, and
                // are checked once after the joins.
                failures += result && result->status == 200 ? 0 : 1;
            }
        });
    }
    for (std::thread& device : devices) {
        device.join();
    }
    EXPECT_EQ(failures.load(), 0);
    Json stored;
    ASSERT_TRUE(engine::ParseJson(*admin->storage().GameDataOf(user->uid, "bramo"), stored).ok());
    // Device 0 ends with 998 and device 1 with 999, and either may finish last. A lower level
    // would mean that an older upload had overwritten a newer one.
    EXPECT_TRUE(stored["bramo_current_level"] == kUploads - 2 ||
                stored["bramo_current_level"] == kUploads - 1)
        << stored;
    EXPECT_EQ(stored["bramo_exit"], 200);
}

}  // namespace
