#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/AccountSelect.h"
#include "server/Periods.h"
#include "server/Records.h"

namespace server {

// What the backend keeps, behind one interface so another database can stand in for SQLite.
// Rules that must hold across server processes (one account per address, one daily reward
// per day, an unexpired verification is not replaced) are decided inside the store.
// Implementations are safe to call from several threads.
class Storage {
public:
    virtual ~Storage() = default;

    // Schema version after opening: the number of migrations applied.
    [[nodiscard]] virtual std::int64_t schemaVersion() = 0;

    // False when the e-mail, user id, wallet or referral code is taken.
    virtual bool InsertAccount(const Account& account) = 0;
    // Many accounts in one transaction; taken ones are left out.
    virtual void InsertAccounts(const std::vector<Account>& accounts) = 0;
    // The account whose `key` holds `value`.
    virtual std::optional<Account> AccountBy(AccountKey key, std::string_view value) = 0;
    std::optional<Account> AccountByEmail(std::string_view email) {
        return AccountBy(AccountKey::Email, email);
    }
    std::optional<Account> AccountByUid(std::string_view uid) {
        return AccountBy(AccountKey::Uid, uid);
    }
    std::optional<Account> AccountByWallet(std::string_view wallet) {
        return AccountBy(AccountKey::Wallet, wallet);
    }
    std::optional<Account> AccountByCodeDigest(std::string_view digest) {
        return AccountBy(AccountKey::CodeDigest, digest);
    }
    std::optional<Account> AccountByReferralCode(std::string_view code) {
        return AccountBy(AccountKey::ReferralCode, code);
    }
    virtual void SetAccessCode(std::string_view uid, std::string_view hash,
                               std::string_view digest) = 0;
    virtual void SetLastLogin(std::string_view uid, std::int64_t at) = 0;

    // Stores a verification unless an unexpired one exists for the address (then false).
    virtual bool PutVerification(const Verification& verification, std::int64_t now) = 0;
    virtual std::optional<Verification> VerificationFor(std::string_view email) = 0;
    virtual void DeleteVerification(std::string_view email) = 0;

    // Failed checks under throttle keys ("id:...", "ip:..."). Counts one failed check under
    // each key at `at`, unless a key already has `limit` of them since `since` (then false and
    // nothing is counted). A check in flight counts as failed until it is forgiven, so
    // concurrent guesses cannot pass the limit together.
    virtual bool TakeAttempt(const std::vector<std::string>& keys, std::int64_t at,
                             std::int64_t since, std::int64_t limit) = 0;
    // Takes back what TakeAttempt counted at `at`: the check passed.
    virtual void ForgiveAttempt(const std::vector<std::string>& keys, std::int64_t at) = 0;

    // Appends to the points ledger and the period sums it feeds.
    virtual void AddPoints(const PointsEntry& entry) = 0;
    // Many ledger entries in one transaction (seeding large data sets).
    virtual void AddPointsBatch(const std::vector<PointsEntry>& entries) = 0;
    // The same for a daily reward, unless one was claimed on the entry's UTC day (then false).
    virtual bool ClaimDaily(const PointsEntry& entry) = 0;
    virtual std::optional<std::int64_t> LastDailyClaim(std::string_view uid) = 0;
    virtual std::optional<std::int64_t> LastPointsAt(std::string_view uid) = 0;
    // The user's sum in the period (0 when none); StandingOf adds the rank, which costs a
    // count over the period's users.
    virtual std::int64_t PeriodTotal(std::string_view uid, Period period, std::string_view key) = 0;
    virtual Standing StandingOf(std::string_view uid, Period period, std::string_view key) = 0;
    virtual std::vector<BoardRow> Board(Period period, std::string_view key,
                                        std::int64_t limit) = 0;

    // Keeps the upload unless the stored one is newer (a later `at`): an upload that arrives
    // late never overwrites a newer one.
    virtual void SaveGameData(std::string_view uid, std::string_view game, std::string_view json,
                              std::int64_t at) = 0;
    virtual std::optional<std::string> GameDataOf(std::string_view uid, std::string_view game) = 0;

    virtual void AddPass(std::string_view uid, const PremiumPass& pass) = 0;
    virtual std::vector<PremiumPass> Passes(std::string_view uid) = 0;

    virtual void PutGameRecord(const GameRecord& record) = 0;
    virtual std::optional<GameRecord> GameRecordOf(std::string_view game) = 0;

    // True when the base user was created by this call.
    virtual bool EnsureBaseUser(std::string_view uid, std::string_view ip, std::int64_t at) = 0;
};

}  // namespace server
