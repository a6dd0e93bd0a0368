/*
 * Plays each listed sound key once through a real SDL mixer and expects no logged error and one
 * stored clip per key, so a missing or undecodable file fails the test.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/World.h"
#include "engine/platform/Sound.h"
#include "engine/platform/sdl/SdlSoundOutput.h"
#include "engine/resources/Resources.h"
#include "game/core/SoundManager.h"

namespace game_sounds_test {

using ::testing::IsEmpty;

// Every sound key the game plays.
constexpr const char* kKeys[] = {"DM-CGS-01", "DM-CGS-15", "DM-CGS-21", "DM-CGS-32", "DM-CGS-44",
                                 "DM-CGS-45", "DM-CGS-46", "DM-CGS-47", "gem"};

TEST(GameSoundsTest, EveryKeyTheGamePlaysIsAClipTheDesktopMixerDecodes) {
    // Created first so that it also catches errors logged during setup.
    LogCapture log;
    engine::World world;
    engine::Sound::SetFileFinder(world, &engine::Resources::FindFile);
    // The SDL mixer on SDL's dummy driver: real decoding, no sound card.
    engine::SdlAudioSettings settings;
    settings.driver = "dummy";
    std::unique_ptr<engine::SoundOutput> output = engine::SdlSoundOutput::Open(settings);
    // Open returns the base type, so the cast proves that the SDL output was really opened. It has
    // to come before the move below empties the pointer.
    ASSERT_NE(dynamic_cast<engine::SdlSoundOutput*>(output.get()), nullptr);
    engine::Sound::Install(world, std::move(output));

    SoundManager& sounds = *SoundManager::Instance();
    for (const char* key : kKeys) {
        sounds.PlaySFX(key, 0.5f);
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(sounds.Dict().size(), std::size(kKeys));
}

}  // namespace game_sounds_test
