/*
 * These tests hold the backend's login, reward, leaderboard and storage rules to exact answers by
 * calling the server's objects directly, with no HTTP request in between. The fixture starts one
 * LoopbackBackend per test on the store named by the test parameter, and each TEST_P therefore
 * runs against both SQLite and Postgres. Tests register users through that backend, read mailed
 * codes from it, and move its `now` field by hand so that limits, expiries and period changes fall
 * on a chosen second. Some tests go below the rules and write to Storage themselves, where they
 * need dates or amounts the rules would not produce.
 */
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackBackend.h"
#include "TestPostgres.h"
#include "server/Periods.h"

namespace {

using server::Json;

// The two callers differ only in their address, so a different answer for the second one can come
// only from counting by address.
const server::Caller kCaller{"127.0.0.1", "http://127.0.0.1:1"};
const server::Caller kOtherCaller{"127.0.0.2", "http://127.0.0.1:1"};

Json Login(const std::string& identifier, const std::string& code) {
    return Json{{"email", identifier}, {"code", code}};
}

// The rules hold on either store.
class BackendRules : public ::testing::TestWithParam<Store> {
protected:
    // Must stay the first member: the two references below are bound to objects inside
    // `loopback.server`, and members are initialised in order of declaration.
    LoopbackBackend loopback{StoreAddress(GetParam())};
    // Both references dangle once a test resets `loopback.server`; after that, a test has to go
    // through the server it reopened.
    server::Accounts& accounts = loopback.server->accounts();
    server::Points& points = loopback.server->points();
};

TEST_P(BackendRules, TheEleventhFailureInAnHourIsRefusedEvenWithTheRightCode) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // Ten failures are still answered as plain wrong codes with 401; the limit shows only on the
    // eleventh attempt.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(accounts.CheckAccessCode(Login("runner@example.com", "WRONG"), kCaller).status,
                  401);
    }
    // The right code gets 429 too, so the count of failures decides before the code can help.
    EXPECT_EQ(accounts.CheckAccessCode(Login("runner@example.com", user.code), kCaller).status,
              429);
    // Another address is refused too: the account itself is throttled.
    EXPECT_EQ(accounts.CheckAccessCode(Login("runner@example.com", user.code), kOtherCaller).status,
              429);
    // One second more than an hour: the failures were made with the clock standing still, so they
    // leave the window together.
    loopback.now += 3601;
    EXPECT_EQ(accounts.CheckAccessCode(Login("runner@example.com", user.code), kCaller).status,
              200);
}

TEST_P(BackendRules, FailuresFromOneAddressAreThrottledAcrossAccounts) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // Ten different accounts fail once each, nobody0 to nobody9. No account comes near ten
    // failures, but the address they share reaches it.
    for (int i = 0; i < 10; ++i) {
        (void)accounts.CheckAccessCode(Login("nobody" + std::to_string(i) + "@example.com", "X"),
                                       kCaller);
    }
    EXPECT_EQ(accounts.CheckAccessCode(Login("runner@example.com", user.code), kCaller).status,
              429);
    // The same login from the other address succeeds, which shows that the runner's own account
    // was not charged for the failures.
    EXPECT_EQ(accounts.CheckAccessCode(Login("runner@example.com", user.code), kOtherCaller).status,
              200);
}

TEST_P(BackendRules, AnUnknownAccountAndAWrongCodeGetTheSameAnswer) {
    (void)loopback.Register("runner@example.com");
    // Status and whole body are compared, because a difference in either would tell a caller
    // whether an email is registered.
    const server::Reply wrong = accounts.CheckAccessCode(Login("runner@example.com", "X"), kCaller);
    const server::Reply unknown =
        accounts.CheckAccessCode(Login("ghost@example.com", "X"), kCaller);
    EXPECT_EQ(wrong.status, unknown.status);
    EXPECT_EQ(wrong.body, unknown.body);
}

// A plain TEST with the default backend, since it opens SQLite's files by name and has no meaning
// on the other store.
TEST(SqliteStore, AccessCodesAreKeptOnlyAsHashes) {
    LoopbackBackend loopback;
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // Checked first because the search below needs a full-length code; a very short one could turn
    // up in the bytes by chance.
    ASSERT_EQ(user.code.size(), 12u);
    loopback.server.reset();  // closes the database, folding the write-ahead log into it
    // SQLite normally deletes the write-ahead log on the last close. A name that does not open
    // gives an empty string, in which the code is not found.
    for (const char* name : {"backend.db", "backend.db-wal"}) {
        std::ifstream file(loopback.folder.path() / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(user.code), std::string::npos) << name;
    }
}

TEST_P(BackendRules, AReferralCodeRecordsTheReferrerAndReopeningKeepsEverything) {
    const LoopbackBackend::User referrer = loopback.Register("old@example.com");
    const std::string code = loopback.server->storage().AccountByUid(referrer.uid)->referralCode;
    // The address is given in mixed case here and in lower case from the next step on, so the
    // pending verification must be found whatever the case.
    ASSERT_EQ(
        accounts.EmailVerifier(Json{{"email", "New@Example.com"}, {"referralCode", code}}).status,
        200);
    // No referral code is sent with the registration itself. The referrer checked further down can
    // come only from what the verification request stored.
    const server::Reply created = accounts.UserRegistration(
        Json{{"email", "new@example.com"},
             {"verification_code", loopback.MailedCode("new@example.com", 6)}},
        kCaller);
    ASSERT_EQ(created.status, 200);
    const std::string uid = created.body["user_id"];

    // The first server has to let go of the store before a second one opens it with the same
    // options. `accounts` and `points` must not be used after this line.
    loopback.server.reset();
    server::BackendServer reopened(loopback.Options());
    EXPECT_EQ(reopened.storage().schemaVersion(), 1);
    EXPECT_EQ(reopened.storage().AccountByUid(uid)->referredBy, referrer.uid);
    // The access code was issued before the restart, so the login works only if its digest was
    // written to the store.
    const server::Reply login = reopened.accounts().CheckAccessCode(
        Login("new@example.com", created.body["game_access_code"]), kCaller);
    EXPECT_EQ(login.status, 200);
}

TEST_P(BackendRules, VerificationCodesExpire) {
    // An empty referral code counts as none given and does not make the request fail.
    const Json request{{"email", "new@example.com"}, {"referralCode", ""}};
    EXPECT_EQ(accounts.EmailVerifier(request).status, 200);
    const std::string first = loopback.MailedCode("new@example.com", 6);
    const server::Reply again = accounts.EmailVerifier(request);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body["error"], "Verification email already sent and not expired");

    // 601 seconds is past the code's lifetime, so the old code stops working and a new request is
    // accepted at the same moment.
    loopback.now += 601;
    const Json registration{{"email", "new@example.com"}, {"verification_code", first}};
    EXPECT_EQ(accounts.UserRegistration(registration, kCaller).status, 400);
    // A new code may be asked for once the old one expired, and only the new one works.
    EXPECT_EQ(accounts.EmailVerifier(request).status, 200);
    const std::string second = loopback.MailedCode("new@example.com", 6);
    // Codes are random, so two in a row may be equal. The old code would then be valid, and this
    // registration would succeed and use it up.
    if (first != second) {
        EXPECT_EQ(accounts.UserRegistration(registration, kCaller).status, 400);
    }
    const server::Reply created = accounts.UserRegistration(
        Json{{"email", "new@example.com"}, {"verification_code", second}}, kCaller);
    ASSERT_EQ(created.status, 200);
    const std::string code = created.body["game_access_code"];
    EXPECT_EQ(accounts.CheckAccessCode(Login("new@example.com", code), kCaller).status, 200);
    // The clock has not moved since the second mail, yet the answer is about the existing account
    // and not about a mail still pending.
    EXPECT_EQ(accounts.EmailVerifier(request).body["error"], "email already exists");
}

TEST_P(BackendRules, OneDailyRewardPerUtcDay) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    const Json claim{{"uid", user.uid}, {"qor_gold_claimed", 1}, {"type", "DAILY"}};
    EXPECT_EQ(points.AddDailyReward(claim).status, 200);
    EXPECT_EQ(points.AddDailyReward(claim).status, 409);
    // 2026-12-25 23:59:59, then the first second of the next UTC day.
    loopback.now = 1'798'243'199;
    // Still refused in the last second of the day, because the first claim was made on the same
    // UTC date.
    EXPECT_EQ(points.AddDailyReward(claim).status, 409);
    loopback.now += 1;
    EXPECT_EQ(points.AddDailyReward(claim).status, 200);
    const Json status = points.DailyRewardStatus(Json{{"uid", user.uid}}).body;
    // The status shows the second claim, made exactly at midnight, and not the first.
    EXPECT_EQ(status["data"]["last_login_reward"]["_seconds"], 1'798'243'200);
}

TEST_P(BackendRules, ADoubledRewardNeedsAnActivePass) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    const Json doubled{{"uid", user.uid}, {"qor_gold_claimed", 2}};
    // Without a pass even a doubled reward of 2 is refused, and the same body succeeds once the
    // pass is granted.
    EXPECT_EQ(points.AddReward(doubled).status, 400);
    ASSERT_TRUE(points.GrantPass(user.uid, 30));
    EXPECT_EQ(points.AddReward(doubled).status, 200);
    // A pass raises the limit to a doubled reward only; 5 is refused while the pass is active.
    EXPECT_EQ(points.AddReward(Json{{"uid", user.uid}, {"qor_gold_claimed", 5}}).status, 400);
    // One day past the 30 days of the pass, so the doubled reward is refused again.
    loopback.now += 31 * 86'400;
    EXPECT_EQ(points.AddReward(doubled).status, 400);
    const Json premium = points.UserPremium(Json{{"uid", user.uid}}).body["data"];
    // An expired pass remains on record: it still counts and keeps its duration, and only the
    // active flag changes.
    EXPECT_EQ(premium["qor_pass_count"], 1);
    EXPECT_EQ(premium["qor_pass_active"], false);
    EXPECT_EQ(premium["qor_pass_duration"], 30);
}

// The keys are ordered day, week, month, year. A week is named by the date of its Monday, so
// Thursday the 31st goes back three days to 2026-12-28.
TEST(Periods, UtcKeysAcrossBoundaries) {
    // 2026-12-31 23:59:59 (a Thursday) and one second later.
    const server::PeriodKeys before = server::PeriodKeysAt(1'798'761'599);
    const server::PeriodKeys after = server::PeriodKeysAt(1'798'761'600);
    EXPECT_EQ(before[0], "2026-12-31");
    EXPECT_EQ(before[1], "2026-12-28");
    EXPECT_EQ(before[2], "2026-12");
    EXPECT_EQ(before[3], "2026");
    EXPECT_EQ(after[0], "2027-01-01");
    EXPECT_EQ(after[1], "2026-12-28");  // the week runs on from Monday
    EXPECT_EQ(after[2], "2027-01");
    EXPECT_EQ(after[3], "2027");
}

TEST_P(BackendRules, SumsAndRanksFollowTheUtcPeriods) {
    const LoopbackBackend::User a = loopback.Register("a@example.com");
    const LoopbackBackend::User b = loopback.Register("b@example.com");
    server::Storage& storage = loopback.server->storage();
    // Now: Wednesday 2026-12-30 12:00 UTC.
    const std::int64_t now = 1'798'632'000;
    loopback.now = now;
    // Each entry falls into one period more than the one after it, so the sums grow step by step:
    // 5 today, 8 this week, 15 this month, 26 this year, 39 in all.
    const std::pair<std::int64_t, std::int64_t> ledgerOfA[] = {
        {now, 5},                  // today
        {now - 2 * 86'400, 3},     // Monday, this week
        {now - 3 * 86'400, 7},     // Sunday, last week, this month
        {now - 30 * 86'400, 11},   // last month, this year
        {now - 365 * 86'400, 13},  // last year
    };
    for (const auto& [at, amount] : ledgerOfA) {
        // Written straight to the store because each entry needs its own date, and AddReward
        // refuses amounts such as 5.
        storage.AddPoints({a.uid, amount, "LEVEL_COMPLETE", "bramo", at});
    }
    // A BONUS entry counts only in the total with bonuses, 39 + 100 = 139; today's sum stays at 5.
    storage.AddPoints({a.uid, 100, "BONUS", "bramo", now});
    storage.AddPoints({b.uid, 6, "DAILY", "bramo", now});
    // Sunday's 10 lies outside this week but inside this month, so b has 6 today, 6 this week and
    // 16 this month, this year and in all.
    storage.AddPoints({b.uid, 10, "DAILY", "bramo", now - 3 * 86'400});

    const Json pointsOfA = points.UserPointsById(Json{{"uid", a.uid}}).body["document"];
    EXPECT_EQ(pointsOfA["daily_qor_gold"], 5);
    EXPECT_EQ(pointsOfA["weekly_qor_gold"], 8);
    EXPECT_EQ(pointsOfA["monthly_qor_gold"], 15);
    EXPECT_EQ(pointsOfA["yearly_qor_gold"], 26);
    EXPECT_EQ(pointsOfA["all_time_qor_gold"], 39);
    EXPECT_EQ(pointsOfA["all_time_qor_gold_with_bonuses"], 139);
    // Rank 1 is the highest sum: 5 against 6 today, 8 against 6 this week, 15 against 16 this
    // month, and 39 against 16 in all.
    EXPECT_EQ(pointsOfA["rank_daily"], 2);
    EXPECT_EQ(pointsOfA["rank_weekly"], 1);
    EXPECT_EQ(pointsOfA["rank_monthly"], 2);
    EXPECT_EQ(pointsOfA["rank"], 1);

    // The limit is a string, as it would arrive in a query.
    const Json boards = points.AllLeaderboards(Json{{"limit", "10"}}).body;
    ASSERT_EQ(boards["daily"].size(), 2u);
    EXPECT_EQ(boards["daily"][0]["uid"], b.uid);
    EXPECT_EQ(boards["daily"][0]["daily_qor_gold"], 6);
    EXPECT_EQ(boards["monthly"][0]["uid"], b.uid);
    EXPECT_EQ(boards["monthly"][1]["monthly_qor_gold"], 15);
    EXPECT_EQ(boards["yearly"][0]["uid"], a.uid);
    EXPECT_EQ(boards["all_time"][0]["all_time_qor_gold"], 39);
    EXPECT_EQ(boards["all_time"][0]["all_time_qor_gold_with_bonuses"], 139);
    // A limit of zero is an error, not a request for empty boards.
    EXPECT_EQ(points.AllLeaderboards(Json{{"limit", "0"}}).status, 400);
}

TEST_P(BackendRules, GrantedPointsFallInThePeriodOfTheirDate) {
    const LoopbackBackend::User a = loopback.Register("a@example.com");
    EXPECT_TRUE(points.GrantPoints(a.uid, 4, "bramo", 0));
    // Forty days is longer than any month, so these 9 points miss the monthly sum and count only
    // in the total, 4 + 9 = 13.
    EXPECT_TRUE(points.GrantPoints(a.uid, 9, "bramo", 40 * 86'400));
    // An unknown user and an amount of zero are both refused with false, and neither adds to the
    // sums checked below.
    EXPECT_FALSE(points.GrantPoints("no-such-user", 4, "bramo", 0));
    EXPECT_FALSE(points.GrantPoints(a.uid, 0, "bramo", 0));
    const Json pointsOfA = points.UserPointsById(Json{{"uid", a.uid}}).body["document"];
    EXPECT_EQ(pointsOfA["monthly_qor_gold"], 4);
    EXPECT_EQ(pointsOfA["all_time_qor_gold"], 13);
}

TEST_P(BackendRules, AnUploadThatArrivesLateNeverReplacesANewerOne) {
    // Uploads stamped 1..1000 reach the store in a shuffled order from eight threads.
    std::vector<std::int64_t> stamps(1000);
    std::iota(stamps.begin(), stamps.end(), 1);
    // The fixed seed repeats the same shuffled order on each run; only the interleaving of the
    // threads varies.
    std::shuffle(stamps.begin(), stamps.end(), std::mt19937(7));
    server::Storage& storage = loopback.server->storage();
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        writers.emplace_back([&] {
            // The atomic post-increment hands each index to exactly one thread, so each stamp is
            // saved once. A thread stops when it draws an index of 1000 or more.
            for (std::size_t n = next++; n < stamps.size(); n = next++) {
                // The stamp is also the level in the saved text, so the surviving record tells
                // which upload won.
                storage.SaveGameData("u1", "bramo",
                                     "{\"bramo_current_level\":" + std::to_string(stamps[n]) + "}",
                                     stamps[n]);
            }
        });
    }
    for (std::thread& writer : writers) {
        // The result may be read only after every writer has finished, and destroying a thread
        // that was not joined would end the program.
        writer.join();
    }
    // Stamp 1000 is the newest and must survive wherever it came in the order.
    EXPECT_EQ(storage.GameDataOf("u1", "bramo"), "{\"bramo_current_level\":1000}");
}

TEST_P(BackendRules, EveryStoredFieldReadsBackInItsOwnPlace) {
    // Each field holds a value no other field has, so a column read into the wrong field shows.
    server::Storage& storage = loopback.server->storage();
    // Ties references to the fields, so accounts compare field by field without copies. A new
    // field of Account goes unchecked until it is added here and to the value below.
    const auto accountFields = [](const server::Account& a) {
        return std::tie(a.uid, a.email, a.wallet, a.name, a.referralCode, a.referredBy, a.codeHash,
                        a.codeDigest, a.createdAt, a.lastLogin);
    };
    const server::Account account{"u-1", "e@example.com", "w-1",    "Name", "R-1",
                                  "R-0", "hash",          "digest", 11,     12};
    ASSERT_TRUE(storage.InsertAccount(account));
    // Five lookups by five different keys must each return the whole account, not just the key
    // they searched by.
    for (const std::optional<server::Account>& found :
         {storage.AccountByUid("u-1"), storage.AccountByEmail("e@example.com"),
          storage.AccountByWallet("w-1"), storage.AccountByCodeDigest("digest"),
          storage.AccountByReferralCode("R-1")}) {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(accountFields(*found), accountFields(account));
    }

    ASSERT_TRUE(storage.PutVerification({"v@example.com", "code-digest", "R-2", 99}, 0));
    const std::optional<server::Verification> verification =
        storage.VerificationFor("v@example.com");
    ASSERT_TRUE(verification.has_value());
    EXPECT_EQ(std::tie(verification->email, verification->codeDigest, verification->referralCode,
                       verification->expiresAt),
              std::make_tuple("v@example.com", "code-digest", "R-2", 99));

    // The three numbers differ, so swapping any two of these columns would fail the comparison.
    storage.PutGameRecord({"game_x", "3.2.1", true, 21, 22, 23});
    const std::optional<server::GameRecord> record = storage.GameRecordOf("game_x");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(std::tie(record->game, record->version, record->updateStatus,
                       record->countdownTimerSeconds, record->mazeSize, record->rewardOnComplete),
              std::make_tuple("game_x", "3.2.1", true, 21, 22, 23));

    storage.AddPass("u-1", {31, 32});
    const std::vector<server::PremiumPass> passes = storage.Passes("u-1");
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(std::tie(passes[0].purchasedAt, passes[0].durationDays), std::make_tuple(31, 32));

    storage.AddPoints({"u-1", 41, "LEVEL_COMPLETE", "bramo", 51});
    const std::vector<server::BoardRow> board = storage.Board(server::Period::AllTime, "all", 10);
    // One row is right only because the test starts on an empty store; points left behind by
    // another user would add a row.
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(std::tie(board[0].uid, board[0].total), std::make_tuple("u-1", 41));
}

INSTANTIATE_TEST_SUITE_P(Stores, BackendRules, ::testing::Values(Store::Sqlite, Store::Postgres),
                         PrintStore);

}  // namespace
