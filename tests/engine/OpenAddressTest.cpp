/*
 * Installs a recording opener in a World, passes OpenAddress::Open a table of web and other
 * addresses, and checks that what it returns agrees with what the recorder received.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/AddressOpener.h"

namespace engine::open_address_test {
namespace {

TEST(OpenAddressTest, OnlyWebAddressesReachTheOpener) {
    World world;
    auto& opener = OpenAddress::Install(world, std::make_unique<AddressRecorder>());
    struct Case {
        const char* address;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://example.test/store?id=7", true},
        {"HTTP://example.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=7", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--flag", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(OpenAddress::Open(c.address), c.opened) << c.address;
        if (c.opened) {
            expected.emplace_back(c.address);
        }
    }
    // Vectors compare in order and by value, so a refused address that still reached the recorder
    // fails here, as does an accepted one altered on the way.
    EXPECT_EQ(opener.opened(), expected);
}

}  // namespace
}  // namespace engine::open_address_test
