// The careful bot plays the game's levels headless: it wins every authored level, steering for
// the finish balloons, nearly every generated one, and the later authored levels leave it fewer
// babies at the finish.

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/LevelRun.h"
#include "game/core/AssetManager.h"

namespace {

constexpr int kBlock = 10;
constexpr int kGeneratedBlock = 50;
constexpr int kGeneratedBlocks = 4;

// Plays levels first to first + count - 1, each seeded with its number.
std::vector<LevelRun> Play(int first, int count) {
    std::vector<LevelRun> runs;
    for (int level = first; level < first + count; ++level) {
        runs.push_back(PlayLevelWithBot(level, static_cast<std::uint32_t>(level)));
    }
    return runs;
}

// The table lines of the lost runs, and how many there are.
int Lost(const std::vector<LevelRun>& runs, std::string& lines) {
    int lost = 0;
    for (const LevelRun& run : runs) {
        if (!run.won) {
            ++lost;
            lines += FormatRun(run) + "\n";
        }
    }
    return lost;
}

// The table lines of the runs that left balloons unreached while babies were left to reach
// them (each reached balloon takes a baby), and how many there are.
int MissedBalloons(const std::vector<LevelRun>& runs, std::string& lines) {
    int missed = 0;
    for (const LevelRun& run : runs) {
        if (run.balloons < std::min(run.babiesAtFinish, run.finishBalloons)) {
            ++missed;
            lines += FormatRun(run) + fmt::format(" of {} balloons\n", run.finishBalloons);
        }
    }
    return missed;
}

float MeanBabies(const std::vector<LevelRun>& runs) {
    const int sum = std::accumulate(runs.begin(), runs.end(), 0,
                                    [](int s, const LevelRun& r) { return s + r.babiesAtFinish; });
    return static_cast<float>(sum) / static_cast<float>(runs.size());
}

class AuthoredLevels : public testing::TestWithParam<int> {};

TEST_P(AuthoredLevels, TheBotWinsEveryOneReachingTheBalloonsItsBabiesPayFor) {
    const std::vector<LevelRun> runs = Play(GetParam() * kBlock + 1, kBlock);
    std::string lost;
    EXPECT_EQ(Lost(runs, lost), 0) << lost;
    std::string missed;
    EXPECT_EQ(MissedBalloons(runs, missed), 0) << missed;
}

INSTANTIATE_TEST_SUITE_P(Blocks, AuthoredLevels,
                         testing::Range(0, AssetManager::levelCount / kBlock));

class GeneratedLevels : public testing::TestWithParam<int> {};

TEST_P(GeneratedLevels, TheBotWinsAtLeast95PercentOfThem) {
    std::string lines;
    const int lost = Lost(
        Play(AssetManager::levelCount + 1 + GetParam() * kGeneratedBlock, kGeneratedBlock), lines);
    EXPECT_LE(lost * 100, kGeneratedBlock * 5) << lines;
}

INSTANTIATE_TEST_SUITE_P(Blocks, GeneratedLevels, testing::Range(0, kGeneratedBlocks));

TEST(BabiesAtFinish, FewerInTheLastTenAuthoredLevelsThanInTheFirstTen) {
    const std::vector<LevelRun> first = Play(1, kBlock);
    const std::vector<LevelRun> last = Play(AssetManager::levelCount - kBlock + 1, kBlock);
    EXPECT_LT(MeanBabies(last), MeanBabies(first));
}

}  // namespace
