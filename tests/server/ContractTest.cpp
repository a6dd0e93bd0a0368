// The game's requests, built by its own request facility, against the reference backend over
// loopback: every endpoint answers with what its caller reads.

#include <gtest/gtest.h>

#include "LoopbackBackend.h"
#include "TestPostgres.h"
#include "engine/fields/JsonFields.h"
#include "game/account/AnswerScan.h"
#include "game/account/Answers.h"
#include "game/account/HandLaidBody.h"

namespace {

using account::ApiKey;

// The same answers from either store.
class Contract : public ::testing::TestWithParam<Store> {
protected:
    // Waits through the loopback backend, which holds both ends of the connection; the wait is
    // moved in because it is used up by the call.
    engine::HttpResponse Await(engine::HttpWait wait) { return loopback.Await(std::move(wait)); }
    account::Backend& api() { return *loopback.backend; }

    // Turns an answer into the record its caller in the game reads. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value, so after a failure the test goes
    // on with whatever the record holds.
    template <class T>
    T Read(const engine::HttpResponse& response) {
        EXPECT_TRUE(response.succeeded()) << response.status << " " << response.body;
        T record;
        EXPECT_TRUE(engine::FromJson(response.body, record).ok()) << response.body;
        return record;
    }

    // The progress load's payload: the user's id and code, the game, level 1, version 15.
    account::RequestPayload ProgressPayload(const LoopbackBackend::User& user) {
        account::RequestPayload payload;
        payload.uid = user.uid;
        payload.code = user.code;
        payload.game_name = "bramo";
        payload.ip_address = "192.1.1.1";
        payload.game_data.bramo_current_level = 1;
        payload.game_data.bramo_current_version = 15;
        return payload;
    }

    LoopbackBackend loopback{StoreAddress(GetParam())};
};

TEST_P(Contract, RegistrationMailsAVerificationCodeAndAnswersWithTheNewAccount) {
    const engine::HttpResponse verifier = Await(api().PostForm(
        "/emailVerifier", {{"email", "new@example.com"}, {"referralCode", ""}}, ApiKey::Screen));
    ASSERT_TRUE(verifier.succeeded()) << verifier.body;
    // The second argument is the length of the code looked for: 6 for a verification code, 12 for
    // an access code.
    const std::string verification = loopback.MailedCode("new@example.com", 6);
    ASSERT_EQ(verification.size(), 6u);

    // The same request again, while the first code is still valid, must fail.
    const engine::HttpResponse again = Await(api().PostForm(
        "/emailVerifier", {{"email", "new@example.com"}, {"referralCode", ""}}, ApiKey::Screen));
    EXPECT_FALSE(again.succeeded());
    // Searched for as a part of the extracted text, so extra text around the message does not
    // matter.
    EXPECT_NE(account::ExtractMessage(again.body, "error")
                  .find("Verification email already sent and not expired"),
              std::string::npos);

    const engine::HttpResponse registered = Await(api().PostJson(
        "/userRegistration",
        account::RegistrationBody("new@example.com", verification, "bramo", "SIGNUP", "MOBILE"),
        ApiKey::Screen));
    ASSERT_TRUE(registered.succeeded()) << registered.body;
    // The values are pulled out of the raw answer by the same scan the registration code uses, so
    // the layout of the body matters as well as its content.
    const std::string uid = account::ExtractRegistrationMessage(registered.body, "user_id");
    const std::string wallet = account::ExtractRegistrationMessage(registered.body, "wallet");
    const std::string code =
        account::ExtractRegistrationMessage(registered.body, "game_access_code");
    // A wallet is "0x" followed by 40 characters, 42 in all.
    EXPECT_EQ(wallet.size(), 42u);
    EXPECT_EQ(wallet.substr(0, 2), "0x");
    // The access code in the answer and the one in the mail must be the same, or the player could
    // log in with only one of them.
    EXPECT_EQ(code, loopback.MailedCode("new@example.com", 12));

    const engine::HttpResponse taken = Await(api().PostForm(
        "/emailVerifier", {{"email", "new@example.com"}, {"referralCode", ""}}, ApiKey::Screen));
    // The server's own text begins in lower case, "email already exists"; read through this scan,
    // it begins with a capital.
    EXPECT_EQ(account::ExtractRegistrationMessage(taken.body, "error"), "Email already exists");

    // The login screen's check by each kind of identifier finds the same account.
    for (const auto& [email, uidField, address] :
         {std::tuple{"new@example.com", "", "new@example.com"},
          std::tuple{"", uid.c_str(), uid.c_str()}, std::tuple{"", "", wallet.c_str()}}) {
        // The three rounds identify the player by email, by user id, and by wallet in the address
        // field alone. The fields not in use are still sent, but empty, so the server must pass
        // over an empty identifier and not search for it.
        account::login::RequestPayload login;
        login.email = email;
        login.uid = uidField;
        login.address = address;
        login.game_name = "bramo";
        login.code = code;
        login.ip_address = "192.168.0.1";
        const engine::HttpResponse checked =
            Await(api().PostRecord("/checkAccessCode", login, ApiKey::Screen));
        ASSERT_TRUE(checked.succeeded()) << checked.body;
        EXPECT_NE(checked.body.find("success"), std::string::npos);
        // Both values are compared with those from registration, so a login that found another
        // account would fail here.
        EXPECT_EQ(account::ExtractMessage(checked.body, "user_id"), uid);
        EXPECT_EQ(account::ExtractMessage(checked.body, "wallet"), wallet);
    }
}

TEST_P(Contract, AccessCodeChecksInEveryBodyForm) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // One endpoint has to take JSON laid out by hand, a form, and a serialised record; the first
    // two are sent here, with different games and keys.
    const engine::HttpResponse handLaid = Await(api().PostJson(
        "/checkAccessCode",
        account::EmailAndCodeBody("runner@example.com", user.code, "192.168.0.1", "bramo"),
        ApiKey::Screen));
    EXPECT_TRUE(handLaid.succeeded()) << handLaid.body;
    const engine::HttpResponse form = Await(api().PostForm("/checkAccessCode",
                                                           {{"email", "runner@example.com"},
                                                            {"code", user.code},
                                                            {"game_name", "kesh_torvo"},
                                                            {"ip_address", "192.168.0.1"}},
                                                           ApiKey::LoginModule));
    EXPECT_TRUE(form.succeeded()) << form.body;
    EXPECT_NE(form.body.find("success"), std::string::npos);
    // The wrong code is sent with an empty address field, and must be refused for the code.
    const engine::HttpResponse wrong = Await(api().PostJson(
        "/checkAccessCode", account::EmailAndCodeBody("runner@example.com", "NOPE", "", "bramo"),
        ApiKey::Screen));
    // ProtocolError is the outcome when the server did answer, but with an error status, as
    // opposed to a failed connection.
    EXPECT_EQ(wrong.outcome, engine::HttpOutcome::ProtocolError);
}

TEST_P(Contract, ProgressLoadsWhatWasUploaded) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // Nothing has been uploaded yet, so this is the answer a new player gets: success, with level
    // 1.
    account::ApiResponse first = Read<account::ApiResponse>(
        Await(api().PostRecord("/checkAccessCode", ProgressPayload(user), ApiKey::Platform)));
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.userGameData.gamedata.bramo_current_level, 1);

    account::RequestPayload upload = ProgressPayload(user);
    upload.email = "runner@example.com";
    // Filled by position, so the order must follow the fields of GameData: 120 points, level 7, 2
    // keys, character 3, progress 0.25 and skin 4 are read back below. Most values differ, so a
    // mix-up between those fields would show.
    upload.game_data = {120, 7, 2, 3, 0.25f, 4, 200, 0, 15};
    ASSERT_TRUE(
        Await(api().PostRecord("/updateUserGameData", upload, ApiKey::Platform)).succeeded());
    // This request itself carries level 1 in its game data, yet the answer must hold level 7.
    // Loading through /checkAccessCode must not overwrite the stored progress with what the
    // request brings.
    account::ApiResponse loaded = Read<account::ApiResponse>(
        Await(api().PostRecord("/checkAccessCode", ProgressPayload(user), ApiKey::Platform)));
    const account::GameData& data = loaded.userGameData.gamedata;
    EXPECT_EQ(data.bramo_ingame_points, 120);
    EXPECT_EQ(data.bramo_current_level, 7);
    EXPECT_EQ(data.bramo_ingame_keys, 2);
    EXPECT_EQ(data.bramo_character_unlocked, 3);
    // 0.25 is exact in binary, so it comes through the JSON text without rounding.
    EXPECT_FLOAT_EQ(data.bramo_character_progress, 0.25f);
    EXPECT_EQ(data.bramo_unlock_skin_index, 4);

    // The same upload with a wrong code must be refused: uploads are checked against the access
    // code just as loads are.
    upload.code = "WRONG";
    EXPECT_FALSE(
        Await(api().PostRecord("/updateUserGameData", upload, ApiKey::Platform)).succeeded());
}

TEST_P(Contract, AccessCodeMailIssuesANewCode) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    const engine::HttpResponse sent = Await(api().PostJson(
        "/sendAccessCodeEmail", account::EmailBody("runner@example.com"), ApiKey::Screen));
    ASSERT_TRUE(sent.succeeded());
    EXPECT_EQ(account::ExtractMessage(sent.body, "msg"), "Access code sent to your email");
    // Registration already mailed this address a 12-character code, so the lookup has to return
    // the latest mail for the next check to hold.
    const std::string fresh = loopback.MailedCode("runner@example.com", 12);
    EXPECT_NE(fresh, user.code);
    // The new code must be usable at once, not merely different from the old one.
    EXPECT_TRUE(
        Await(api().PostJson("/checkAccessCode",
                             account::EmailAndCodeBody("runner@example.com", fresh, "", "bramo"),
                             ApiKey::Screen))
            .succeeded());
    // An address without an account gets 404 and a message under "error", whereas success puts its
    // text under "msg".
    const engine::HttpResponse unknown = Await(api().PostJson(
        "/sendAccessCodeEmail", account::EmailBody("ghost@example.com"), ApiKey::Screen));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(account::ExtractMessage(unknown.body, "error"), "No account with this email");
}

TEST_P(Contract, DailyRewardStatusClaimAndPoints) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    const engine::QueryPairs status = {{"uid", user.uid}, {"game_name", "bramo"}};
    // Before the first claim the answer is an orderly one that says success is false, not an HTTP
    // error; Read would report an error status.
    EXPECT_FALSE(Read<account::ApiResponse>(
                     Await(api().Get("/getGameDataForUser", status, ApiKey::Platform)))
                     .success);

    // A comment with a quotation mark: the hand-laid body stays JSON.
    account::RewardBody daily{
        user.uid, 1, "192.168.0.1", "GAME", "DAILY", "bramo", "Points \"earned\" on daily claim"};
    // LayOut writes the JSON by hand, so the quotation marks in the comment must be escaped there
    // or the server could not parse the body.
    const engine::HttpResponse claimed =
        Await(api().PostJson("/addDailyReward", account::LayOut(daily), ApiKey::Platform));
    ASSERT_TRUE(claimed.succeeded()) << claimed.body;
    EXPECT_EQ(account::ExtractMessage(claimed.body, "msg"), "Daily reward claimed");
    const engine::HttpResponse twice =
        Await(api().PostJson("/addDailyReward", account::LayOut(daily), ApiKey::Platform));
    // A refused second claim explains itself under "msg", where the claim screen looks for both
    // outcomes.
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(account::ExtractMessage(twice.body, "msg"), "Daily reward already claimed today");

    const account::ApiResponse after = Read<account::ApiResponse>(
        Await(api().Get("/getGameDataForUser", status, ApiKey::Platform)));
    EXPECT_TRUE(after.success);
    // The clock has not been moved, so the claim carries the backend's start time exactly.
    EXPECT_EQ(after.data.last_login_reward._seconds, LoopbackBackend::kStart);

    // The first level reward goes out as a serialised record, the second as a hand-laid body for
    // another game and with another key. Both must reach the same account.
    account::RequestPayload ad;
    ad.uid = user.uid;
    ad.qor_gold_claimed = 1;
    ad.sub_event = "GAME";
    ad.type = "LEVEL_COMPLETE";
    ad.comment = "Points earned on level complete";
    ad.game_name = "bramo";
    ASSERT_TRUE(Await(api().PostRecord("/addReward", ad, ApiKey::Platform)).succeeded());
    account::RewardBody level{user.uid,
                              1,
                              "192.168.0.1",
                              "GAME",
                              "LEVEL_COMPLETE",
                              "kesh_torvo",
                              "Points earned on level complete"};
    ASSERT_TRUE(Await(api().PostJson("/addReward", account::LayOut(level), ApiKey::LoginModule))
                    .succeeded());

    const account::UserQORGold gold = Read<account::UserQORGold>(
        Await(api().Get("/getUserPointsById", {{"uid", user.uid}}, ApiKey::Platform)));
    EXPECT_TRUE(gold.success);
    EXPECT_EQ(gold.document.uid, user.uid);
    // Three accepted rewards of 1 each: the daily claim and two completed levels, summed over both
    // games. The refused second claim adds nothing.
    EXPECT_EQ(gold.document.daily_qor_gold, 3);
    EXPECT_EQ(gold.document.all_time_qor_gold, 3);
    EXPECT_EQ(gold.document.rank, 1);
    EXPECT_EQ(gold.document.rank_daily, 1);
    EXPECT_EQ(gold.document.last_updated_at._seconds, LoopbackBackend::kStart);

    const account::LeaderboardsData boards = Read<account::LeaderboardsData>(
        Await(api().Get("/getAllLeaderboards", {{"limit", "10"}}, ApiKey::Platform)));
    // Pointers avoid copying the five lists. With a single player, each period's board must hold
    // exactly one row.
    for (const auto* board :
         {&boards.daily, &boards.weekly, &boards.monthly, &boards.yearly, &boards.all_time}) {
        ASSERT_EQ(board->size(), 1u);
        EXPECT_EQ((*board)[0].uid, user.uid);
    }
    // Each board's rows carry their sum under a name of its own, so the daily and all-time fields
    // are checked apart.
    EXPECT_EQ(boards.daily[0].daily_qor_gold, 3);
    EXPECT_EQ(boards.all_time[0].all_time_qor_gold, 3);
}

TEST_P(Contract, ProfilesByIdAndByCodeWithTheirPicture) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    (void)Await(api().PostJson(
        "/checkAccessCode", account::EmailAndCodeBody("runner@example.com", user.code, "", "bramo"),
        ApiKey::Screen));
    // The raw answer is kept as well as the record, because it is read in two ways below.
    const engine::HttpResponse byId =
        Await(api().Get("/getUserDataById", {{"user_id", user.uid}}, ApiKey::Platform));
    const account::UserProfile profile = Read<account::UserProfile>(byId);
    EXPECT_EQ(profile.user_id, user.uid);
    EXPECT_EQ(profile.email, "runner@example.com");
    EXPECT_EQ(profile.user.email, "runner@example.com");
    // The name here equals the part of the email before the @.
    EXPECT_EQ(profile.name, "runner");
    EXPECT_EQ(profile.wallet.size(), 42u);
    EXPECT_FALSE(profile.referral_code.empty());
    // True because of the login made at the start of the test.
    EXPECT_TRUE(profile.loggedin);
    // The text scan must find the same values as the typed record. It works on the raw body, so a
    // second key of the same name placed earlier could change what it returns.
    EXPECT_EQ(account::ExtractMessage(byId.body, "user_id"), user.uid);
    EXPECT_EQ(account::ExtractMessage(byId.body, "name"), "runner");
    EXPECT_EQ(account::ExtractMessage(byId.body, "photo_url"), profile.photo_url);
    EXPECT_EQ(account::ExtractLongMessage(byId.body, "_seconds"), LoopbackBackend::kStart);

    // The picture's address is used exactly as the profile gives it, so it must be complete and
    // must lead back to something that can be fetched.
    const engine::HttpResponse picture =
        Await(api().Fetch(profile.photo_url, engine::HttpLimits::Picture()));
    ASSERT_TRUE(picture.succeeded()) << profile.photo_url;
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");

    // The access code alone, without a user id, must lead to the same profile.
    const account::UserProfile byCode = Read<account::UserProfile>(Await(
        api().Get("/getUserDataByCode", {{"game_access_code", user.code}}, ApiKey::Platform)));
    EXPECT_EQ(byCode.user_id, user.uid);
}

TEST_P(Contract, PremiumVersionConfigurationAndBaseUsers) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // Granted on the server object itself; the request that follows only reads it back.
    ASSERT_TRUE(loopback.server->points().GrantPass(user.uid, 30));
    const account::premium::RootObject premium = Read<account::premium::RootObject>(
        Await(api().Get("/getUserPremium", {{"uid", user.uid}}, ApiKey::Premium)));
    EXPECT_EQ(premium.data.qor_pass_count, 1);
    EXPECT_TRUE(premium.data.qor_pass_active);
    EXPECT_EQ(premium.data.qor_pass_duration, 30);
    EXPECT_EQ(premium.data.qor_pass_purchase_date._seconds, LoopbackBackend::kStart);
    // Expiry is the purchase time plus the duration: 30 * 86'400 = 2'592'000 seconds after the
    // start.
    EXPECT_EQ(premium.data.qor_pass_expiry._seconds, LoopbackBackend::kStart + 30 * 86'400);
    // The premium endpoint takes the premium key only.
    EXPECT_EQ(Await(api().Get("/getUserPremium", {{"uid", user.uid}}, ApiKey::Platform)).status,
              401);

    // Set on the server directly under the name the request uses, including its "game_" prefix.
    loopback.server->games().SetVersion("game_bramo", "2.0.1", true);
    const account::version::RootObject version = Read<account::version::RootObject>(
        Await(api().Get("/getGameData", {{"game_name", "game_bramo"}}, ApiKey::Platform)));
    EXPECT_TRUE(version.success);
    EXPECT_EQ(version.data.admin_flags.version, "2.0.1");
    EXPECT_TRUE(version.data.admin_flags.updateStatus);
    const account::JSONData configuration = Read<account::JSONData>(
        Await(api().Get("/getGameData", {{"game_name", "game_kesh_torvo"}}, ApiKey::LoginModule)));
    // The test sets nothing for this game, so the 60 seconds are what the backend answers by
    // default.
    EXPECT_EQ(configuration.data.game_configurations.countdown_timer_seconds, 60);

    // A lambda, because each call has to send a new request; keeping one answer would hide the
    // change between the two calls.
    const auto baseUser = [&] {
        return Await(api().Get("/handleBaseUser", {{"uid", user.uid}, {"ip", "192.168.0.1"}},
                               ApiKey::LoginModule));
    };
    // The order matters: the first request creates the base user and the second finds it, so the
    // same request gives two different answers.
    EXPECT_NE(baseUser().body.find(R"("created":true)"), std::string::npos);
    EXPECT_NE(baseUser().body.find(R"("created":false)"), std::string::npos);
}

TEST_P(Contract, BadRequestsGetJsonErrorsAndChangeNothing) {
    const LoopbackBackend::User user = loopback.Register("runner@example.com");
    // A hundred nested arrays are well-formed JSON, but the endpoint must still answer 400.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // A body of more than 100'000 bytes, which must be turned down for its size with 413 although
    // its JSON is valid.
    const std::string huge = R"({"uid":")" + std::string(100'000, 'x') + R"("})";
    struct Case {
        engine::HttpWait wait;
        long status;
    };
    // Beyond malformed and oversized bodies, the table covers a missing uid, a good body sent with
    // the wrong key, a user who does not exist and a path that does not exist. The body with the
    // wrong key names the real user, so it would add a point if it were accepted.
    Case cases[] = {
        {api().PostJson("/addReward", "{not json", ApiKey::Platform), 400},
        {api().PostJson("/addReward", deep, ApiKey::Platform), 400},
        {api().PostJson("/addReward", huge, ApiKey::Platform), 413},
        {api().PostJson("/addReward", R"({"qor_gold_claimed":1})", ApiKey::Platform), 400},
        {api().PostJson("/addReward", R"({"uid":")" + user.uid + R"(","qor_gold_claimed":1})",
                        ApiKey::Premium),
         401},
        {api().PostJson("/addReward", R"({"uid":"ghost","qor_gold_claimed":1})", ApiKey::Platform),
         404},
        {api().Get("/getEverything", {}, ApiKey::Platform), 404},
    };
    // Not const, because each wait is moved out of its case when it is awaited.
    for (Case& c : cases) {
        const engine::HttpResponse response = Await(std::move(c.wait));
        EXPECT_EQ(response.status, c.status) << response.body;
        EXPECT_EQ(response.outcome, engine::HttpOutcome::ProtocolError);
        engine::Json body;
        // The 413 answer is not required to have a JSON body; the other errors must parse and
        // contain "error".
        if (c.status != 413) {
            ASSERT_TRUE(engine::ParseJson(response.body, body).ok()) << response.body;
            EXPECT_TRUE(body.contains("error")) << response.body;
        }
    }
    // The total with bonuses is the widest sum, so 0 here means that none of the refused requests
    // left an entry of any type.
    const account::UserQORGold gold = Read<account::UserQORGold>(
        Await(api().Get("/getUserPointsById", {{"uid", user.uid}}, ApiKey::Platform)));
    EXPECT_EQ(gold.document.all_time_qor_gold_with_bonuses, 0);
    // The error repeats the path, which lets the caller see what was asked for.
    EXPECT_EQ(account::ExtractMessage(Await(api().Get("/getEverything", {}, ApiKey::Platform)).body,
                                      "error"),
              "Unknown path /getEverything");
}

// Runs each test above once per store, with PrintStore naming the runs, so a failure shows which
// store broke the contract.
INSTANTIATE_TEST_SUITE_P(Stores, Contract, ::testing::Values(Store::Sqlite, Store::Postgres),
                         PrintStore);

}  // namespace
