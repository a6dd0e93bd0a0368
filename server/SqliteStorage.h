/*
 * Puts SQLite behind the Storage interface, so that callers can work through that interface and
 * need no SQL. Each public method except the constructor overrides one declared there, where the
 * rules on results and refusals are stated. One connection and one mutex serve all threads that
 * use the object.
 */
#pragma once

#include <filesystem>
#include <mutex>

#include "server/Sqlite.h"
#include "server/Storage.h"

namespace server {

// The store in one SQLite file (write-ahead log), its schema brought up to date by numbered
// migrations when opened. One connection, used by one thread at a time.
class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file);

    // No member here is const, not even the reads: mutex_ is not mutable, so a const member could
    // not lock it.
    [[nodiscard]] std::int64_t schemaVersion() override;

    bool InsertAccount(const Account& account) override;
    void InsertAccounts(const std::vector<Account>& accounts) override;
    // The inherited lookups, such as AccountByEmail and AccountByUid, all end here, each with its
    // own key.
    std::optional<Account> AccountBy(AccountKey key, std::string_view value) override;
    void SetAccessCode(std::string_view uid, std::string_view hash,
                       std::string_view digest) override;
    void SetLastLogin(std::string_view uid, std::int64_t at) override;

    bool PutVerification(const Verification& verification, std::int64_t now) override;
    std::optional<Verification> VerificationFor(std::string_view email) override;
    void DeleteVerification(std::string_view email) override;

    // The three numbers share one type, so swapped arguments still compile. Throttle passes its
    // check time, that time less 3600, and the hourly limit, in this order.
    bool TakeAttempt(const std::vector<std::string>& keys, std::int64_t at, std::int64_t since,
                     std::int64_t limit) override;
    // `at` must be the very value given to TakeAttempt, since it tells which count to take back.
    void ForgiveAttempt(const std::vector<std::string>& keys, std::int64_t at) override;

    void AddPoints(const PointsEntry& entry) override;
    void AddPointsBatch(const std::vector<PointsEntry>& entries) override;
    bool ClaimDaily(const PointsEntry& entry) override;
    std::optional<std::int64_t> LastDailyClaim(std::string_view uid) override;
    std::optional<std::int64_t> LastPointsAt(std::string_view uid) override;
    std::int64_t PeriodTotal(std::string_view uid, Period period, std::string_view key) override;
    Standing StandingOf(std::string_view uid, Period period, std::string_view key) override;
    std::vector<BoardRow> Board(Period period, std::string_view key, std::int64_t limit) override;

    void SaveGameData(std::string_view uid, std::string_view game, std::string_view json,
                      std::int64_t at) override;
    std::optional<std::string> GameDataOf(std::string_view uid, std::string_view game) override;

    void AddPass(std::string_view uid, const PremiumPass& pass) override;
    std::vector<PremiumPass> Passes(std::string_view uid) override;

    void PutGameRecord(const GameRecord& record) override;
    std::optional<GameRecord> GameRecordOf(std::string_view game) override;

    bool EnsureBaseUser(std::string_view uid, std::string_view ip, std::int64_t at) override;

private:
    void Migrate();
    // The one number `sql` selects for `uid`; none when the row or the value is missing.
    std::optional<std::int64_t> NumberFor(const char* sql, std::string_view uid);
    void AppendPoints(const PointsEntry& entry);
    std::int64_t TotalLocked(std::string_view uid, Period period, std::string_view key);
    bool AppendAccount(const Account& account);

    // A std::mutex is not recursive: code that already holds it must not call a member that locks
    // it again.
    std::mutex mutex_;
    Database db_;
};

}  // namespace server
