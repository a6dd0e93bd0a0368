/*
 * Checks how records that list their members in a Fields template are written as JSON, read back
 * and copied. ToJson and FromJson go between record and text; ParseJson and FromJsonValue do the
 * reading in two parts where a test needs its own limits or the notes in a JsonReadContext. Two
 * kinds of trouble are kept apart: a document that is unusable as a whole gives a failed Status
 * and leaves the record alone, while a single unsuitable value is noted by field name and the rest
 * is still read.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fields/Fields.h"
#include "engine/fields/JsonFields.h"
#include "engine/fields/JsonText.h"
#include "engine/fields/Status.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The narrow unsigned base gives the read tests numbers that cannot fit, 256 and -1. Lane has a
// signed base and covers a negative value.
enum class Theme : std::uint8_t { Grass, Snow, Desert };
enum class Lane : int { Left = -1, Middle = 0, Right = 1 };

// Serves both as a direct member and as a vector element of Profile, so that names of nested
// fields can be checked for both.
struct Stats {
    int best = 0;
    std::vector<int> recent;

    // One listing serves writing, reading and copying, each passing its own kind of visitor. The
    // strings are the JSON keys, and the order of the calls is the order of the keys in the text.
    template <class V>
    void Fields(V& v) {
        v("best", best);
        v("recent", recent);
    }
    bool operator==(const Stats&) const = default;
};

// A save-file-like record with one field of every supported kind. The names are not in
// alphabetical order, so a writer that sorts keys shows.
struct Profile {
    std::string name;
    int coins = 0;
    bool premium = false;
    float ratio = 0.0f;
    double total = 0.0;
    Theme theme = Theme::Grass;
    Lane lane = Lane::Middle;
    std::vector<std::string> skins;
    glm::vec2 offset{0.0f};
    glm::vec3 spawn{0.0f};
    glm::vec4 tint{1.0f};
    // The constructor takes w first, so this is the identity rotation. The JSON form puts w last,
    // as [0.0,0.0,0.0,1.0].
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    Stats stats;
    std::vector<Stats> history;
    // Not listed: no visitor sees it.
    int unlisted = 0;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("coins", coins);
        v("premium", premium);
        v("ratio", ratio);
        v("total", total);
        v("theme", theme);
        v("lane", lane);
        v("skins", skins);
        v("offset", offset);
        v("spawn", spawn);
        v("tint", tint);
        v("facing", facing);
        v("stats", stats);
        v("history", history);
    }
    // Compares unlisted as well, so tests that start from a fresh record must set it in the
    // expected one by hand.
    bool operator==(const Profile&) const = default;
};

// A profile with a value other than the default in every field.
Profile FilledProfile() {
    Profile profile;
    profile.name = "Ada";
    profile.coins = 1250;
    profile.premium = true;
    // Has no exact binary form, so a writer that emits too few digits fails the round trip.
    profile.ratio = 1.0f / 3.0f;
    profile.total = 0.1;
    profile.theme = Theme::Desert;
    profile.lane = Lane::Left;
    profile.skins = {"classic", "robot"};
    profile.offset = {0.5f, -2.0f};
    profile.spawn = {1.0f, 2.0f, 3.25f};
    profile.tint = {0.25f, 0.5f, 0.75f, 1.0f};
    profile.facing = glm::quat(0.5f, 0.1f, 0.2f, 0.3f);
    profile.stats = {42, {3, 1, 4}};
    profile.history = {{7, {}}, {8, {9}}};
    // Differs from the default, so the tests notice if an unlisted member is written or copied.
    profile.unlisted = 99;
    return profile;
}

TEST(JsonFieldsWriteTest, WritesEveryListedFieldInDeclarationOrderAsCompactText) {
    EXPECT_EQ(ToJson(Profile{}),
              R"({"name":"","coins":0,"premium":false,"ratio":0.0,"total":0.0,"theme":0,)"
              R"("lane":0,"skins":[],"offset":[0.0,0.0],"spawn":[0.0,0.0,0.0],)"
              R"("tint":[1.0,1.0,1.0,1.0],"facing":[0.0,0.0,0.0,1.0],)"
              R"("stats":{"best":0,"recent":[]},"history":[]})");
    // Enums appear as their numbers, Desert as 2 and Left as -1. Whole floating-point values keep
    // a ".0", which integers do not have.
    EXPECT_EQ(ToJson(FilledProfile()),
              R"({"name":"Ada","coins":1250,"premium":true,"ratio":0.33333334,"total":0.1,)"
              R"("theme":2,"lane":-1,"skins":["classic","robot"],"offset":[0.5,-2.0],)"
              R"("spawn":[1.0,2.0,3.25],"tint":[0.25,0.5,0.75,1.0],"facing":[0.1,0.2,0.3,0.5],)"
              R"("stats":{"best":42,"recent":[3,1,4]},)"
              R"("history":[{"best":7,"recent":[]},{"best":8,"recent":[9]}]})");
}

TEST(JsonFieldsWriteTest, RoundTripRestoresEveryListedField) {
    const Profile original = FilledProfile();
    Profile read;
    ASSERT_TRUE(FromJson(ToJson(original), read).ok());
    Profile expected = original;
    // The target began with 0 here and the text has no such key, so 99 must not come through.
    expected.unlisted = 0;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.facing.w, 0.5f);
    EXPECT_EQ(read.facing.x, 0.1f);
}

TEST(JsonFieldsWriteTest, InvalidUtf8IsReplacedInsteadOfThrown) {
    Profile profile;
    // The byte 0xff cannot occur in UTF-8. The check below stops just before it and so does not
    // fix what takes its place.
    profile.name = "bad\xff";
    const std::string text = ToJson(profile);
    EXPECT_THAT(text, HasSubstr(R"("name":"bad)"));
    Profile read;
    // The parser refuses invalid UTF-8, so a successful read shows that the written text is well
    // formed.
    EXPECT_TRUE(FromJson(text, read).ok());
}

// A record with a single float, so the tests see the text of that number and little else.
struct FloatHolder {
    float value = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

TEST(ShortestFloatTest, WritesTheShortestFormThatReadsBackToTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    // One third needs eight digits to be told from its neighbours, while the smallest positive
    // float, about 1.4e-45, is already unique as "1e-45". The value 16777216 is 2^24 and is
    // written without an exponent.
    const Case cases[] = {
        {1.0f / 3.0f, "0.33333334"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DumpCompact(ShortestFloat(c.value)), c.text) << c.text;
    }
}

TEST(ShortestFloatTest, EveryFiniteFloatSurvivesTextBitForBit) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20240611u);
    for (int i = 0; i < 5000; ++i) {
        // Takes random bit patterns rather than random values, which spreads the samples over the
        // whole range of exponents and both signs.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = ToJson(FloatHolder{value});
        // Starts at -1 so that a read that left the field alone would be noticed.
        FloatHolder read{-1.0f};
        ASSERT_TRUE(FromJson(text, read).ok()) << text;
        // Compares bits because == treats 0.0 and -0.0 as equal, and the sign of zero has to
        // survive too.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.value), std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

TEST(ShortestFloatTest, NumbersBeyondTheFloatRangeAreClampedAndNoted) {
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        float expected;
        bool clamped;
    };
    // The decimal 3.4028235e+38 lies slightly above the largest float but still rounds to it, so
    // it does not count as clamped. The limit is halfway to 2^128, about 3.40282357e+38 rounded
    // up, and from there on the value is clamped. At the small end 1e-50 becomes 0 without a note.
    const Case cases[] = {
        {R"({"value":3.4028235e+38})", kMax, false}, {R"({"value":-3.4028235e+38})", -kMax, false},
        {R"({"value":3.40282357e+38})", kMax, true}, {R"({"value":1e39})", kMax, true},
        {R"({"value":-1e300})", -kMax, true},        {R"({"value":1e-50})", 0.0f, false},
    };
    for (const Case& c : cases) {
        FloatHolder read{-1.0f};
        JsonReadContext context;
        Json json;
        ASSERT_TRUE(ParseJson(c.text, json).ok()) << c.text;
        ASSERT_TRUE(FromJsonValue(json, read, context).ok()) << c.text;
        EXPECT_EQ(read.value, c.expected) << c.text;
        // A clamped value is still stored and the read still succeeds; the context lists the name
        // of the field.
        EXPECT_EQ(context.clamped,
                  c.clamped ? std::vector<std::string>{"value"} : std::vector<std::string>{})
            << c.text;
    }
}

TEST(ShortestFloatTest, NonFiniteFloatsAreWrittenAsNull) {
    // JSON has no literal for infinity or NaN. Since null is refused when a float is read, such a
    // value does not round-trip: the reader keeps what it had.
    EXPECT_EQ(ToJson(FloatHolder{std::numeric_limits<float>::infinity()}), R"({"value":null})");
    EXPECT_EQ(ToJson(FloatHolder{std::numeric_limits<float>::quiet_NaN()}), R"({"value":null})");
}

TEST(JsonFieldsReadTest, FillsOnlyPresentFieldsAndIgnoresUnknownKeys) {
    Profile profile = FilledProfile();
    ASSERT_TRUE(FromJson(R"({"coins":5,"unknown":{"deep":[1,{"x":2}]},"stats":{"best":9},)"
                         R"("skins":[]})",
                         profile)
                    .ok());
    Profile expected = FilledProfile();
    expected.coins = 5;
    // Nested records are merged, so stats.recent keeps {3, 1, 4}. Lists are replaced, so an empty
    // array in the text clears skins.
    expected.stats.best = 9;
    expected.skins.clear();
    EXPECT_EQ(profile, expected);
}

TEST(JsonFieldsReadTest, NestedRecordWithoutItsKeyKeepsItsValues) {
    Profile profile = FilledProfile();
    JsonReadContext context;
    ASSERT_TRUE(FromJsonValue(Json::object(), profile, context).ok());
    EXPECT_EQ(profile, FilledProfile());
    // A missing key is not a mismatch; only a value that is present and does not fit is reported.
    EXPECT_TRUE(context.mismatches.empty());
}

// Each document holds one value of the wrong type next to a good "total"; the good one is
// read, the bad field keeps its value and is reported under its dotted name.
TEST(JsonFieldsReadTest, WrongTypeKeepsTheFieldAndIsListed) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Types are not converted into one another: "5" and true are no integers, and 1 is no bool.
    // Vectors need their exact number of components, and one bad element makes the whole list keep
    // its old contents, as with ["a",3].
    const Case cases[] = {
        {R"({"name":5})", "name"},
        {R"({"coins":"5"})", "coins"},
        {R"({"coins":2.5})", "coins"},
        {R"({"coins":true})", "coins"},
        {R"({"premium":1})", "premium"},
        {R"({"ratio":"0.5"})", "ratio"},
        {R"({"ratio":null})", "ratio"},
        {R"({"theme":"Snow"})", "theme"},
        {R"({"theme":256})", "theme"},
        {R"({"theme":-1})", "theme"},
        {R"({"skins":"classic"})", "skins"},
        {R"({"skins":["a",3]})", "skins"},
        {R"({"offset":[1]})", "offset"},
        {R"({"spawn":[1,2,3,4]})", "spawn"},
        {R"({"spawn":[1,"2",3]})", "spawn"},
        {R"({"tint":{"r":1}})", "tint"},
        {R"({"facing":[0,0,1]})", "facing"},
        {R"({"stats":7})", "stats"},
        {R"({"stats":{"best":true}})", "stats.best"},
        {R"({"stats":{"recent":[1,null]}})", "stats.recent"},
        {R"({"history":[{"best":1},3]})", "history"},
    };
    for (const Case& c : cases) {
        Json value = Json::parse(c.json);
        // Added after parsing, so each case has a good field beside the bad one. The filled
        // profile holds 0.1 here, so reading 2.0 is a visible change.
        value["total"] = 2.0;
        Profile profile = FilledProfile();
        JsonReadContext context;
        ASSERT_TRUE(FromJsonValue(value, profile, context).ok()) << c.json;
        Profile expected = FilledProfile();
        expected.total = 2.0;
        EXPECT_EQ(ToJson(profile), ToJson(expected)) << c.json;
        EXPECT_THAT(context.mismatches, ElementsAre(c.field)) << c.json;
    }
}

TEST(JsonFieldsReadTest, MismatchInsideAListedRecordNamesItsPlace) {
    Profile profile;
    JsonReadContext context;
    ASSERT_TRUE(FromJsonValue(Json::parse(R"({"history":[{"best":1},{"best":"x"}],)"
                                          R"("stats":{"best":[]},"name":0})"),
                              profile, context)
                    .ok());
    // The names come in the order of Profile's Fields, not in that of the document, which has
    // history first. A list element is named without its index.
    EXPECT_THAT(context.mismatches, ElementsAre("name", "stats.best", "history.best"));
    ASSERT_EQ(profile.history.size(), 2u);
    EXPECT_EQ(profile.history[0].best, 1);
    // The second element is an object, so the list is accepted and only its bad field stays at the
    // default. An element that is no object at all would make the whole list be refused.
    EXPECT_EQ(profile.history[1].best, 0);
}

TEST(JsonFieldsReadTest, EnumsAreReadFromTheirNumbers) {
    Profile profile;
    ASSERT_TRUE(FromJson(R"({"theme":1,"lane":1})", profile).ok());
    EXPECT_EQ(profile.theme, Theme::Snow);
    EXPECT_EQ(profile.lane, Lane::Right);
}

template <class T>
struct IntHolder {
    // Fits the smallest type tested and is never used as an input below, so getting 42 back means
    // that nothing was stored.
    T value = T{42};

    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

// Reads `{"value": <number>}`: the value read, or 42 (the starting value) when refused.
template <class T>
std::pair<T, bool> ReadInteger(const std::string& number) {
    IntHolder<T> holder;
    JsonReadContext context;
    const Status status =
        FromJsonValue(Json::parse(R"({"value":)" + number + "}"), holder, context);
    EXPECT_TRUE(status.ok()) << number;
    // The flag is true when no mismatch was noted, which tells an accepted number from a refused
    // one without relying on the value alone.
    return {holder.value, context.mismatches.empty()};
}

TEST(JsonFieldsReadTest, IntegersOutsideTheirRangeAreRefused) {
    EXPECT_EQ(ReadInteger<std::int8_t>("127"), std::pair(std::int8_t{127}, true));
    EXPECT_EQ(ReadInteger<std::int8_t>("-128"), std::pair(std::int8_t{-128}, true));
    // One past the upper end. A plain cast would wrap it to -128, so the range has to be checked
    // before narrowing.
    EXPECT_EQ(ReadInteger<std::int8_t>("128"), std::pair(std::int8_t{42}, false));
    EXPECT_EQ(ReadInteger<std::int8_t>("-129"), std::pair(std::int8_t{42}, false));

    EXPECT_EQ(ReadInteger<std::uint8_t>("255"), std::pair(std::uint8_t{255}, true));
    EXPECT_EQ(ReadInteger<std::uint8_t>("256"), std::pair(std::uint8_t{42}, false));
    EXPECT_EQ(ReadInteger<std::uint8_t>("-1"), std::pair(std::uint8_t{42}, false));

    EXPECT_EQ(ReadInteger<int>("2147483647"), std::pair(2147483647, true));
    EXPECT_EQ(ReadInteger<int>("2147483648"), std::pair(42, false));
    EXPECT_EQ(ReadInteger<int>("-2147483649"), std::pair(42, false));

    EXPECT_EQ(ReadInteger<std::uint32_t>("4294967295"), std::pair(4294967295u, true));
    EXPECT_EQ(ReadInteger<std::uint32_t>("4294967296"), std::pair(42u, false));
    EXPECT_EQ(ReadInteger<std::uint32_t>("-1"), std::pair(42u, false));

    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(ReadInteger<std::int64_t>("9223372036854775807"), std::pair(int64Max, true));
    EXPECT_EQ(ReadInteger<std::int64_t>("-9223372036854775808"), std::pair(int64Min, true));
    // One more than the signed maximum but still within the unsigned 64-bit range. Reinterpreted
    // as signed it would become the minimum, so it must be refused by its value.
    EXPECT_EQ(ReadInteger<std::int64_t>("9223372036854775808"), std::pair(std::int64_t{42}, false));

    constexpr auto uint64Max = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(ReadInteger<std::uint64_t>("18446744073709551615"), std::pair(uint64Max, true));
    EXPECT_EQ(ReadInteger<std::uint64_t>("-1"), std::pair(std::uint64_t{42}, false));
    // Too large for any integer: the parser hands it over as a floating-point number.
    EXPECT_EQ(ReadInteger<std::uint64_t>("18446744073709551616"),
              std::pair(std::uint64_t{42}, false));
}

TEST(JsonFieldsReadTest, IntegersAcceptWholeFloatingPointNumbersWithinRange) {
    EXPECT_EQ(ReadInteger<int>("3.0"), std::pair(3, true));
    // An exponent is fine as long as the result is whole: -7 * 100 = -700.
    EXPECT_EQ(ReadInteger<int>("-7e2"), std::pair(-700, true));
    EXPECT_EQ(ReadInteger<int>("3.5"), std::pair(42, false));
    EXPECT_EQ(ReadInteger<int>("2147483648.0"), std::pair(42, false));
    // Converting a double this large to an integer is undefined behaviour in C++, so the range
    // must be tested before the conversion.
    EXPECT_EQ(ReadInteger<int>("1e300"), std::pair(42, false));
    EXPECT_EQ(ReadInteger<int>("-1e300"), std::pair(42, false));
    // Negative zero compares equal to 0, so it is within the range of an unsigned type, unlike
    // -1.0.
    EXPECT_EQ(ReadInteger<std::uint8_t>("-0.0"), std::pair(std::uint8_t{0}, true));
    EXPECT_EQ(ReadInteger<std::uint8_t>("-1.0"), std::pair(std::uint8_t{42}, false));
    // 2^63 and 2^64 are the doubles nearest to the largest 64-bit integers, and beyond them.
    EXPECT_EQ(ReadInteger<std::int64_t>("9223372036854775808.0"),
              std::pair(std::int64_t{42}, false));
    // The signed range is not symmetric: -2^63 is the minimum itself and exact as a double, so it
    // is accepted, while +2^63 is one too many.
    EXPECT_EQ(ReadInteger<std::int64_t>("-9223372036854775808.0"),
              std::pair(std::numeric_limits<std::int64_t>::min(), true));
    EXPECT_EQ(ReadInteger<std::uint64_t>("18446744073709551616.0"),
              std::pair(std::uint64_t{42}, false));
}

// Text that is not a JSON object fails and leaves the record exactly as it was.
TEST(JsonFieldsReadTest, TextThatIsNotAJsonObjectFailsAndLeavesTheRecord) {
    // The last four texts are valid JSON but no objects; the ones before them are empty, cut off
    // or malformed. Several give coins a value before the error, so an unchanged record shows that
    // nothing is stored until the whole text has been parsed.
    const char* const texts[] = {
        "",
        "   ",
        "{",
        R"({"coins":1)",
        R"({"coins":1,})",
        R"({"coins":1} trailing)",
        R"({"coins":1} {"coins":2})",
        R"({"coins":1 /* note */})",
        R"({'coins':1})",
        R"({"coins":01})",
        "{\"name\":\"bad\xff\"}",
        "coins=1",
        "[1,2]",
        "42",
        "null",
        R"("text")",
    };
    for (const char* text : texts) {
        Profile profile = FilledProfile();
        const Status status = FromJson(text, profile);
        EXPECT_FALSE(status.ok()) << text;
        EXPECT_FALSE(status.message().empty()) << text;
        EXPECT_EQ(profile, FilledProfile()) << text;
    }
    Profile profile = FilledProfile();
    JsonReadContext context;
    // The same rule holds for a value that was parsed beforehand.
    EXPECT_FALSE(FromJsonValue(Json::array({1, 2}), profile, context).ok());
    EXPECT_EQ(profile, FilledProfile());
}

// A depth of 2 gives "[[]]".
std::string NestedArrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A depth of 2 gives {"a":{"a":0}}; the innermost number adds no level.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += R"({"a":)";
    }
    text += "0";
    text += std::string(static_cast<std::size_t>(depth), '}');
    return text;
}

TEST(JsonLimitsTest, NestingUpToTheLimitIsAcceptedAndDeeperIsRefused) {
    Json value;
    EXPECT_TRUE(ParseJson(NestedArrays(64), value).ok());
    EXPECT_TRUE(ParseJson(NestedObjects(64), value).ok());

    const Status arrays = ParseJson(NestedArrays(65), value);
    EXPECT_FALSE(arrays.ok());
    EXPECT_THAT(arrays.message(), HasSubstr("64"));
    // The value was filled by the successful parses above, so a refusal resets it to null instead
    // of leaving old contents.
    EXPECT_TRUE(value.is_null());
    EXPECT_FALSE(ParseJson(NestedObjects(65), value).ok());
    // Objects and arrays count towards the same depth: three outer levels and 63 arrays make 66.
    EXPECT_FALSE(ParseJson(R"({"a":[{"b":)" + NestedArrays(63) + "}]}", value).ok());
    // Refused by the limit, so the depth of the input does not decide how much stack is used.
    EXPECT_FALSE(ParseJson(NestedArrays(200000), value).ok());

    // Naming one limit leaves the other at its default.
    EXPECT_TRUE(ParseJson(NestedArrays(3), value, {.maxDepth = 3}).ok());
    EXPECT_FALSE(ParseJson(NestedArrays(4), value, {.maxDepth = 3}).ok());
}

TEST(JsonLimitsTest, DocumentsAboveTheSizeLimitAreRefused) {
    Json value;
    const std::string ten = R"({"a":"12"})";
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_TRUE(ParseJson(ten, value, {.maxBytes = 10}).ok());
    // The limit is inclusive and counts raw bytes, so a single trailing space takes the 10-byte
    // document over it.
    const Status refused = ParseJson(ten + " ", value, {.maxBytes = 10});
    EXPECT_FALSE(refused.ok());
    EXPECT_THAT(refused.message(), HasSubstr("limit"));
}

TEST(JsonLimitsTest, RecordReadRefusesDocumentsBeyondTheDefaultLimits) {
    Profile profile = FilledProfile();
    // Two objects around 63 arrays make 65 levels, one more than the default allows.
    EXPECT_FALSE(FromJson(R"({"stats":{"recent":)" + NestedArrays(63) + "}}", profile).ok());
    EXPECT_EQ(profile, FilledProfile());

    // The string alone has as many bytes as the limit; the 11 bytes of key, quotes and braces put
    // the document above it.
    const std::string huge = R"({"name":")" + std::string(JsonLimits{}.maxBytes, 'x') + R"("})";
    EXPECT_FALSE(FromJson(huge, profile).ok());
    EXPECT_EQ(profile, FilledProfile());

    EXPECT_FALSE(FromJson(R"({"coins":1})", profile, {.maxBytes = 5}).ok());
    EXPECT_EQ(profile, FilledProfile());
}

TEST(JsonParseTest, KeysKeepTheirOrderAndARepeatedKeyTakesTheLastValueInPlace) {
    // Below and above the size at which an object's keys are indexed.
    for (const int filler : {0, 40}) {
        std::string text = R"({"b":1,"a":2,)";
        std::vector<std::string> order = {"b", "a"};
        for (int i = 0; i < filler; ++i) {
            const std::string key = fmt::format("k{}", i);
            text += fmt::format("\"{}\":0,", key);
            order.push_back(key);
        }
        // The second "b" changes the value at the first one's position, so the order still starts
        // with b, a. The inner "x" shows that the later value may even have another type.
        text += R"("b":3,"c":{"x":1,"x":[2]}})";
        order.push_back("c");
        Json value;
        ASSERT_TRUE(ParseJson(text, value).ok()) << filler;
        std::vector<std::string> keys;
        for (const auto& [key, member] : value.items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, order) << filler;
        EXPECT_EQ(value["b"], 3) << filler;
        EXPECT_EQ(DumpCompact(value["c"]), R"({"x":[2]})") << filler;
    }
}

TEST(JsonParseTest, RecordFieldsAreFoundAmongManyMembers) {
    // The hundred unknown members come first, so the lookup has to get past them to reach the
    // three known keys. The absent fields, stats.recent among them, keep their values.
    std::string text = "{";
    for (int i = 0; i < 100; ++i) {
        text += "\"other" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    text += R"("coins":7,"name":"Bo","stats":{"best":3}})";
    Profile profile = FilledProfile();
    ASSERT_TRUE(FromJson(text, profile).ok());
    Profile expected = FilledProfile();
    expected.coins = 7;
    expected.name = "Bo";
    expected.stats.best = 3;
    EXPECT_EQ(profile, expected);
}

TEST(JsonParseTest, ErrorsNameThePositionAndTheKindButNeverTheText) {
    struct Case {
        std::string text;
        std::string kind;
        std::string position;
    };
    // Positions count bytes from 1. In {"secret":1,} the closing brace is byte 13, and input that
    // ends too early is reported one past its end: {"email": has 9 bytes and gives 10.
    const Case cases[] = {
        {R"({"email":"secret@mail", tru)", "invalid literal", "at byte "},
        {R"({"email":"secret@mail)", "missing closing quote", "at byte 22"},
        {R"({"email":)", "unexpected end of input", "at byte 10"},
        {R"({"secret":1,})", "unexpected '}'", "at byte 13"},
        {R"({"secret":1e999})", "number out of range", "at byte "},
        {"{\"secret\":\"a\x01b\"}", "control character", "at byte "},
    };
    for (const Case& c : cases) {
        // Starts as something other than null, so the last check shows that a failed parse resets
        // it.
        Json value = Json::object({{"kept", false}});
        const Status status = ParseJson(c.text, value);
        ASSERT_FALSE(status.ok()) << c.text;
        EXPECT_THAT(status.message(), HasSubstr(c.kind)) << c.text;
        EXPECT_THAT(status.message(), HasSubstr(c.position)) << c.text;
        // A message may name a single structural character, as in unexpected '}', but must not
        // quote keys, strings or the half-read literal tru.
        EXPECT_THAT(status.message(), ::testing::Not(HasSubstr("secret"))) << status.message();
        EXPECT_THAT(status.message(), ::testing::Not(HasSubstr("tru'"))) << status.message();
        EXPECT_TRUE(value.is_null()) << c.text;
    }
}

TEST(CopyFieldsTest, CopiesListedFieldsAndLeavesTheOthers) {
    const Profile from = FilledProfile();
    Profile to;
    to.unlisted = 5;
    CopyFields(from, to);
    Profile expected = from;
    // CopyFields works through the listing too, so the target's own unlisted value stays.
    expected.unlisted = 5;
    EXPECT_EQ(to, expected);

    // Changing the copy must not reach the source, at the top level or inside a nested record: the
    // vectors are copied, not shared.
    to.skins.push_back("extra");
    to.history[0].recent.push_back(1);
    EXPECT_EQ(from.skins.size(), 2u);
    EXPECT_TRUE(from.history[0].recent.empty());
}

}  // namespace
}  // namespace engine
