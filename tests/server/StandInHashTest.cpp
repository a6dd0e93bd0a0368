// The stand-in hash an unknown account is checked against: it must cost a real check, so it
// has to read back as a hash of the same cost and the same form as the real ones.

#include <sodium.h>
#include <string>

#include <gtest/gtest.h>

#include "server/Secrets.h"

namespace {

// Everything before the salt: the algorithm, its version and its cost.
std::string Parameters(const std::string& hash) {
    return hash.substr(0, hash.rfind('$', hash.rfind('$') - 1));
}

TEST(StandInHashTest, ReadsBackAsARealHashOfTheSameCostThatNoCodeMatches) {
    const server::HashCost costs[] = {server::HashCost::Minimum(), server::HashCost{3, 1u << 20}};
    for (const server::HashCost& cost : costs) {
        const server::Secrets secrets(cost, std::string(32, 'k'));
        const std::string real = secrets.Hash("ABCDEFGHJKLM");
        const std::string standIn = server::Secrets::StandInHash(cost);
        SCOPED_TRACE(standIn);
        EXPECT_EQ(Parameters(standIn), Parameters(real));
        EXPECT_EQ(standIn.size(), real.size());
        EXPECT_EQ(
            crypto_pwhash_str_needs_rehash(standIn.c_str(), cost.operations, cost.memoryBytes), 0)
            << "libsodium does not read it as a hash of this cost";
        EXPECT_FALSE(secrets.Verify(standIn, "ABCDEFGHJKLM"));
        EXPECT_FALSE(secrets.Verify(standIn, ""));
        EXPECT_NE(server::Secrets::StandInHash(cost), standIn) << "salt and hash are random";
    }
}

}  // namespace
