/*
 * Runs ParseMailAddress over two tables, one of texts that must yield an address and a display
 * name and one of texts that must yield nothing. Each row becomes a test case of its own, so a new
 * form is covered by adding a row. A last test feeds in very long and deeply nested texts.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/login/MailAddress.h"

namespace {

struct Mailbox {
    const char* text;
    const char* address;
    const char* displayName;
};

class ValidMailbox : public testing::TestWithParam<Mailbox> {};

TEST_P(ValidMailbox, ParsesToItsBareAddress) {
    const Mailbox& expected = GetParam();
    const std::optional<MailAddress> parsed = ParseMailAddress(expected.text);
    // Stops the case here on a refusal, since the lines below read through the optional.
    ASSERT_TRUE(parsed) << expected.text;
    EXPECT_EQ(parsed->address, expected.address);
    EXPECT_EQ(parsed->displayName, expected.displayName);
}

// The first ten rows expect the text back unchanged, with quotes and escapes kept as part of a
// quoted local part. In the later rows a quoted display name loses its quotes, and the double
// space in "Fast  Runner" becomes one.
INSTANTIATE_TEST_SUITE_P(
    Mailboxes, ValidMailbox,
    testing::Values(
        Mailbox{"runner@example.com", "runner@example.com", ""},
        Mailbox{"first.last+tag@sub.example.co.uk", "first.last+tag@sub.example.co.uk", ""},
        Mailbox{"!#$%&'*+-/=?^_`{|}~@example.com", "!#$%&'*+-/=?^_`{|}~@example.com", ""},
        Mailbox{"user@localhost", "user@localhost", ""},
        Mailbox{"\"john doe\"@example.com", "\"john doe\"@example.com", ""},
        Mailbox{"\"a\\\"b\"@example.com", "\"a\\\"b\"@example.com", ""},
        Mailbox{"\"\"@example.com", "\"\"@example.com", ""},
        Mailbox{"user@[192.0.2.1]", "user@[192.0.2.1]", ""},
        Mailbox{"user@[IPv6:2001:db8::1]", "user@[IPv6:2001:db8::1]", ""},
        Mailbox{"jürgen@bäckerei.de", "jürgen@bäckerei.de", ""},
        // Forms that parse but are not the bare address typed.
        Mailbox{" runner@example.com ", "runner@example.com", ""},
        Mailbox{"runner(the fast one)@example.com", "runner@example.com", ""},
        Mailbox{"runner@example.com (nested (comment))", "runner@example.com", ""},
        Mailbox{"<runner@example.com>", "runner@example.com", ""},
        Mailbox{"Runner <runner@example.com>", "runner@example.com", "Runner"},
        Mailbox{"\"Run, Forest\" <run@example.com>", "run@example.com", "Run, Forest"},
        Mailbox{"Fast  Runner\r\n <fast@example.com>", "fast@example.com", "Fast Runner"}));

class InvalidMailbox : public testing::TestWithParam<const char*> {};

TEST_P(InvalidMailbox, IsRefused) {
    EXPECT_FALSE(ParseMailAddress(GetParam())) << GetParam();
}

// In the last row the backslash escapes the second quote, so the quoted part never closes.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidMailbox,
    testing::Values("", " ", "runner", "runner@", "@example.com", "runner@example.com.",
                    "runner.@example.com", ".runner@example.com", "run..ner@example.com",
                    "runner@@example.com", "run ner@example.com", "runner@exa mple.com",
                    "run\"ner@example.com", "\"unclosed@example.com", "runner@[192.0.2.1",
                    "runner@[1[2]]", "runner(unclosed@example.com", "Runner <runner@example.com",
                    "Runner runner@example.com", "<runner@example.com> trailing", "a@b.c, d@e.f",
                    "group: a@b.c;", "run\nner@example.com", "runner@example.com\r\n",
                    "run\x01ner@example.com", "\"a\\\"@example.com"));

TEST(MailAddress, DeepCommentsAndLongTextsEndWithoutExhaustingTheStack) {
    // These parentheses are never closed, so the text is invalid at any depth and what counts is
    // that the call returns. Twenty closed levels must still parse.
    EXPECT_FALSE(ParseMailAddress(std::string(100'000, '(') + "a@b.c"));
    const std::string nested = std::string(20, '(') + std::string(20, ')');
    EXPECT_TRUE(ParseMailAddress("a" + nested + "@b.c"));
    EXPECT_TRUE(ParseMailAddress(std::string(100'000, 'a') + "@b.c"));
}

}  // namespace
