/*
 * Exercises the playing of sound effects by key, from the clip lookup through the cache to the
 * recorded play. A key is joined to the resource folder to form a path, the fixture's file finder
 * decides whether a clip exists there, and a recorder notes loads and plays instead of making
 * sound. Clips that are found are cached under their key. Failed lookups are not cached, so they
 * are tried and reported again on each call.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/World.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "game/core/SoundManager.h"

namespace sound_manager_test {

using engine::SoundPlay;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A world whose sound goes to a recorder and whose clip files exist for the paths in `files`.
class SoundManagerTest : public ::testing::Test {
protected:
    // The recorder is installed on the world first and stays reachable through the reference,
    // while the world's sound owns it. The finder captures this and reads the file set at each
    // lookup, so a test can add a clip halfway through.
    SoundManagerTest()
        : recorder(engine::Sound::Install(world, std::make_unique<engine::SoundRecorder>())) {
        engine::Sound::SetFileFinder(
            world,
            [this](std::string_view path,
                   std::string_view extension) -> std::optional<std::filesystem::path> {
                // Only the .wav extension of a listed path is found, so a lookup with another
                // extension comes back empty.
                if (extension != ".wav" || !files.contains(std::string(path))) {
                    return std::nullopt;
                }
                return std::filesystem::path(std::string(path) + ".wav");
            });
    }

    engine::World world;
    engine::SoundRecorder& recorder;
    // Paths are listed without extension and with the default folder in front, matching what the
    // finder receives.
    std::set<std::string> files{"Sounds/gem", "Sounds/DM-CGS-21"};
    SoundManager* sounds = SoundManager::Instance();
};

TEST_F(SoundManagerTest, SameKeyTwiceInAFrameLoadsOnceAndPlaysTwiceAtItsVolume) {
    sounds->PlaySFX("gem", 0.45f);
    sounds->PlaySFX("gem", 0.45f);
    sounds->PlaySFX("DM-CGS-21", 0.3f);

    // Three plays but two loads: the second "gem" comes from the cache.
    EXPECT_THAT(recorder.loads(), ElementsAre("Sounds/gem.wav", "Sounds/DM-CGS-21.wav"));
    EXPECT_THAT(recorder.plays(),
                ElementsAre(SoundPlay{"Sounds/gem", 0.45f}, SoundPlay{"Sounds/gem", 0.45f},
                            SoundPlay{"Sounds/DM-CGS-21", 0.3f}));
    ASSERT_EQ(sounds->Dict().size(), 2u);
    // The cache is keyed by the bare name, while the clip carries the full resource path.
    EXPECT_EQ(sounds->Dict().at("gem")->path(), "Sounds/gem");
}

TEST_F(SoundManagerTest, MissingClipIsReportedOnEveryCallNeverPlaysAndIsFoundOnceItExists) {
    LogCapture logs;

    sounds->PlaySFX("DM-CGS-46", 1.0f);
    sounds->PlaySFX("DM-CGS-46", 1.0f);

    EXPECT_THAT(logs.Warnings(),
                ElementsAre("Sounds/DM-CGS-46 not exist", "Sounds/DM-CGS-46 not exist"));
    EXPECT_THAT(recorder.plays(), IsEmpty());
    // The lookup must leave no empty entry behind, or the clip added below would stay hidden.
    EXPECT_FALSE(sounds->Dict().contains("DM-CGS-46"));

    // Nothing was cached for it, so a clip that appears later is found.
    files.insert("Sounds/DM-CGS-46");
    sounds->PlaySFX("DM-CGS-46", 1.0f);
    EXPECT_THAT(recorder.plays(), ElementsAre(SoundPlay{"Sounds/DM-CGS-46", 1.0f}));
}

TEST_F(SoundManagerTest, ResourceFolderNamesTheClipPathAndTheMissingClipLine) {
    LogCapture logs;
    // The file exists as "Sounds/gem" only, so with the new folder the same key looks for
    // "Effects/gem" and fails.
    sounds->resourceFolder = "Effects";

    sounds->PlaySFX("gem", 0.45f);

    EXPECT_THAT(logs.Warnings(), ElementsAre("Effects/gem not exist"));
    EXPECT_THAT(recorder.plays(), IsEmpty());
}

TEST_F(SoundManagerTest, SerializeCreatesAnEmptyCacheAndKeepsAFilledOne) {
    sounds->Serialize();
    EXPECT_THAT(sounds->Dict(), IsEmpty());

    sounds->PlaySFX("gem", 0.45f);
    // Calling it again must not replace the cache: the one clip played before is still there.
    sounds->Serialize();
    EXPECT_EQ(sounds->Dict().size(), 1u);
}

}  // namespace sound_manager_test
