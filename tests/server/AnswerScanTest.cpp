#include <string>

#include <gtest/gtest.h>

#include "game/account/AnswerScan.h"

namespace {

struct MessageCase {
    const char* answer;
    const char* key;
    const char* expected;
};

TEST(ExtractMessage, FindsStringValuesAndFallsBackToTheWholeAnswer) {
    const MessageCase cases[] = {
        {R"({"success":true,"user_id":"u1","wallet":"0xab"})", "user_id", "u1"},
        // The first occurrence wins, nested or not.
        {R"({"user":{"email":"in@x.io"},"email":"out@x.io"})", "email", "in@x.io"},
        // A missing key gives the whole answer.
        {R"({"success":true})", "user_id", R"({"success":true})"},
        // A number value gives the name of the key that follows it.
        {R"({"points":5,"referral_alias":"x"})", "points", "referral_alias"},
        // No quotation mark after the key: the whole answer.
        {R"({"points":5})", "points", R"({"points":5})"},
        // Leading blanks and braces go, trailing characters stay.
        {R"({"msg":" {}Sent } "})", "msg", "Sent } "},
        // One blank after the colon is still found.
        {R"({"error": "Bad"})", "error", "Bad"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(account::ExtractMessage(c.answer, c.key), c.expected) << c.answer;
    }
}

TEST(ExtractMessage, RegistrationCopyRenamesTheExistingEmailError) {
    EXPECT_EQ(account::ExtractRegistrationMessage(R"({"error":"email already exists"})", "error"),
              "Email already exists");
    EXPECT_EQ(account::ExtractRegistrationMessage(R"({"error":"Invalid code"})", "error"),
              "Invalid code");
}

struct LongCase {
    const char* answer;
    const char* key;
    std::int64_t expected;
};

TEST(ExtractLongMessage, ReadsTheDigitsAfterTheColon) {
    const LongCase cases[] = {
        {R"({"_seconds": 1798200000,"_nanoseconds":5})", "_seconds", 1'798'200'000},
        {R"({"_seconds":12ab})", "_seconds", 12},
        {R"({"last_login":{"_seconds":7},"x":{"_seconds":9}})", "_seconds", 7},
        {R"({"other":1})", "_seconds", 0},
        {R"({"_seconds":-3})", "_seconds", 0},
        {R"({"_seconds")", "_seconds", 0},
        {R"({"_seconds":99999999999999999999})", "_seconds", 0},
    };
    for (const LongCase& c : cases) {
        EXPECT_EQ(account::ExtractLongMessage(c.answer, c.key), c.expected) << c.answer;
    }
}

}  // namespace
