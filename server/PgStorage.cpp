/*
 * Stores the server's accounts, verification codes, failed checks, points, game data, passes and
 * game records in PostgreSQL. The constructor opens the pool and brings the schema up to date
 * before any other method can run. A method then borrows a connection and runs one statement, or a
 * transaction where several must stand or fall together. Points are written twice in the same
 * transaction, as ledger rows and as running sums per period, so standings and boards read the
 * sums without adding up the ledger. Races between requests or processes are settled in the
 * database, by unique keys, conflict clauses and advisory locks.
 */
#include "server/PgStorage.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "server/RecordRows.h"

namespace server {
namespace {

// Each entry brings the schema from version i to i + 1; never edit one that has shipped. The
// tables and keys are those of the SQLite store, in PostgreSQL's types.
constexpr std::array kMigrations = {
    R"sql(
    CREATE TABLE accounts (
        uid TEXT PRIMARY KEY,
        email TEXT NOT NULL UNIQUE,
        wallet TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        referral_code TEXT NOT NULL UNIQUE,
        referred_by TEXT NOT NULL DEFAULT '',
        code_hash TEXT NOT NULL,
        code_digest TEXT NOT NULL UNIQUE,
        created_at BIGINT NOT NULL,
        last_login BIGINT NOT NULL DEFAULT 0);
    CREATE TABLE verifications (
        email TEXT PRIMARY KEY,
        code_digest TEXT NOT NULL,
        referral_code TEXT NOT NULL,
        expires_at BIGINT NOT NULL);
    CREATE TABLE failed_checks (key TEXT NOT NULL, at BIGINT NOT NULL);
    CREATE INDEX failed_checks_by_key ON failed_checks (key, at);
    CREATE TABLE points_ledger (
        id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
        uid TEXT NOT NULL,
        amount BIGINT NOT NULL,
        type TEXT NOT NULL,
        game TEXT NOT NULL,
        created_at BIGINT NOT NULL);
    CREATE INDEX points_ledger_by_user ON points_ledger (uid, created_at);
    CREATE TABLE period_totals (
        period INTEGER NOT NULL,
        period_key TEXT NOT NULL,
        uid TEXT COLLATE "C" NOT NULL,
        total BIGINT NOT NULL,
        PRIMARY KEY (period, period_key, uid));
    CREATE INDEX period_totals_by_total ON period_totals (period, period_key, total DESC, uid);
    CREATE TABLE daily_claims (
        uid TEXT NOT NULL,
        day TEXT NOT NULL,
        at BIGINT NOT NULL,
        PRIMARY KEY (uid, day));
    CREATE TABLE game_data (
        uid TEXT NOT NULL,
        game TEXT NOT NULL,
        data TEXT NOT NULL,
        updated_at BIGINT NOT NULL,
        PRIMARY KEY (uid, game));
    CREATE TABLE premium_passes (
        id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
        uid TEXT NOT NULL,
        purchased_at BIGINT NOT NULL,
        duration_days BIGINT NOT NULL);
    CREATE INDEX premium_passes_by_user ON premium_passes (uid);
    CREATE TABLE game_records (
        game TEXT PRIMARY KEY,
        version TEXT NOT NULL,
        update_status INTEGER NOT NULL,
        countdown_timer_seconds BIGINT NOT NULL,
        maze_size BIGINT NOT NULL,
        reward_on_complete BIGINT NOT NULL);
    INSERT INTO game_records VALUES ('game_bramo', '0.1.0', 0, 0, 0, 1);
    INSERT INTO game_records VALUES ('game_kesh_torvo', '1.0.0', 0, 60, 10, 1);
    CREATE TABLE base_users (
        uid TEXT PRIMARY KEY,
        ip TEXT NOT NULL,
        created_at BIGINT NOT NULL);
    )sql",
};

// Held while a process migrates, so processes that start together migrate one at a time.
constexpr const char* kMigrationLock = "SELECT pg_advisory_lock(6372616700)";
// Must name the same number as the lock, and run on the same connection, since a session lock
// belongs to the session that took it.
constexpr const char* kMigrationUnlock = "SELECT pg_advisory_unlock(6372616700)";

// The values in the order of the columns in kInsertAccount, which binds them by position as $1 to
// $10. A new column needs its place in both.
PgValues AccountValues(const Account& account) {
    PgValues values{account.uid,          account.email,      account.wallet,   account.name,
                    account.referralCode, account.referredBy, account.codeHash, account.codeDigest};
    // The two times are numbers, so they are appended after the text values and become $9 and $10.
    values.Add(account.createdAt).Add(account.lastLogin);
    return values;
}

// The conflict clause names no column, so a clash on any unique one (uid, email, wallet, referral
// code or code digest) inserts nothing instead of raising an error.
constexpr const char* kInsertAccount =
    "INSERT INTO accounts (uid, email, wallet, name, referral_code, referred_by, code_hash, "
    "code_digest, created_at, last_login) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
    "ON CONFLICT DO NOTHING";

// A text array in PostgreSQL's literal form, every element quoted and escaped, sent as one
// value (never spliced into a statement).
class ArrayLiteral {
public:
    // Quoting keeps a comma, a brace, an empty string or the word NULL as plain text. Inside the
    // quotes only a quote and a backslash have a meaning, so those two get a backslash in front:
    // a"b is written as "a\"b".
    void Add(std::string_view element) {
        // The first element also opens the array, so text_ is empty exactly as long as nothing has
        // been added.
        text_ += text_.empty() ? "{\"" : ",\"";
        for (char c : element) {
            if (c == '"' || c == '\\') {
                text_ += '\\';
            }
            text_ += c;
        }
        text_ += '"';
    }
    // Numbers are quoted as well, as in {"5","12"}; the cast in the statement, such as ::bigint[],
    // turns them back into numbers.
    void Add(std::int64_t number) { Add(std::to_string(number)); }
    // Closes a copy of the text, so more elements may be added afterwards. With no elements it
    // gives {}, which unnest expands to no rows.
    [[nodiscard]] std::string Text() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

// The period sums a set of ledger entries adds, one per (period, key, user).
using PeriodSums = std::map<std::tuple<std::int64_t, std::string, std::string>, std::int64_t>;

// Adds one entry to the sum of every period it counts towards. A "DAILY" entry of 2 points adds 2
// to all six sums; a "BONUS" entry adds only to the all-time sum with bonuses.
void AddToSums(const PointsEntry& entry, PeriodSums& sums) {
    // The keys come from the entry's own time, not from the current time, so a backdated entry
    // lands in the periods it is dated in.
    const PeriodKeys keys = PeriodKeysAt(entry.at);
    for (std::size_t period = 0; period < kPeriodCount; ++period) {
        if (!CountsTowards(entry.type, static_cast<Period>(period))) {
            continue;
        }
        // A missing sum starts at 0. Entries of 1 and 2 points for one user on one day become a
        // single daily row of 3. This merging is required: ON CONFLICT DO UPDATE fails if one
        // statement would change the same row twice.
        sums[{static_cast<std::int64_t>(period), keys[period], entry.uid}] += entry.amount;
    }
}

// Appends `entries` to the ledger and their sums to the period totals, in two statements.
// Sums are added in key order, so concurrent writers lock their rows in the same order.
void AppendPoints(PgConnection& db, const std::vector<PointsEntry>& entries) {
    // The five arrays must grow in step, one element each per entry: unnest pairs them by position
    // and fills a shorter one with NULL, which these columns refuse.
    ArrayLiteral uids, amounts, types, games, times;
    PeriodSums sums;
    for (const PointsEntry& entry : entries) {
        uids.Add(entry.uid);
        amounts.Add(entry.amount);
        types.Add(entry.type);
        games.Add(entry.game);
        times.Add(entry.at);
        AddToSums(entry, sums);
    }
    // One statement for any number of entries; the ids are given out by the table. An empty set
    // sends empty arrays and inserts nothing.
    db.Run(
        "INSERT INTO points_ledger (uid, amount, type, game, created_at) "
        "SELECT * FROM unnest($1::text[], $2::bigint[], $3::text[], $4::text[], $5::bigint[])",
        {uids.Text(), amounts.Text(), types.Text(), games.Text(), times.Text()});
    // The map is walked in ascending order of period, key and user, which gives the rows the fixed
    // order that keeps two writers from deadlocking.
    ArrayLiteral periods, keys, users, totals;
    for (const auto& [key, total] : sums) {
        periods.Add(std::get<0>(key));
        keys.Add(std::get<1>(key));
        users.Add(std::get<2>(key));
        totals.Add(total);
    }
    // The addition happens in the database on the current row, so no concurrent write is lost: a
    // stored total of 40 and a new sum of 3 give 43, whatever was read before.
    db.Run(
        "INSERT INTO period_totals (period, period_key, uid, total) "
        "SELECT * FROM unnest($1::integer[], $2::text[], $3::text[], $4::bigint[]) "
        "ON CONFLICT (period, period_key, uid) DO UPDATE "
        "SET total = period_totals.total + excluded.total",
        {periods.Text(), keys.Text(), users.Text(), totals.Text()});
}

}  // namespace

// The pool has to exist before Migrate borrows from it. An error while migrating leaves the
// constructor, so no store with a half-known schema comes into being.
PgStorage::PgStorage(const std::string& url, std::size_t connections) : pool_(url, connections) {
    Migrate();
}

// Runs the migrations that the database has not had yet. The version stored is the number already
// applied, which is also the index of the next one: at version 0 entry 0 runs and the version
// becomes 1; at version 1 the loop has nothing to do.
void PgStorage::Migrate() {
    // One connection is kept for the whole method, because the advisory lock is tied to it.
    auto db = pool_.Take();
    db->Exec(kMigrationLock);
    try {
        // Created and read only once the lock is held, so a second process sees the version left
        // by the first and skips what that one did.
        db->Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        PgResult read = db->Run("SELECT version FROM schema_version");
        std::int64_t current = 0;
        // A table just created has no row. The row added here stays the only one, which is why the
        // updates and reads of the version need no WHERE.
        if (read.Rows() == 0) {
            db->Exec("INSERT INTO schema_version VALUES (0)");
        } else {
            current = read.Int(0, 0);
        }
        for (auto i = static_cast<std::size_t>(current); i < kMigrations.size(); ++i) {
            // PostgreSQL can roll back table changes too, so the schema step and its version
            // number are committed together. A step that fails leaves the earlier ones in place,
            // and the next start resumes at that step.
            db->Transaction([&] {
                db->Exec(kMigrations[i]);
                PgValues version;
                version.Add(static_cast<std::int64_t>(i + 1));
                db->Run("UPDATE schema_version SET version = $1", version);
            });
        }
    } catch (...) {
        // A session lock outlives a failed statement. Unless it is released here, other processes
        // that start would wait for as long as this connection stays open.
        db->Exec(kMigrationUnlock);
        throw;
    }
    db->Exec(kMigrationUnlock);
}

std::int64_t PgStorage::schemaVersion() {
    auto db = pool_.Take();
    return db->Run("SELECT version FROM schema_version").Int(0, 0);
}

// False when an account with the same uid, email, wallet, referral code or code digest exists;
// that account is left as it was.
bool PgStorage::InsertAccount(const Account& account) {
    auto db = pool_.Take();
    return db->Run(kInsertAccount, AccountValues(account)).Changes() == 1;
}

// Accounts that clash with a stored one, or with an earlier one in the list, are skipped without
// notice. Any other error undoes the whole list.
void PgStorage::InsertAccounts(const std::vector<Account>& accounts) {
    auto db = pool_.Take();
    db->Transaction([&] {
        for (const Account& account : accounts) {
            db->Run(kInsertAccount, AccountValues(account));
        }
    });
}

std::optional<Account> PgStorage::AccountBy(AccountKey key, std::string_view value) {
    auto db = pool_.Take();
    // The column comes from the enum and only the value is bound, as $1. The statement's temporary
    // string lives until the end of this expression, long enough for the call.
    const PgResult found = db->Run(SelectAccountBy(key, "$1").c_str(), {value});
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    return AccountFromRow(PgRow(found, 0));
}

// Both forms of the code change in one statement, so they can't be seen out of step. A digest that
// belongs to another account breaks the unique key and raises an error; an unknown uid changes
// nothing.
void PgStorage::SetAccessCode(std::string_view uid, std::string_view hash,
                              std::string_view digest) {
    auto db = pool_.Take();
    db->Run("UPDATE accounts SET code_hash = $1, code_digest = $2 WHERE uid = $3",
            {hash, digest, uid});
}

void PgStorage::SetLastLogin(std::string_view uid, std::int64_t at) {
    auto db = pool_.Take();
    PgValues values;
    // Added in the order of the placeholders: the time is $1 and the user $2.
    values.Add(at).Add(uid);
    db->Run("UPDATE accounts SET last_login = $1 WHERE uid = $2", values);
}

// Stores a code unless the address still has one that is valid at `now`; false means the old code
// stays. With a stored expiry of 1000, a call at 999 changes nothing and a call at 1000 replaces
// the row.
bool PgStorage::PutVerification(const Verification& verification, std::int64_t now) {
    auto db = pool_.Take();
    PgValues values{verification.email, verification.codeDigest, verification.referralCode};
    values.Add(verification.expiresAt).Add(now);
    // One statement: of two requests for one address, only one finds no unexpired code.
    return db->Run(
                 "INSERT INTO verifications (email, code_digest, referral_code, expires_at) "
                 "VALUES ($1, $2, $3, $4) ON CONFLICT (email) DO UPDATE SET "
                 "code_digest = excluded.code_digest, referral_code = excluded.referral_code, "
                 "expires_at = excluded.expires_at WHERE verifications.expires_at <= $5",
                 values)
               .Changes() == 1;
}

// The query doesn't look at expires_at, so a row past its expiry is found too and the caller has
// to compare the time.
std::optional<Verification> PgStorage::VerificationFor(std::string_view email) {
    auto db = pool_.Take();
    const PgResult found = db->Run(
        "SELECT email, code_digest, referral_code, expires_at FROM verifications WHERE email = $1",
        {email});
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    return VerificationFromRow(PgRow(found, 0));
}

// Deleting an address that has no row is not an error.
void PgStorage::DeleteVerification(std::string_view email) {
    auto db = pool_.Take();
    db->Run("DELETE FROM verifications WHERE email = $1", {email});
}

// Records an attempt under all of the keys as a failure, or refuses it and records none if one key
// has reached the limit. The attempt counts from the start, and ForgiveAttempt takes it back, so
// attempts running side by side can't slip past the limit together. `since` should reach back no
// more than a day, as older rows are pruned.
bool PgStorage::TakeAttempt(const std::vector<std::string>& keys, std::int64_t at,
                            std::int64_t since, std::int64_t limit) {
    std::vector<std::string> ordered = keys;
    std::sort(ordered.begin(), ordered.end());
    auto db = pool_.Take();
    return db->Transaction([&] {
        // Checks under one key take turns until their transactions end; the keys are locked
        // in one order, so two checks never wait for each other.
        for (const std::string& key : ordered) {
            // The lock takes a number, so the key is hashed to 64 bits. Two keys with the same
            // hash merely share a lock. It is released when the transaction ends.
            db->Run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {key});
        }
        // All keys are counted before a row is written, so a refusal leaves no trace under the
        // others. With a limit of 5, four rows since `since` let the attempt through as the fifth,
        // and five refuse it.
        for (const std::string& key : ordered) {
            PgValues values{key};
            values.Add(since);
            if (db->Run("SELECT COUNT(*) FROM failed_checks WHERE key = $1 AND at >= $2", values)
                    .Int(0, 0) >= limit) {
                return false;
            }
        }
        for (const std::string& key : ordered) {
            PgValues values{key};
            // 86,400 seconds are one day. Pruning happens as a key is used, which keeps its rows
            // few without a separate clean-up job.
            values.Add(at - 86'400);
            // Failures older than a day no longer count for anything.
            db->Run("DELETE FROM failed_checks WHERE key = $1 AND at < $2", values);
            PgValues row{key};
            row.Add(at);
            db->Run("INSERT INTO failed_checks (key, at) VALUES ($1, $2)", row);
        }
        return true;
    });
}

// Takes back one recorded attempt per key. `at` must be the time given to TakeAttempt, since key
// and time are all that identify a row; if none matches, nothing is deleted.
void PgStorage::ForgiveAttempt(const std::vector<std::string>& keys, std::int64_t at) {
    auto db = pool_.Take();
    db->Transaction([&] {
        for (const std::string& key : keys) {
            PgValues values{key};
            values.Add(at);
            // Rows of one key and time are alike; a forgiveness running at the same time
            // takes another one rather than waiting for this one and deleting nothing.
            db->Run(
                "DELETE FROM failed_checks WHERE ctid IN (SELECT ctid FROM failed_checks "
                "WHERE key = $1 AND at = $2 LIMIT 1 FOR UPDATE SKIP LOCKED)",
                values);
        }
    });
}

// Goes through the batch so that single entries and sets share the same way of keeping ledger and
// sums equal.
void PgStorage::AddPoints(const PointsEntry& entry) {
    AddPointsBatch({entry});
}

void PgStorage::AddPointsBatch(const std::vector<PointsEntry>& entries) {
    auto db = pool_.Take();
    // The transaction keeps the ledger rows and the period sums in agreement: if the second
    // statement fails, the first is undone.
    db->Transaction([&] { AppendPoints(*db, entries); });
}

// Claims the user's reward for the UTC day of entry.at and books its points, or returns false if
// that day is taken.
bool PgStorage::ClaimDaily(const PointsEntry& entry) {
    auto db = pool_.Take();
    return db->Transaction([&] {
        PgValues values{entry.uid, UtcDay(entry.at)};
        values.Add(entry.at);
        // The key (uid, day) admits one row: a concurrent claim waits for this one, then
        // inserts nothing.
        if (db->Run("INSERT INTO daily_claims (uid, day, at) VALUES ($1, $2, $3) "
                    "ON CONFLICT DO NOTHING",
                    values)
                .Changes() != 1) {
            return false;
        }
        // In the same transaction as the claim row, so a failure here also gives the day back and
        // the user can claim again.
        AppendPoints(*db, {entry});
        return true;
    });
}

// Runs a query that takes the uid as $1 and yields one number. MAX over no rows still returns a
// row, holding NULL, so the NULL test is what detects a user without entries.
std::optional<std::int64_t> PgStorage::NumberFor(const char* sql, std::string_view uid) {
    auto db = pool_.Take();
    const PgResult found = db->Run(sql, {uid});
    if (found.Rows() == 0 || found.IsNull(0, 0)) {
        return std::nullopt;
    }
    return found.Int(0, 0);
}

std::optional<std::int64_t> PgStorage::LastDailyClaim(std::string_view uid) {
    return NumberFor("SELECT MAX(at) FROM daily_claims WHERE uid = $1", uid);
}

std::optional<std::int64_t> PgStorage::LastPointsAt(std::string_view uid) {
    return NumberFor("SELECT MAX(created_at) FROM points_ledger WHERE uid = $1", uid);
}

// A user with no points in the period has no row, which reads as 0.
std::int64_t PgStorage::PeriodTotal(std::string_view uid, Period period, std::string_view key) {
    auto db = pool_.Take();
    PgValues values;
    values.Add(static_cast<std::int64_t>(period)).Add(key).Add(uid);
    const PgResult found = db->Run(
        "SELECT total FROM period_totals WHERE period = $1 AND period_key = $2 AND uid = $3",
        values);
    return found.Rows() == 0 ? 0 : found.Int(0, 0);
}

// The rank is one more than the number of users with a higher total, so equal totals share a rank:
// of 50, 30, 30 and 10 the ranks are 1, 2, 2 and 4. A user without a row counts as 0 and ranks
// behind everyone with points.
Standing PgStorage::StandingOf(std::string_view uid, Period period, std::string_view key) {
    auto db = pool_.Take();
    PgValues values;
    values.Add(static_cast<std::int64_t>(period)).Add(key).Add(uid);
    // One statement, so the sum and the rank come from one snapshot.
    const PgResult found = db->Run(
        "WITH mine AS (SELECT COALESCE((SELECT total FROM period_totals "
        "WHERE period = $1 AND period_key = $2 AND uid = $3), 0) AS total) "
        "SELECT mine.total, (SELECT COUNT(*) FROM period_totals "
        "WHERE period = $1 AND period_key = $2 AND total > mine.total) + 1 FROM mine",
        values);
    // Needs no check for an empty result, because the inner query yields exactly one row even for
    // an unknown user.
    return Standing{found.Int(0, 0), found.Int(0, 1)};
}

// Equal totals are ordered by uid, so the order is stable between calls. The index
// period_totals_by_total has this same order, which lets the database stop after `limit` rows.
std::vector<BoardRow> PgStorage::Board(Period period, std::string_view key, std::int64_t limit) {
    auto db = pool_.Take();
    PgValues values;
    values.Add(static_cast<std::int64_t>(period)).Add(key).Add(limit);
    const PgResult found = db->Run(
        "SELECT uid, total FROM period_totals WHERE period = $1 AND period_key = $2 "
        "ORDER BY total DESC, uid LIMIT $3",
        values);
    std::vector<BoardRow> rows;
    for (int row = 0; row < found.Rows(); ++row) {
        rows.push_back(BoardRowFromRow(PgRow(found, row)));
    }
    return rows;
}

// A save older than the stored one is dropped silently, so late arrivals can't undo newer
// progress. With 200 stored, a save dated 150 is ignored and one dated 200 replaces the data.
void PgStorage::SaveGameData(std::string_view uid, std::string_view game, std::string_view json,
                             std::int64_t at) {
    auto db = pool_.Take();
    PgValues values{uid, game, json};
    values.Add(at);
    db->Run(
        "INSERT INTO game_data (uid, game, data, updated_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (uid, game) DO UPDATE SET data = excluded.data, "
        "updated_at = excluded.updated_at WHERE game_data.updated_at <= excluded.updated_at",
        values);
}

std::optional<std::string> PgStorage::GameDataOf(std::string_view uid, std::string_view game) {
    auto db = pool_.Take();
    const PgResult found =
        db->Run("SELECT data FROM game_data WHERE uid = $1 AND game = $2", {uid, game});
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    return found.Text(0, 0);
}

// Always adds a row; a user may hold several passes, and earlier ones are not extended.
void PgStorage::AddPass(std::string_view uid, const PremiumPass& pass) {
    auto db = pool_.Take();
    PgValues values{uid};
    values.Add(pass.purchasedAt).Add(pass.durationDays);
    db->Run("INSERT INTO premium_passes (uid, purchased_at, duration_days) VALUES ($1, $2, $3)",
            values);
}

// Oldest purchase first, with the id settling equal times.
std::vector<PremiumPass> PgStorage::Passes(std::string_view uid) {
    auto db = pool_.Take();
    const PgResult found = db->Run(
        "SELECT purchased_at, duration_days FROM premium_passes WHERE uid = $1 "
        "ORDER BY purchased_at, id",
        {uid});
    std::vector<PremiumPass> passes;
    for (int row = 0; row < found.Rows(); ++row) {
        passes.push_back(PremiumPassFromRow(PgRow(found, row)));
    }
    return passes;
}

// Inserts the game's record or overwrites all its fields, so the caller must pass a complete
// record.
void PgStorage::PutGameRecord(const GameRecord& record) {
    auto db = pool_.Take();
    PgValues values{record.game, record.version};
    // The column is an integer, so the flag is stored as 1 or 0.
    values.Add(std::int64_t{record.updateStatus ? 1 : 0})
        .Add(record.countdownTimerSeconds)
        .Add(record.mazeSize)
        .Add(record.rewardOnComplete);
    db->Run(
        "INSERT INTO game_records (game, version, update_status, countdown_timer_seconds, "
        "maze_size, reward_on_complete) VALUES ($1, $2, $3, $4, $5, $6) "
        "ON CONFLICT (game) DO UPDATE SET version = excluded.version, "
        "update_status = excluded.update_status, "
        "countdown_timer_seconds = excluded.countdown_timer_seconds, "
        "maze_size = excluded.maze_size, reward_on_complete = excluded.reward_on_complete",
        values);
}

std::optional<GameRecord> PgStorage::GameRecordOf(std::string_view game) {
    auto db = pool_.Take();
    const PgResult found = db->Run(
        "SELECT game, version, update_status, countdown_timer_seconds, maze_size, "
        "reward_on_complete FROM game_records WHERE game = $1",
        {game});
    if (found.Rows() == 0) {
        return std::nullopt;
    }
    return GameRecordFromRow(PgRow(found, 0));
}

// True only when the row was created by this call. A known uid keeps the ip and time of its first
// visit.
bool PgStorage::EnsureBaseUser(std::string_view uid, std::string_view ip, std::int64_t at) {
    auto db = pool_.Take();
    PgValues values{uid, ip};
    values.Add(at);
    return db->Run(
                 "INSERT INTO base_users (uid, ip, created_at) VALUES ($1, $2, $3) "
                 "ON CONFLICT DO NOTHING",
                 values)
               .Changes() == 1;
}

}  // namespace server
