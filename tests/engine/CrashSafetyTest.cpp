// Saving survives being killed at any moment: a child process saves in a loop, each value one
// step above the last, and is killed with SIGKILL after a random (seeded) number of
// microseconds, a thousand times. After every kill the file must parse, hold one value
// entirely (every field agreeing with it), and never go back to a value older than the one
// the previous round left; the leftovers of the interrupted write are swept away.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <signal.h>
#include <stdlib.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/fields/JsonFields.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PreferencesStore.h"

namespace crash_safety_test {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 1'000;
// Longest wait before a kill. A save takes about a millisecond, longer in a child that has
// just been forked, so kills land before the first save of a round, inside one and between
// two.
constexpr int kMaxDelayMicroseconds = 5'000;
// A child that outlives its parent's patience stops by itself after this many saves.
constexpr int kMaxSavesPerChild = 100'000;

// A save-file-like record whose every field follows from one number, so a file that mixed two
// saves would show.
struct SaveRecord {
    bool firstOpen = true;
    int coins = 0;
    int level = 1;
    std::vector<int> ownedSkins;
    float skinProgress = 0.0f;
    int keyAmount = 0;

    template <class V>
    void Fields(V& v) {
        v("firstOpen", firstOpen);
        v("coins", coins);
        v("level", level);
        v("ownedSkins", ownedSkins);
        v("skinProgress", skinProgress);
        v("keyAmount", keyAmount);
    }
    bool operator==(const SaveRecord&) const = default;

    // No field of any value's record has its default, so a file missing a key never passes.
    static SaveRecord Of(int value) {
        SaveRecord record;
        record.firstOpen = value % 2 != 0;
        record.coins = value;
        record.level = 3 * value + 2;
        record.ownedSkins.assign(static_cast<std::size_t>(value % 7 + 1), value % 7);
        record.skinProgress = static_cast<float>(value % 100) / 100.0f + 0.5f;
        record.keyAmount = value + 5;
        return record;
    }
};

// One save of `value`; it runs in the saving child.
using Save = std::function<void(engine::DataDirectory& folder, int value)>;
// The value the file holds, or -1 when it is not whole.
using Check = std::function<int(engine::DataDirectory& folder)>;

// What one lane of rounds found; written whole through a pipe.
struct Outcome {
    int rounds = 0;
    // Rounds whose kill left a temporary file behind: the kill landed inside a save.
    int interrupted = 0;
    // Rounds after which the file held a newer value than before.
    int advanced = 0;
    // Empty, or what went wrong first.
    char failure[256] = {};
};

void Fail(Outcome& outcome, const std::string& message) {
    if (outcome.failure[0] == '\0') {
        message.copy(outcome.failure, sizeof outcome.failure - 1);
    }
}

// Forks a child that saves from `from` + 1 upwards until killed; never returns in the child.
// Returns once the child is about to save, so the wait before the kill is spent saving, not
// starting up. -1 when the fork fails.
pid_t StartSaver(const fs::path& folder, int from, const Save& save) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        engine::DataDirectory directory(folder);
        const char byte = 1;
        static_cast<void>(::write(ready[1], &byte, 1));
        ::close(ready[1]);
        for (int value = from + 1; value <= from + kMaxSavesPerChild; ++value) {
            save(directory, value);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    if (child > 0) {
        static_cast<void>(::read(ready[0], &byte, 1));
    }
    ::close(ready[0]);
    return child;
}

// Runs `rounds` rounds of start, wait, kill, sweep and check on one folder.
Outcome KillWhileSaving(const fs::path& folder, const Save& save, const Check& check,
                        std::uint32_t seed, int rounds) {
    Outcome outcome;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    engine::DataDirectory directory(folder);
    int last = check(directory);
    if (last != 0) {
        Fail(outcome, "the first value is not in place");
    }
    for (; outcome.rounds < rounds && outcome.failure[0] == '\0'; ++outcome.rounds) {
        const std::string round = "round " + std::to_string(outcome.rounds) + ": ";
        const pid_t child = StartSaver(folder, last, save);
        if (child < 0) {
            Fail(outcome, round + "fork failed");
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            Fail(outcome, round + "the saving child ended by itself");
        }
        if (directory.RemoveStaleTemporaries() > 0) {
            ++outcome.interrupted;
        }
        const int held = check(directory);
        if (held < last) {
            Fail(outcome, round + "the file holds " + std::to_string(held) + " after " +
                              std::to_string(last) + " (-1: not whole)");
        }
        if (held > last) {
            ++outcome.advanced;
        }
        last = held;
    }
    if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 1) {
        Fail(outcome, "more than the saved file remains");
    }
    return outcome;
}

// The kills run in kLanes processes side by side, each on a folder of its own, because a
// fork and an exit of this (large) test process cost milliseconds of kernel time each.
constexpr int kLanes = 8;

// Prepares each lane's folder with `prepare`, then kills kKills savers spread over the lanes
// and adds up what they found.
Outcome KillInLanes(const fs::path& root, const std::function<void(const fs::path&)>& prepare,
                    const Save& save, const Check& check, std::uint32_t seed) {
    struct Lane {
        pid_t pid = -1;
        int readEnd = -1;
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < kLanes; ++i) {
        const fs::path folder = root / ("lane" + std::to_string(i));
        fs::create_directory(folder);
        prepare(folder);
        int ends[2];
        if (::pipe(ends) != 0) {
            ADD_FAILURE() << "pipe failed";
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ends[0]);
            // Each round's sweep would log a line.
            spdlog::set_level(spdlog::level::warn);
            const int rounds = kKills / kLanes + (i < kKills % kLanes ? 1 : 0);
            const Outcome outcome =
                KillWhileSaving(folder, save, check, seed + static_cast<std::uint32_t>(i), rounds);
            const bool sent =
                ::write(ends[1], &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
            ::_exit(sent ? 0 : 1);
        }
        ::close(ends[1]);
        lanes.push_back({pid, ends[0]});
    }
    Outcome total;
    for (const Lane& lane : lanes) {
        Outcome outcome;
        const bool received =
            ::read(lane.readEnd, &outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
        ::close(lane.readEnd);
        int status = 0;
        ::waitpid(lane.pid, &status, 0);
        if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            Fail(total, "a lane did not report");
            continue;
        }
        total.rounds += outcome.rounds;
        total.interrupted += outcome.interrupted;
        total.advanced += outcome.advanced;
        if (outcome.failure[0] != '\0') {
            Fail(total, outcome.failure);
        }
    }
    return total;
}

// Kept in the test report, to see how often kills landed inside a save.
void RecordOutcome(const Outcome& outcome) {
    ::testing::Test::RecordProperty("interrupted", outcome.interrupted);
    ::testing::Test::RecordProperty("advanced", outcome.advanced);
}

TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewSaveFile) {
    TempFolder temp;
    const Save save = [](engine::DataDirectory& folder, int value) {
        static_cast<void>(folder.Write("user.dat", engine::ToJson(SaveRecord::Of(value))));
    };
    const Check check = [](engine::DataDirectory& folder) {
        std::string text;
        SaveRecord record;
        if (!folder.Read("user.dat", text).ok() || !engine::FromJson(text, record).ok() ||
            record != SaveRecord::Of(record.coins)) {
            return -1;
        }
        return record.coins;
    };
    const auto prepare = [](const fs::path& folder) {
        engine::DataDirectory initial(folder);
        ASSERT_TRUE(initial.Write("user.dat", engine::ToJson(SaveRecord::Of(0))).ok());
    };

    const Outcome outcome = KillInLanes(temp.path(), prepare, save, check, 20240501u);
    RecordOutcome(outcome);
    EXPECT_STREQ(outcome.failure, "");
    EXPECT_EQ(outcome.rounds, kKills);
    EXPECT_GT(outcome.interrupted, 0) << "no kill landed inside a save";
    EXPECT_GT(outcome.advanced, 0) << "no save ever completed";
}

TEST(CrashSafety, AKilledPreferenceSaveLeavesTheOldOrTheNewFile) {
    TempFolder temp;
    const auto share = [](engine::DataDirectory& folder) {
        // The store shares the folder of its caller, which outlives it.
        return std::shared_ptr<engine::FileFolder>(&folder, [](engine::FileFolder*) {});
    };
    const Save save = [&](engine::DataDirectory& folder, int value) {
        engine::PreferenceStore store(share(folder));
        store.SetInt("counter", value);
        store.SetString("check", "value " + std::to_string(value));
        store.SetFloat("half", static_cast<float>(value) / 2.0f);
        static_cast<void>(store.Save());
    };
    const Check check = [&](engine::DataDirectory& folder) {
        LogCapture log;
        const engine::PreferenceStore store(share(folder));
        const int value = store.GetInt("counter", -1);
        if (!log.Warnings().empty() ||
            store.GetString("check") != "value " + std::to_string(value) ||
            store.GetFloat("half") != static_cast<float>(value) / 2.0f) {
            return -1;
        }
        return value;
    };
    const auto prepare = [&](const fs::path& folder) {
        engine::DataDirectory initial(folder);
        save(initial, 0);
    };

    const Outcome outcome = KillInLanes(temp.path(), prepare, save, check, 7u);
    RecordOutcome(outcome);
    EXPECT_STREQ(outcome.failure, "");
    EXPECT_EQ(outcome.rounds, kKills);
    EXPECT_GT(outcome.interrupted, 0) << "no kill landed inside a save";
    EXPECT_GT(outcome.advanced, 0) << "no save ever completed";
}

}  // namespace
}  // namespace crash_safety_test
