/*
 * Fills a store with generated accounts and points entries, and passes the players' logins on
 * through a text file. Seed first makes the players' codes and hashes on several threads, then
 * builds and inserts accounts in batches on the calling thread, and last spreads ledger rows over
 * the uids it kept. WritePlayers and ReadPlayers are the two ends of the same file format, so a
 * change to one needs the same change in the other.
 */
#include "server/Seed.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace server {
namespace {

constexpr std::size_t kBatch = 10'000;

// `run` tells data sets seeded into one store apart, so their addresses never collide.
Account NewAccount(std::string_view run, std::size_t index, bool player, std::string hash,
                   std::string digest, std::int64_t now) {
    Account account;
    account.uid = Secrets::RandomHex(14);
    account.email = player ? "player" : "user";
    account.email += std::to_string(index);
    account.email += '.';
    account.email += run;
    account.email += "@load.example";
    account.wallet = "0x";
    account.wallet += Secrets::RandomHex(20);
    account.name = account.email.substr(0, account.email.find('@'));
    account.referralCode = Secrets::RandomHex(6);
    account.codeHash = std::move(hash);
    account.codeDigest = std::move(digest);
    account.createdAt = now;
    return account;
}

// The players' codes and their slow hashes, made on every core.
std::vector<std::pair<std::string, std::string>> PlayerCodes(const Secrets& secrets,
                                                             std::size_t count) {
    std::vector<std::pair<std::string, std::string>> codes(count);
    // hardware_concurrency may return 0 when the count is unknown; without the minimum of one, no
    // thread would start and the codes would stay empty.
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (std::size_t worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            // Each worker steps by the number of workers: with 4 of them, worker 1 takes 1, 5, 9
            // and so on. No two threads touch the same element and the vector never grows here, so
            // no lock is needed.
            for (std::size_t i = worker; i < count; i += workers) {
                codes[i].first = Secrets::NewAccessCode();
                codes[i].second = secrets.Hash(codes[i].first);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return codes;
}

}  // namespace

std::vector<PlayerLogin> Seed(Storage& storage, const Secrets& secrets, const SeedSize& size,
                              std::int64_t now) {
    // Players are the first of the users, so there can't be more of them than users.
    const std::size_t players = std::min(size.players, size.users);
    const auto codes = PlayerCodes(secrets, players);
    // One slow hash is shared by all accounts that are not players, as hashing for each would
    // dominate the run. Its code is dropped at once.
    const std::string nobodysHash = secrets.Hash(Secrets::NewAccessCode());
    const std::string run = Secrets::RandomHex(4);
    std::vector<PlayerLogin> logins;
    std::vector<std::string> uids;
    std::vector<Account> batch;
    for (std::size_t i = 0; i < size.users; ++i) {
        const bool player = i < players;
        // The digest column is unique, so the others get random digests of their own: 32 bytes
        // give 64 hex characters, as long as a real digest.
        Account account =
            player ? NewAccount(run, i, true, codes[i].second, secrets.Digest(codes[i].first), now)
                   : NewAccount(run, i, false, nobodysHash, Secrets::RandomHex(32), now);
        if (player) {
            // The uid is copied here and into uids before the account is moved into the batch,
            // which leaves it empty.
            logins.push_back(PlayerLogin{account.uid, codes[i].first});
        }
        uids.push_back(account.uid);
        batch.push_back(std::move(account));
        // Flushes on a full batch and at the last user: 25,000 users go in as 10,000, 10,000 and
        // 5,000.
        if (batch.size() == kBatch || i + 1 == size.users) {
            storage.InsertAccounts(batch);
            batch.clear();
        }
    }
    // The fixed seed repeats the same picks, amounts and ages for the same sizes, although the
    // uids themselves differ between runs.
    std::mt19937_64 random(7);
    std::vector<PointsEntry> entries;
    // Without users there is nobody to give points to, and the test also keeps the modulo below
    // from dividing by zero.
    for (std::size_t i = 0; i < size.ledgerRows && !uids.empty(); ++i) {
        entries.push_back({uids[random() % uids.size()],
                           static_cast<std::int64_t>(1 + random() % 2), "LEVEL_COMPLETE", "bramo",
                           now - static_cast<std::int64_t>(random() % (400 * 86'400))});
        if (entries.size() == kBatch || i + 1 == size.ledgerRows) {
            storage.AddPointsBatch(entries);
            entries.clear();
        }
    }
    return logins;
}

void WritePlayers(const std::string& file, const std::vector<PlayerLogin>& players) {
    const mode_t previous = ::umask(077);
    std::ofstream out(file, std::ios::trunc);
    ::umask(previous);
    for (const PlayerLogin& player : players) {
        out << player.uid << ' ' << player.code << '\n';
    }
    // Flushing first brings out errors of writes still held in the buffer, which would otherwise
    // pass unnoticed.
    if (!out.flush()) {
        throw std::runtime_error("cannot write the players file " + file);
    }
}

std::vector<PlayerLogin> ReadPlayers(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read the players file " + file);
    }
    std::vector<PlayerLogin> players;
    PlayerLogin player;
    // Fields are split at white space, which neither hex uids nor access codes contain. Reading
    // stops at the first incomplete pair, and an empty file gives an empty list.
    while (in >> player.uid >> player.code) {
        players.push_back(player);
    }
    return players;
}

}  // namespace server
