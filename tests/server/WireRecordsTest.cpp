/*
 * Pins the exact JSON text that the account bodies and records produce, and how tolerantly answers
 * are read back. Written output is mostly compared as whole strings, so key order and spacing
 * count; the reading tests feed in unknown, missing and malformed input. The last test covers
 * turning a stamp of seconds and nanoseconds into a date in milliseconds.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "engine/fields/JsonFields.h"
#include "game/account/Answers.h"
#include "game/account/GameData.h"
#include "game/account/HandLaidBody.h"

namespace {

TEST(HandLaidBody, LaysOutKeysInOrderWithTheirOwnSpacing) {
    account::RewardBody reward{
        "u1", 2, "192.168.0.1", "GAME", "DAILY", "bramo", "Points earned on daily claim"};
    EXPECT_EQ(account::LayOut(reward),
              R"({"uid":"u1","qor_gold_claimed":2,"ip_address":"192.168.0.1","sub_event":"GAME",)"
              R"("type":"DAILY","game_name":"bramo","comment":"Points earned on daily claim"})");
    EXPECT_EQ(account::EmailBody("a@b.co"), R"({"email":"a@b.co"})");
    EXPECT_EQ(account::EmailAndCodeBody("a@b.co", "C0DE", "192.168.0.1", "bramo"),
              R"({"email":"a@b.co","code":"C0DE","ip_address":"192.168.0.1","game_name":"bramo"})");
    // This body has a space after its commas and after each colon except the one following
    // "game_name", so a serializer with uniform spacing would not match it.
    EXPECT_EQ(account::RegistrationBody("a@b.co", "123456", "bramo", "SIGNUP", "MOBILE"),
              R"({"email": "a@b.co", "verification_code": "123456", "game_name":"bramo", )"
              R"("event": "SIGNUP", "subevent": "MOBILE"})");
}

TEST(HandLaidBody, EscapesValuesSoTheBodyStaysJson) {
    // A quote, a backslash, a newline and a control character must all be escaped inside a JSON
    // string. The checks parse the body and compare values, so the form of the escape is left
    // open.
    const std::string tricky = "say \"hi\" \\ back\nslash\x01";
    account::RewardBody reward;
    reward.uid = tricky;
    engine::Json parsed;
    ASSERT_TRUE(engine::ParseJson(account::LayOut(reward), parsed).ok());
    EXPECT_EQ(parsed["uid"], tricky);
    ASSERT_TRUE(engine::ParseJson(account::RegistrationBody(tricky, "", "", "", ""), parsed).ok());
    EXPECT_EQ(parsed["email"], tricky);
}

TEST(WireRecords, WriteEveryFieldInDeclarationOrder) {
    account::RequestPayload payload;
    payload.uid = "u1";
    payload.game_data.bramo_current_level = 1;
    payload.game_data.bramo_current_version = 15;
    // Fields left at zero or empty are still written, not omitted, and the floating-point progress
    // appears as 0.0.
    EXPECT_EQ(engine::ToJson(payload),
              R"({"email":"","uid":"u1","qor_gold_claimed":0,"sub_event":"","type":"",)"
              R"("comment":"","address":"","game_name":"","code":"","ip_address":"",)"
              R"("game_data":{"bramo_ingame_points":0,"bramo_current_level":1,)"
              R"("bramo_ingame_keys":0,"bramo_character_unlocked":0,)"
              R"("bramo_character_progress":0.0,"bramo_unlock_skin_index":0,"bramo_exit":0,)"
              R"("bramo_level_unlocked":0,"bramo_current_version":15}})");
    const std::string login = engine::ToJson(account::login::RequestPayload{});
    // The login payload is a separate record: its game data has no unlocked-level field.
    EXPECT_EQ(login.find("bramo_level_unlocked"), std::string::npos);
    EXPECT_LT(login.find("\"address\""), login.find("\"game_name\""));
}

TEST(WireRecords, ReadFillsWhatIsThereAndAlwaysCreatesNestedRecords) {
    account::ApiResponse response;
    // The unknown "extra" key is skipped. "userGameData" is absent and "data" is empty, yet the
    // records nested in both can be read and hold zeros.
    ASSERT_TRUE(engine::FromJson(R"({"success":true,"extra":[1,2],"data":{}})", response).ok());
    EXPECT_TRUE(response.success);
    EXPECT_EQ(response.userGameData.gamedata.bramo_current_level, 0);
    EXPECT_EQ(response.data.last_login_reward._seconds, 0);

    account::version::RootObject version;
    EXPECT_FALSE(engine::FromJson("not json", version).ok());
    ASSERT_TRUE(engine::FromJson(R"({"data":{"admin_flags":{"version":"1.2"}}})", version).ok());
    EXPECT_EQ(version.data.admin_flags.version, "1.2");
    EXPECT_FALSE(version.data.admin_flags.updateStatus);
}

TEST(TimeStamp, AddsSecondsThenFractionalMilliseconds) {
    const account::TimeStamp stamp{86'400, 1'500'000};
    const account::UtcInstant date = account::ToDate(stamp);
    // 86,400 seconds are 86,400,000 ms and 1,500,000 ns are 1.5 ms; the half millisecond must
    // survive, so the count cannot be a whole number.
    EXPECT_DOUBLE_EQ(date.time_since_epoch().count(), 86'400'000.0 + 1.5);
    EXPECT_EQ(account::ToDate({}).time_since_epoch().count(), 0.0);
}

}  // namespace
