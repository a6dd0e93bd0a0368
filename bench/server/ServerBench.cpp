// Throughput and latency of the reference backend under 64 concurrent clients on loopback,
// with a seeded store of 100,000 users and 1,000,000 ledger rows (BRAMO_BENCH_USERS and
// BRAMO_BENCH_LEDGER shrink it), and the cost of one access-code hash at the real cost.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BackendLoad.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "game/account/HandLaidBody.h"
#include "server/BackendServer.h"

namespace {

constexpr const char* kKey = "11111111-1111-4111-8111-111111111111";
constexpr const char* kCode = "BENCHCODE234";
// Used both as the number of requests kept in flight and as the server's thread count.
constexpr std::size_t kClients = 64;

// An unset or empty variable gives the fallback; text that does not start with a number gives 0.
std::size_t FromEnvironment(const char* name, std::size_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<std::size_t>(std::atoll(value))
                                              : fallback;
}

// prefix followed by the number (built by appending: GCC 12 misreports "text" + string).
std::string Numbered(const char* prefix, std::size_t number) {
    std::string out(prefix);
    out += std::to_string(number);
    return out;
}

// The seeded backend, built once for every benchmark of the run.
class SeededBackend {
public:
    SeededBackend() {
        // The process id in the name keeps benchmarks running at the same time out of each other's
        // database.
        folder_ = std::filesystem::temp_directory_path() /
                  ("bramo-server-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        server::ServerOptions options;
        options.database = folder_ / "bench.db";
        options.outbox = folder_ / "outbox";
        options.keys = {kKey, kKey, kKey, kKey};
        options.hashCost = server::HashCost::Minimum();
        options.threads = kClients;
        server_ = std::make_unique<server::BackendServer>(std::move(options));
        // Seeding writes through the server's own storage, so the server object must exist by now,
        // and it comes before Start so that no request meets a half-filled store.
        Seed();
        // Port 0 lets the system pick a free port; Start returns the one chosen, which Url needs,
        // so Url is of use only from here on.
        port_ = server_->Start("127.0.0.1", 0);
    }
    // The server is stopped and destroyed before its folder is removed, since the database and
    // outbox lie inside it.
    ~SeededBackend() {
        server_->Stop();
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] std::size_t users() const noexcept { return users_; }

private:
    void Seed() {
        const auto started = std::chrono::steady_clock::now();
        users_ = FromEnvironment("BRAMO_BENCH_USERS", 100'000);
        const std::size_t ledger = FromEnvironment("BRAMO_BENCH_LEDGER", 1'000'000);
        // Every seeded user has the same code, hashed once (the cost of hashing is measured
        // on its own below); the lookup digests stay unique.
        server::Secrets secrets(server::HashCost::Minimum(), std::string(32, 'k'));
        const std::string hash = secrets.Hash(kCode);
        server::Storage& storage = server_->storage();
        std::vector<server::Account> accounts;
        for (std::size_t i = 0; i < users_; ++i) {
            server::Account account;
            account.uid = Numbered("u", i);
            account.email = Numbered("user", i) + "@bench.example";
            // The offset keeps every number at 11 digits, so padding with zeros cannot make two
            // wallets equal, as it would for 1 and 10. User 7 gets 0x10000000007, 13 characters,
            // and then 29 zeros to reach 42.
            account.wallet = Numbered("0x", 10'000'000'000 + i);
            account.wallet.append(42 - account.wallet.size(), '0');
            account.name = Numbered("user", i);
            account.referralCode = Numbered("r", i);
            account.codeHash = hash;
            account.codeDigest = Numbered("d", i);
            accounts.push_back(std::move(account));
        }
        storage.InsertAccounts(accounts);
        // A fixed seed repeats the same draws on each run, so stores of equal size get the same
        // users, points and ages.
        std::mt19937_64 random(7);
        const std::int64_t now = server::SystemClock()();
        std::vector<server::PointsEntry> entries;
        for (std::size_t i = 0; i < ledger; ++i) {
            // Braces evaluate their items from left to right, which fixes the order of the draws:
            // user, then 1 or 2 points, then an age below 400 days of 86,400 seconds.
            entries.push_back({Numbered("u", random() % users_),
                               static_cast<std::int64_t>(1 + random() % 2), "LEVEL_COMPLETE",
                               "bramo",
                               now - static_cast<std::int64_t>(random() % (400 * 86'400))});
            // Batches bound the memory held, and the second condition flushes the remainder:
            // 120,000 rows go in as 50,000, 50,000 and 20,000.
            if (entries.size() == 50'000 || i + 1 == ledger) {
                storage.AddPointsBatch(entries);
                entries.clear();
            }
        }
        std::fprintf(
            stderr, "seeded %zu users and %zu ledger rows in %.1f s\n", users_, ledger,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }

    std::filesystem::path folder_;
    std::unique_ptr<server::BackendServer> server_;
    std::size_t users_ = 0;
    int port_ = 0;
};

// The first call builds and seeds the backend, and later calls share it until the program exits. A
// run of the hash benchmark alone never calls this, so it skips the seeding.
SeededBackend& Backend() {
    static SeededBackend backend;
    return backend;
}

void Report(benchmark::State& state, LoadResult& result) {
    // Only successful requests count towards the throughput, while the seconds cover the failed
    // ones too.
    state.counters["requests_per_s"] =
        static_cast<double>(result.latencies.size()) / result.seconds;
    state.counters["p50_us"] = Percentile(result.latencies, 0.50);
    state.counters["p99_us"] = Percentile(result.latencies, 0.99);
    state.counters["failures"] = static_cast<double>(result.failures);
}

void BM_CheckAccessCode(benchmark::State& state) {
    // Fetched before the timing loop, so seeding stays out of the measured time.
    SeededBackend& backend = Backend();
    engine::CurlHttpClient client;
    const std::size_t total = static_cast<std::size_t>(state.range(0));
    std::mt19937 random(11);
    for (auto _ : state) {
        // RunLoad calls this on its own thread, one request at a time, so the generator captured
        // by reference needs no lock.
        LoadResult result = RunLoad(client, kClients, total, [&](std::size_t) {
            engine::HttpRequest request;
            request.method = engine::HttpMethod::Post;
            request.url = backend.Url("/checkAccessCode");
            request.headers = {{"Content-Type", "application/json"}, {"Authorization", kKey}};
            // Any index below users() names a seeded account, and all of them share kCode's hash,
            // so each request pairs an existing email with its code.
            request.body = account::EmailAndCodeBody(
                Numbered("user", random() % backend.users()) + "@bench.example", kCode,
                "192.168.0.1", "bramo");
            return request;
        });
        Report(state, result);
    }
}
// The argument is the number of requests in one iteration. With a single iteration, Report sets
// the counters once, from the whole load.
BENCHMARK(BM_CheckAccessCode)
    ->Arg(4000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_GetAllLeaderboards(benchmark::State& state) {
    SeededBackend& backend = Backend();
    engine::CurlHttpClient client;
    const std::size_t total = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        LoadResult result = RunLoad(client, kClients, total, [&](std::size_t) {
            engine::HttpRequest request;
            request.url = backend.Url("/getAllLeaderboards?limit=10");
            request.headers = {{"Authorization", kKey}};
            return request;
        });
        Report(state, result);
    }
}
BENCHMARK(BM_GetAllLeaderboards)
    ->Arg(4000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One access-code hash check at the cost the server uses by default.
void BM_VerifyAccessCodeHash(benchmark::State& state) {
    // Uses the default cost, unlike the seeded backend, which runs at the minimum. The hash is
    // made before the loop, so only Verify is timed.
    const server::Secrets secrets(server::HashCost{}, std::string(32, 'k'));
    const std::string hash = secrets.Hash(kCode);
    for (auto _ : state) {
        benchmark::DoNotOptimize(secrets.Verify(hash, kCode));
    }
}
BENCHMARK(BM_VerifyAccessCodeHash)->Unit(benchmark::kMillisecond);

}  // namespace
