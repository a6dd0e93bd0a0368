/*
 * Stores accounts, verifications, attempts, points, game data and passes in one SQLite database. A
 * single connection serves all callers under mutex_: the entry points take the lock, while
 * AppendAccount, AppendPoints, NumberFor and TotalLocked take none and rely on their caller to
 * hold it. Writes that belong together run in one transaction, above all a points entry and the
 * period totals derived from it, which the standings and boards read instead of summing the
 * ledger. Reads copy what they need from the row and then reset the statement, so that no read
 * stays open on the connection. The constructor brings the schema up to date before anything else
 * can use the store.
 */
#include "server/SqliteStorage.h"

#include <array>

#include "server/RecordRows.h"

namespace server {
namespace {

// Each entry brings the schema from version i to i + 1; never edit one that has shipped.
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
        created_at INTEGER NOT NULL,
        last_login INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE verifications (
        email TEXT PRIMARY KEY,
        code_digest TEXT NOT NULL,
        referral_code TEXT NOT NULL,
        expires_at INTEGER NOT NULL);
    CREATE TABLE failed_checks (key TEXT NOT NULL, at INTEGER NOT NULL);
    CREATE INDEX failed_checks_by_key ON failed_checks (key, at);
    CREATE TABLE points_ledger (
        id INTEGER PRIMARY KEY,
        uid TEXT NOT NULL,
        amount INTEGER NOT NULL,
        type TEXT NOT NULL,
        game TEXT NOT NULL,
        created_at INTEGER NOT NULL);
    CREATE INDEX points_ledger_by_user ON points_ledger (uid, created_at);
    CREATE TABLE period_totals (
        period INTEGER NOT NULL,
        period_key TEXT NOT NULL,
        uid TEXT NOT NULL,
        total INTEGER NOT NULL,
        PRIMARY KEY (period, period_key, uid));
    CREATE INDEX period_totals_by_total ON period_totals (period, period_key, total DESC, uid);
    CREATE TABLE daily_claims (
        uid TEXT NOT NULL,
        day TEXT NOT NULL,
        at INTEGER NOT NULL,
        PRIMARY KEY (uid, day));
    CREATE TABLE game_data (
        uid TEXT NOT NULL,
        game TEXT NOT NULL,
        data TEXT NOT NULL,
        updated_at INTEGER NOT NULL,
        PRIMARY KEY (uid, game));
    CREATE TABLE premium_passes (
        id INTEGER PRIMARY KEY,
        uid TEXT NOT NULL,
        purchased_at INTEGER NOT NULL,
        duration_days INTEGER NOT NULL);
    CREATE INDEX premium_passes_by_user ON premium_passes (uid);
    CREATE TABLE game_records (
        game TEXT PRIMARY KEY,
        version TEXT NOT NULL,
        update_status INTEGER NOT NULL,
        countdown_timer_seconds INTEGER NOT NULL,
        maze_size INTEGER NOT NULL,
        reward_on_complete INTEGER NOT NULL);
    INSERT INTO game_records VALUES ('game_bramo', '0.1.0', 0, 0, 0, 1);
    INSERT INTO game_records VALUES ('game_kesh_torvo', '1.0.0', 0, 60, 10, 1);
    CREATE TABLE base_users (
        uid TEXT PRIMARY KEY,
        ip TEXT NOT NULL,
        created_at INTEGER NOT NULL);
    )sql",
};

}  // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file) : db_(file) {
    // With a write-ahead log, readers in other connections don't block the writer, nor the writer
    // them.
    db_.Exec("PRAGMA journal_mode=WAL");
    // In WAL mode this syncs at checkpoints, not at each commit: a power loss may cost the latest
    // commits but doesn't corrupt the file.
    db_.Exec("PRAGMA synchronous=NORMAL");
    db_.Exec("PRAGMA foreign_keys=ON");
    Migrate();
}

// The schema version is kept in SQLite's user_version, which is 0 in a new file. The loop starts
// at the entry of that index, so version 0 runs entry 0 and ends at version 1; a database already
// at the last version skips the loop.
void SqliteStorage::Migrate() {
    std::lock_guard lock(mutex_);
    Statement& read = db_.Prepare("PRAGMA user_version");
    read.Step();
    const std::int64_t current = read.Int(0);
    read.Reset();
    for (std::size_t i = static_cast<std::size_t>(current); i < kMigrations.size(); ++i) {
        // The schema change and the new version number commit together. If they were apart, a
        // crash between them would run the same migration twice, and its CREATE TABLE would fail
        // on the second start.
        db_.Transaction([&] {
            // Exec runs the whole script, where Prepare would compile only its first statement.
            db_.Exec(kMigrations[i]);
            // PRAGMA takes no bound values; the number is ours, not outside input.
            const std::string bump = "PRAGMA user_version=" + std::to_string(i + 1);
            db_.Exec(bump.c_str());
        });
    }
}

std::int64_t SqliteStorage::schemaVersion() {
    std::lock_guard lock(mutex_);
    Statement& read = db_.Prepare("PRAGMA user_version");
    read.Step();
    const std::int64_t version = read.Int(0);
    read.Reset();
    return version;
}

// Returns false when the row was skipped because its uid, email, wallet, referral code or code
// digest is already taken; the result doesn't say which. The caller holds mutex_ and decides
// whether to open a transaction.
bool SqliteStorage::AppendAccount(const Account& account) {
    Statement& insert = db_.Prepare(
        "INSERT OR IGNORE INTO accounts (uid, email, wallet, name, referral_code, referred_by, "
        "code_hash, code_digest, created_at, last_login) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, account.uid)
        .Bind(2, account.email)
        .Bind(3, account.wallet)
        .Bind(4, account.name)
        .Bind(5, account.referralCode)
        .Bind(6, account.referredBy)
        .Bind(7, account.codeHash)
        .Bind(8, account.codeDigest)
        .Bind(9, account.createdAt)
        .Bind(10, account.lastLogin);
    insert.Run();
    // Reads the count of the latest write on the connection, so no other statement may write
    // between the insert and this line.
    return db_.Changes() == 1;
}

bool SqliteStorage::InsertAccount(const Account& account) {
    std::lock_guard lock(mutex_);
    return AppendAccount(account);
}

// One transaction spares a commit for each row, which is what makes large batches fast. Accounts
// that clash with existing ones are skipped without notice, as the result of AppendAccount isn't
// used; a database error undoes the whole batch.
void SqliteStorage::InsertAccounts(const std::vector<Account>& accounts) {
    std::lock_guard lock(mutex_);
    db_.Transaction([&] {
        for (const Account& account : accounts) {
            AppendAccount(account);
        }
    });
}

std::optional<Account> SqliteStorage::AccountBy(AccountKey key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // The built SQL lives only until the end of this line. That is enough, since Prepare compiles
    // it and keeps its own copy as the cache key. The value is bound to the placeholder and never
    // becomes part of the text.
    Statement& select = db_.Prepare(SelectAccountBy(key, "?").c_str());
    select.Bind(1, value);
    std::optional<Account> found;
    if (select.Step()) {
        found = AccountFromRow(select);
    }
    select.Reset();
    return found;
}

void SqliteStorage::SetAccessCode(std::string_view uid, std::string_view hash,
                                  std::string_view digest) {
    std::lock_guard lock(mutex_);
    // Hash and digest change in one statement, so an account can't be found by one code and
    // checked against another. An unknown uid changes nothing and raises no error; a digest that
    // another account holds breaks the unique column and throws.
    db_.Prepare("UPDATE accounts SET code_hash = ?, code_digest = ? WHERE uid = ?")
        .Bind(1, hash)
        .Bind(2, digest)
        .Bind(3, uid)
        .Run();
}

void SqliteStorage::SetLastLogin(std::string_view uid, std::int64_t at) {
    std::lock_guard lock(mutex_);
    db_.Prepare("UPDATE accounts SET last_login = ? WHERE uid = ?").Bind(1, at).Bind(2, uid).Run();
}

// Stores a verification unless one for the same email is still running, in which case it returns
// false and keeps the old one. Looking and writing share one transaction that takes the write lock
// at its start, so two processes can't both find the email free.
bool SqliteStorage::PutVerification(const Verification& verification, std::int64_t now) {
    std::lock_guard lock(mutex_);
    return db_.Transaction([&] {
        Statement& select = db_.Prepare("SELECT expires_at FROM verifications WHERE email = ?");
        select.Bind(1, verification.email);
        // The moment of expiry already counts as expired: a row with expires_at 1000 blocks a new
        // one at 999 but is replaced at 1000.
        const bool pending = select.Step() && select.Int(0) > now;
        select.Reset();
        if (pending) {
            return false;
        }
        db_.Prepare(
               "INSERT OR REPLACE INTO verifications (email, code_digest, referral_code, "
               "expires_at) VALUES (?, ?, ?, ?)")
            .Bind(1, verification.email)
            .Bind(2, verification.codeDigest)
            .Bind(3, verification.referralCode)
            .Bind(4, verification.expiresAt)
            .Run();
        return true;
    });
}

// Returns the row even when it has expired; the caller has to compare expiresAt with its own
// clock.
std::optional<Verification> SqliteStorage::VerificationFor(std::string_view email) {
    std::lock_guard lock(mutex_);
    Statement& select = db_.Prepare(
        "SELECT email, code_digest, referral_code, expires_at FROM verifications WHERE email = ?");
    select.Bind(1, email);
    std::optional<Verification> found;
    if (select.Step()) {
        // Statement reads columns by number, so the order of the select list must match what the
        // row function expects.
        found = VerificationFromRow(select);
    }
    select.Reset();
    return found;
}

void SqliteStorage::DeleteVerification(std::string_view email) {
    std::lock_guard lock(mutex_);
    db_.Prepare("DELETE FROM verifications WHERE email = ?").Bind(1, email).Run();
}

// Records an attempt under all keys at once, or under none. The row goes in before the outcome is
// known, so parallel attempts can't slip past the limit together; ForgiveAttempt takes it back.
// With a limit of 5, four rows since the given time let the attempt through and store a fifth, and
// the next one is refused. An empty key list is accepted and stores nothing.
bool SqliteStorage::TakeAttempt(const std::vector<std::string>& keys, std::int64_t at,
                                std::int64_t since, std::int64_t limit) {
    std::lock_guard lock(mutex_);
    return db_.Transaction([&] {
        // All keys are checked before the first write, because returning false commits the
        // transaction: a row already written for an earlier key would stay.
        for (const std::string& key : keys) {
            Statement& count =
                db_.Prepare("SELECT COUNT(*) FROM failed_checks WHERE key = ? AND at >= ?");
            count.Bind(1, key).Bind(2, since);
            count.Step();
            const std::int64_t failures = count.Int(0);
            count.Reset();
            if (failures >= limit) {
                return false;
            }
        }
        for (const std::string& key : keys) {
            // Failures older than a day no longer count for anything.
            db_.Prepare("DELETE FROM failed_checks WHERE key = ? AND at < ?")
                .Bind(1, key)
                .Bind(2, at - 86'400)
                .Run();
            db_.Prepare("INSERT INTO failed_checks (key, at) VALUES (?, ?)")
                .Bind(1, key)
                .Bind(2, at)
                .Run();
        }
        return true;
    });
}

// Takes back one attempt for each key. The time must be exactly the one given to TakeAttempt,
// since key and time are all that identify the row; if no row matches, nothing happens.
void SqliteStorage::ForgiveAttempt(const std::vector<std::string>& keys, std::int64_t at) {
    std::lock_guard lock(mutex_);
    db_.Transaction([&] {
        for (const std::string& key : keys) {
            // Two attempts in the same second leave identical rows, and the table has no key of
            // its own. Picking one rowid removes a single row, so of two rows at time 100 one
            // remains.
            db_.Prepare(
                   "DELETE FROM failed_checks WHERE rowid IN "
                   "(SELECT rowid FROM failed_checks WHERE key = ? AND at = ? LIMIT 1)")
                .Bind(1, key)
                .Bind(2, at)
                .Run();
        }
    });
}

// Writes the ledger row and adds its amount to the total of each period its type counts towards.
// The caller holds mutex_ and an open transaction; without that, a failure halfway would leave the
// totals out of step with the ledger.
void SqliteStorage::AppendPoints(const PointsEntry& entry) {
    db_.Prepare(
           "INSERT INTO points_ledger (uid, amount, type, game, created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, entry.uid)
        .Bind(2, entry.amount)
        .Bind(3, entry.type)
        .Bind(4, entry.game)
        .Bind(5, entry.at)
        .Run();
    // The periods follow from the entry's own time, not the present, so an entry dated in the past
    // lands in the totals of that past period.
    const PeriodKeys keys = PeriodKeysAt(entry.at);
    for (std::size_t period = 0; period < kPeriodCount; ++period) {
        if (!CountsTowards(entry.type, static_cast<Period>(period))) {
            continue;
        }
        // The first entry of a period creates the row and later ones add to it: a total of 5 and
        // an amount of 2 give 7. The period is stored as the number of its enum value, so
        // renumbering Period would detach the existing rows.
        db_.Prepare(
               "INSERT INTO period_totals (period, period_key, uid, total) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (period, period_key, uid) DO UPDATE SET total = total + excluded.total")
            .Bind(1, static_cast<std::int64_t>(period))
            .Bind(2, keys[period])
            .Bind(3, entry.uid)
            .Bind(4, entry.amount)
            .Run();
    }
}

void SqliteStorage::AddPoints(const PointsEntry& entry) {
    std::lock_guard lock(mutex_);
    db_.Transaction([&] { AppendPoints(entry); });
}

// Either all entries are stored or none, with a single commit for the whole batch.
void SqliteStorage::AddPointsBatch(const std::vector<PointsEntry>& entries) {
    std::lock_guard lock(mutex_);
    db_.Transaction([&] {
        for (const PointsEntry& entry : entries) {
            AppendPoints(entry);
        }
    });
}

// Grants the daily entry at most once for each user and UTC day. The primary key (uid, day)
// decides it: a second claim on the same day is ignored, changes no row and returns false without
// points. Claim and points share a transaction, so if adding the points fails, the claim is undone
// too and the user can try again.
bool SqliteStorage::ClaimDaily(const PointsEntry& entry) {
    std::lock_guard lock(mutex_);
    return db_.Transaction([&] {
        db_.Prepare("INSERT OR IGNORE INTO daily_claims (uid, day, at) VALUES (?, ?, ?)")
            .Bind(1, entry.uid)
            .Bind(2, UtcDay(entry.at))
            .Bind(3, entry.at)
            .Run();
        // Must come before AppendPoints, whose own writes would replace the count.
        if (db_.Changes() != 1) {
            return false;
        }
        AppendPoints(entry);
        return true;
    });
}

// Runs a query with one parameter that yields one number. The caller holds mutex_.
std::optional<std::int64_t> SqliteStorage::NumberFor(const char* sql, std::string_view uid) {
    Statement& select = db_.Prepare(sql);
    select.Bind(1, uid);
    std::optional<std::int64_t> number;
    // MAX over no rows still returns a row, holding NULL. Without the NULL test a user with no
    // entries would get the time 0 instead of no value.
    if (select.Step() && !select.IsNull(0)) {
        number = select.Int(0);
    }
    select.Reset();
    return number;
}

std::optional<std::int64_t> SqliteStorage::LastDailyClaim(std::string_view uid) {
    std::lock_guard lock(mutex_);
    return NumberFor("SELECT MAX(at) FROM daily_claims WHERE uid = ?", uid);
}

std::optional<std::int64_t> SqliteStorage::LastPointsAt(std::string_view uid) {
    std::lock_guard lock(mutex_);
    return NumberFor("SELECT MAX(created_at) FROM points_ledger WHERE uid = ?", uid);
}

// A user without a row for the period has a total of 0. The caller holds mutex_, which lets
// StandingOf use this inside its own lock.
std::int64_t SqliteStorage::TotalLocked(std::string_view uid, Period period, std::string_view key) {
    Statement& total = db_.Prepare(
        "SELECT total FROM period_totals WHERE period = ? AND period_key = ? AND uid = ?");
    total.Bind(1, static_cast<std::int64_t>(period)).Bind(2, key).Bind(3, uid);
    const std::int64_t sum = total.Step() ? total.Int(0) : 0;
    total.Reset();
    return sum;
}

std::int64_t SqliteStorage::PeriodTotal(std::string_view uid, Period period, std::string_view key) {
    std::lock_guard lock(mutex_);
    return TotalLocked(uid, period, key);
}

// The rank is one more than the number of users with a higher total, so equal totals share a rank:
// totals of 9, 7, 7 and 3 rank 1, 2, 2 and 4. A user without points in the period is ranked with a
// total of 0, here as 5.
Standing SqliteStorage::StandingOf(std::string_view uid, Period period, std::string_view key) {
    std::lock_guard lock(mutex_);
    Standing standing;
    // PeriodTotal would lock mutex_ a second time, so the helper without a lock is used.
    standing.total = TotalLocked(uid, period, key);
    Statement& above = db_.Prepare(
        "SELECT COUNT(*) FROM period_totals WHERE period = ? AND period_key = ? AND total > ?");
    above.Bind(1, static_cast<std::int64_t>(period)).Bind(2, key).Bind(3, standing.total);
    above.Step();
    standing.rank = above.Int(0) + 1;
    above.Reset();
    return standing;
}

std::vector<BoardRow> SqliteStorage::Board(Period period, std::string_view key,
                                           std::int64_t limit) {
    std::lock_guard lock(mutex_);
    // The uid breaks ties, so equal totals keep the same order from call to call. The index
    // period_totals_by_total has this same order, so the top rows are read without sorting the
    // period. SQLite takes a negative limit as no limit.
    Statement& select = db_.Prepare(
        "SELECT uid, total FROM period_totals WHERE period = ? AND period_key = ? "
        "ORDER BY total DESC, uid LIMIT ?");
    select.Bind(1, static_cast<std::int64_t>(period)).Bind(2, key).Bind(3, limit);
    std::vector<BoardRow> rows;
    while (select.Step()) {
        rows.push_back(BoardRowFromRow(select));
    }
    select.Reset();
    return rows;
}

void SqliteStorage::SaveGameData(std::string_view uid, std::string_view game, std::string_view json,
                                 std::int64_t at) {
    std::lock_guard lock(mutex_);
    // The newest save wins, whatever order the saves arrive in. With a stored time of 200, a save
    // at 150 is dropped without an error, while one at 200 or 250 replaces the data.
    db_.Prepare(
           "INSERT INTO game_data (uid, game, data, updated_at) VALUES (?, ?, ?, ?) "
           "ON CONFLICT (uid, game) DO UPDATE SET data = excluded.data, "
           "updated_at = excluded.updated_at WHERE game_data.updated_at <= excluded.updated_at")
        .Bind(1, uid)
        .Bind(2, game)
        .Bind(3, json)
        .Bind(4, at)
        .Run();
}

// No value means that nothing was saved for this user and game, which differs from saved data that
// is an empty text.
std::optional<std::string> SqliteStorage::GameDataOf(std::string_view uid, std::string_view game) {
    std::lock_guard lock(mutex_);
    Statement& select = db_.Prepare("SELECT data FROM game_data WHERE uid = ? AND game = ?");
    select.Bind(1, uid).Bind(2, game);
    std::optional<std::string> data;
    if (select.Step()) {
        data = select.Text(0);
    }
    select.Reset();
    return data;
}

void SqliteStorage::AddPass(std::string_view uid, const PremiumPass& pass) {
    std::lock_guard lock(mutex_);
    // Each call adds a row, even for the same user and time, so calling it again for one purchase
    // counts as another pass.
    db_.Prepare("INSERT INTO premium_passes (uid, purchased_at, duration_days) VALUES (?, ?, ?)")
        .Bind(1, uid)
        .Bind(2, pass.purchasedAt)
        .Bind(3, pass.durationDays)
        .Run();
}

std::vector<PremiumPass> SqliteStorage::Passes(std::string_view uid) {
    std::lock_guard lock(mutex_);
    // Oldest purchase first; the id settles equal times in the order the passes were added.
    Statement& select = db_.Prepare(
        "SELECT purchased_at, duration_days FROM premium_passes WHERE uid = ? "
        "ORDER BY purchased_at, id");
    select.Bind(1, uid);
    std::vector<PremiumPass> passes;
    while (select.Step()) {
        passes.push_back(PremiumPassFromRow(select));
    }
    select.Reset();
    return passes;
}

void SqliteStorage::PutGameRecord(const GameRecord& record) {
    std::lock_guard lock(mutex_);
    // Replaces the whole row of the game, including the two rows the first migration inserts, so
    // the record must have all its fields filled in, not just the changed ones.
    db_.Prepare(
           "INSERT OR REPLACE INTO game_records (game, version, update_status, "
           "countdown_timer_seconds, maze_size, reward_on_complete) VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, record.game)
        .Bind(2, record.version)
        .Bind(3, std::int64_t{record.updateStatus ? 1 : 0})
        .Bind(4, record.countdownTimerSeconds)
        .Bind(5, record.mazeSize)
        .Bind(6, record.rewardOnComplete)
        .Run();
}

std::optional<GameRecord> SqliteStorage::GameRecordOf(std::string_view game) {
    std::lock_guard lock(mutex_);
    Statement& select = db_.Prepare(
        "SELECT game, version, update_status, countdown_timer_seconds, maze_size, "
        "reward_on_complete FROM game_records WHERE game = ?");
    select.Bind(1, game);
    std::optional<GameRecord> record;
    if (select.Step()) {
        record = GameRecordFromRow(select);
    }
    select.Reset();
    return record;
}

// Returns true only when the user is new. A known uid keeps its first ip and creation time, as the
// insert is ignored and changes no row.
bool SqliteStorage::EnsureBaseUser(std::string_view uid, std::string_view ip, std::int64_t at) {
    std::lock_guard lock(mutex_);
    db_.Prepare("INSERT OR IGNORE INTO base_users (uid, ip, created_at) VALUES (?, ?, ?)")
        .Bind(1, uid)
        .Bind(2, ip)
        .Bind(3, at)
        .Run();
    return db_.Changes() == 1;
}

}  // namespace server
