/*
 * Tests of the sound layer, from a call to play a clip down to the output that plays it. The tests
 * write small files into a throwaway asset folder and ask for clips by path without extension.
 * Most of them check what arrived in a recorder; a second group runs the SDL mixer on a driver
 * that needs no hardware. A world has to have its output and file finder before clips are asked
 * for, and installing another output replaces the one before. Pointers and references to an output
 * are borrowed, since the world takes over ownership on install.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/World.h"
#include "engine/platform/DeferredSoundOutput.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "engine/platform/sdl/SdlSoundOutput.h"
#include "engine/resources/Resources.h"

namespace engine::platform_sound_test {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A fresh asset folder for one test, made the asset root while the test runs.
class AssetFolder {
public:
    // The old root is saved before the body changes it, so the destructor can put it back. The
    // asset root is shared state, so two of these folders must be destroyed in the reverse of the
    // order they were made.
    AssetFolder() : previousRoot_(Resources::assetRoot()) {
        static int made = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for the tests inside one process.
        root_ = std::filesystem::temp_directory_path() /
                ("bramo-sound-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::create_directories(root_ / "Sounds");
        Resources::SetAssetRoot(root_);
    }
    ~AssetFolder() {
        // The root is restored first, so it never names a folder that has been deleted. The error
        // code overload keeps a failed removal from throwing out of a destructor.
        Resources::SetAssetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the same folder a second time and restore the root too early.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Writes `bytes` to the asset file `name` ("Sounds/gem.wav") and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = root_ / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read as soon as the path is returned. Missing parent folders are
        // not created; the constructor makes just "Sounds".
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

// Appends the lowest `bytes` bytes of the value, least significant first, whatever the byte order
// of the machine. For example 22050 is 0x5622, which in four bytes gives 22 56 00 00. `bytes` may
// be at most 4, as a larger shift of a 32-bit value is undefined.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// A mono 16-bit PCM WAV file of a quiet 440 Hz tone.
std::string ToneWav(float seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(kRate));
    std::string wav = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data header make 36, plus two bytes a sample. Three seconds are 66150
    // samples, so 132300 data bytes and a size of 132336.
    PutLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. They must agree with
    // the rate, the single channel and the 16-bit samples written below.
    PutLittleEndian(wav, kRate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2.0 * 3.14159265358979 * 440.0 * i / kRate;
        // The peak of 3000 is well inside the 16-bit range of 32767, so the cast cannot overflow.
        // Negative samples are stored in two's complement: -3000 becomes 0xF448, written as 48 F4.
        const auto sample = static_cast<std::int16_t>(std::lround(3000.0 * std::sin(phase)));
        PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    }
    return wav;
}

// A world whose sound goes to a recorder and finds clips in a fresh asset folder, the way a
// running game finds them.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() : recorder(Sound::Install(world, std::make_unique<SoundRecorder>())) {
        Sound::SetFileFinder(world, [this](std::string_view path, std::string_view extension) {
            // Counts each question to the finder, so a test can tell a fresh search from a
            // remembered answer.
            ++lookups;
            return Resources::FindFile(path, extension);
        });
    }

    // The order of the members matters. `world` must exist before the constructor installs the
    // recorder in it, and `assets` is destroyed last, so the folder outlives the world. `recorder`
    // refers to an object the world owns.
    AssetFolder assets;
    World world;
    SoundRecorder& recorder;
    int lookups = 0;
};

TEST_F(SoundTest, SameClipTwiceInAFrameLoadsOnceAndPlaysTwiceOverlapping) {
    // Four bytes are enough here because the recorder notes the file without decoding it.
    const auto file = assets.Write("Sounds/gem.wav", "RIFF");

    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 0.45f));
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 0.45f));

    EXPECT_THAT(recorder.loads(), ElementsAre(file));
    EXPECT_THAT(recorder.plays(),
                ElementsAre(SoundPlay{"Sounds/gem", 0.45f}, SoundPlay{"Sounds/gem", 0.45f}));
    // Both calls must give the same clip object, and the load count below shows that neither went
    // back to the file.
    EXPECT_EQ(Sound::LoadClip("Sounds/gem"), Sound::LoadClip("Sounds/gem"));
    EXPECT_THAT(recorder.loads(), SizeIs(1));
}

TEST_F(SoundTest, MissingClipIsReportedOnEveryCallAndFoundOnceItsFileExists) {
    LogCapture logs;

    EXPECT_FALSE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    EXPECT_FALSE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    EXPECT_THAT(logs.Warnings(), ElementsAre("Sounds/gem not exist", "Sounds/gem not exist"));
    EXPECT_THAT(recorder.plays(), IsEmpty());
    // Both extensions, twice: nothing was cached for the missing clip.
    EXPECT_EQ(lookups, 4);

    // The .ogg is now found although the same path failed twice before, so a failure must not be
    // remembered.
    assets.Write("Sounds/gem.ogg", "OggS");
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    EXPECT_THAT(recorder.plays(), ElementsAre(SoundPlay{"Sounds/gem", 1.0f}));
}

TEST_F(SoundTest, WavIsPreferredAndOggIsTheFallback) {
    const auto wavOnly = assets.Write("Sounds/a.wav", "RIFF");
    const auto oggOnly = assets.Write("Sounds/b.ogg", "OggS");
    const auto both = assets.Write("Sounds/c.wav", "RIFF");
    // With both files present the .wav wins, so this path must not turn up among the loads.
    assets.Write("Sounds/c.ogg", "OggS");

    for (const char* path : {"Sounds/a", "Sounds/b", "Sounds/c"}) {
        EXPECT_NE(Sound::LoadClip(path), nullptr) << path;
    }
    EXPECT_THAT(recorder.loads(), ElementsAre(wavOnly, oggOnly, both));
}

TEST_F(SoundTest, VolumeReachesTheOutputClampedToTheUnitRange) {
    assets.Write("Sounds/gem.wav", "RIFF");
    const struct {
        float given;
        float played;
    } cases[] = {{0.3f, 0.3f},  {0.0f, 0.0f}, {1.0f, 1.0f},
                 {-0.5f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        Sound::PlayOneShot("Sounds/gem", c.given);
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // played.
        ASSERT_FALSE(recorder.plays().empty());
        EXPECT_EQ(recorder.plays().back().volume, c.played) << "given " << c.given;
    }
}

TEST_F(SoundTest, NewOutputLoadsItsOwnClips) {
    assets.Write("Sounds/gem.wav", "RIFF");
    Sound::PlayOneShot("Sounds/gem", 1.0f);

    // Clips loaded for the first output cannot serve this one, so the same path has to be loaded
    // again. From here on the test reads `second`, as `recorder` refers to the replaced output.
    SoundRecorder& second = Sound::Install(world, std::make_unique<SoundRecorder>());
    Sound::PlayOneShot("Sounds/gem", 1.0f);

    EXPECT_THAT(second.loads(), SizeIs(1));
    EXPECT_THAT(second.plays(), SizeIs(1));
}

TEST_F(SoundTest, PausedSoundHoldsTheOutputDropsNewEffectsAndAReplacedOutputStaysHeld) {
    assets.Write("Sounds/gem.wav", "RIFF");
    Sound::SetPaused(true);
    EXPECT_TRUE(recorder.paused());
    // The clip is still loaded and found, only not heard.
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    EXPECT_THAT(recorder.plays(), IsEmpty());
    EXPECT_THAT(recorder.loads(), SizeIs(1));

    // The pause outlives the output: the new one is held from the moment it is installed, without
    // another SetPaused call.
    SoundRecorder& next = Sound::Install(world, std::make_unique<SoundRecorder>());
    EXPECT_TRUE(next.paused());
    Sound::SetPaused(false);
    EXPECT_FALSE(next.paused());
    Sound::PlayOneShot("Sounds/gem", 1.0f);
    EXPECT_THAT(next.plays(), SizeIs(1));
}

TEST_F(SoundTest, MutingEndsWhatPlaysOnceAndSilencesUntilUnmuted) {
    assets.Write("Sounds/gem.wav", "RIFF");
    Sound::SetMuted(true);
    // The second call changes nothing, so the output is told to stop once and not twice.
    Sound::SetMuted(true);
    EXPECT_EQ(recorder.stops(), 1);
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    EXPECT_THAT(recorder.plays(), IsEmpty());

    Sound::SetMuted(false);
    Sound::PlayOneShot("Sounds/gem", 1.0f);
    EXPECT_THAT(recorder.plays(), SizeIs(1));
    // Unmuting must not stop the output again, so the count stays at one.
    EXPECT_EQ(recorder.stops(), 1);
}

// An output opened on another thread: what is asked of it early waits for it, and is kept.
TEST_F(SoundTest, DeferredOutputLosesNothingAskedBeforeItIsOpen) {
    std::promise<std::unique_ptr<SoundOutput>> opened;
    auto& deferred = Sound::Install(
        world, std::make_unique<DeferredSoundOutput>(
                   [future = std::make_shared<std::future<std::unique_ptr<SoundOutput>>>(
                        opened.get_future())] { return future->get(); }));
    assets.Write("Sounds/gem.wav", "RIFF");
    auto late = std::make_unique<SoundRecorder>();
    // Taken before the thread moves `late` away. The recorder itself stays at the same address, so
    // the reference holds while its new owner lives.
    SoundRecorder& real = *late;
    std::thread opener([&opened, &late] {
        // The delay makes it likely that the effect is asked for before the output is open. The
        // checks hold in either order.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened.set_value(std::move(late));
    });

    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 0.5f));
    // The thread uses `opened` and `late` by reference, so it must end before they go out of
    // scope.
    opener.join();

    EXPECT_THAT(real.loads(), SizeIs(1));
    EXPECT_THAT(real.plays(), ElementsAre(SoundPlay{"Sounds/gem", 0.5f}));
    EXPECT_EQ(&deferred.Ready(), &real);
}

TEST_F(SoundTest, DeferredOutputThatFailsToOpenPlaysNothing) {
    auto& deferred = Sound::Install(world, std::make_unique<DeferredSoundOutput>(
                                               [] { return std::unique_ptr<SoundOutput>(); }));
    assets.Write("Sounds/gem.wav", "RIFF");

    EXPECT_TRUE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    // An opener that returns null is replaced by a silent output, so Ready() still has an object
    // to refer to and the call above still reports success.
    EXPECT_NE(dynamic_cast<NullSoundOutput*>(&deferred.Ready()), nullptr);
}

TEST(SoundWithoutFinderTest, NoClipIsFoundAndTheMissingFinderIsReportedOnce) {
    LogCapture logs;
    World world;

    EXPECT_FALSE(Sound::PlayOneShot("Sounds/gem", 1.0f));
    EXPECT_FALSE(Sound::PlayOneShot("Sounds/key", 1.0f));

    // The missing finder is reported with the first clip and not again, while each missing clip
    // gets its own warning.
    EXPECT_THAT(logs.Warnings(), ElementsAre(HasSubstr("no file finder"), "Sounds/gem not exist",
                                             "Sounds/key not exist"));
}

// The SDL output on SDL's "dummy" audio driver: a real mixer with no sound card.
class SoundSdlTest : public ::testing::Test {
protected:
    // The mixer on the dummy driver, installed in the world; fails the test when it does not
    // open.
    SdlSoundOutput* OpenDummy(int channels = 16, int maxChannels = 64) {
        SdlAudioSettings settings;
        settings.driver = "dummy";
        settings.channels = channels;
        settings.maxChannels = maxChannels;
        auto output = SdlSoundOutput::Open(settings);
        // Open can return some other kind of output, and then the cast gives null, nothing is
        // installed and the caller's assertion ends the test. Taken before the move, the pointer
        // stays valid until the world's output is replaced.
        auto* mixer = dynamic_cast<SdlSoundOutput*>(output.get());
        if (mixer != nullptr) {
            Sound::Install(world, std::move(output));
        }
        return mixer;
    }

    AssetFolder assets;
    World world;

    void SetUp() override { Sound::SetFileFinder(world, &Resources::FindFile); }
};

TEST_F(SoundSdlTest, ClipsPlayOverEachOtherEachAtItsVolume) {
    SdlSoundOutput* mixer = OpenDummy();
    ASSERT_NE(mixer, nullptr);
    // Three seconds is long enough for the effects to be still playing when the list is read.
    assets.Write("Sounds/tone.wav", ToneWav(3.0f));

    EXPECT_TRUE(Sound::PlayOneShot("Sounds/tone", 0.5f));
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/tone", 0.5f));
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/tone", 1.0f));

    EXPECT_THAT(mixer->playing(),
                ElementsAre(SoundPlay{"Sounds/tone", 0.5f}, SoundPlay{"Sounds/tone", 0.5f},
                            SoundPlay{"Sounds/tone", 1.0f}));
}

TEST_F(SoundSdlTest, BusyChannelsGrowUpToTheLimitThenNewEffectsAreDropped) {
    SdlSoundOutput* mixer = OpenDummy(/*channels=*/2, /*maxChannels=*/3);
    ASSERT_NE(mixer, nullptr);
    assets.Write("Sounds/tone.wav", ToneWav(3.0f));

    for (int i = 0; i < 5; ++i) {
        Sound::PlayOneShot("Sounds/tone", 1.0f);
    }

    // The first two effects fill the two channels, the third makes the mixer grow to its limit of
    // three, and the fourth and fifth are dropped.
    EXPECT_THAT(mixer->playing(), SizeIs(3));
}

TEST_F(SoundSdlTest, FileThatIsNotAudioIsReportedAndPlaysNothing) {
    SdlSoundOutput* mixer = OpenDummy();
    ASSERT_NE(mixer, nullptr);
    // SDL's loader reads the .wav files, the Vorbis decoder the .ogg ones.
    assets.Write("Sounds/broken.wav", "this is not a sound");
    assets.Write("Sounds/noise.ogg", "OggS but no Vorbis stream follows");
    // Capturing starts after the mixer is open, so the list below holds just the decoding
    // warnings.
    LogCapture logs;

    EXPECT_EQ(Sound::LoadClip("Sounds/broken"), nullptr);
    EXPECT_EQ(Sound::LoadClip("Sounds/noise"), nullptr);

    EXPECT_THAT(logs.Warnings(), ElementsAre(HasSubstr("'Sounds/broken' cannot be decoded"),
                                             HasSubstr("'Sounds/noise' cannot be decoded")));
    EXPECT_THAT(mixer->playing(), IsEmpty());
}

TEST_F(SoundSdlTest, ClipHeldAfterItsOutputIsGoneStillFreesCleanly) {
    ASSERT_NE(OpenDummy(), nullptr);
    assets.Write("Sounds/tone.wav", ToneWav(3.0f));
    auto clip = Sound::LoadClip("Sounds/tone");
    ASSERT_NE(clip, nullptr);
    Sound::PlayOneShot(*clip, 1.0f);

    // The world's output goes while the clip plays; the mixer closes only with the clip.
    Sound::Install(world, std::make_unique<SoundRecorder>());
    clip.reset();

    // Opening the driver again shows that the earlier mixer and clip left nothing playing behind.
    SdlSoundOutput* reopened = OpenDummy();
    ASSERT_NE(reopened, nullptr);
    EXPECT_THAT(reopened->playing(), IsEmpty());
}

TEST_F(SoundSdlTest, PausedEffectsWaitWhereTheyAreAndMutingEndsThem) {
    SdlSoundOutput* mixer = OpenDummy();
    ASSERT_NE(mixer, nullptr);
    assets.Write("Sounds/tone.wav", ToneWav(3.0f));
    ASSERT_TRUE(Sound::PlayOneShot("Sounds/tone", 1.0f));

    Sound::SetPaused(true);
    // A paused effect still counts as playing; it keeps its channel and is not ended.
    EXPECT_THAT(mixer->playing(), SizeIs(1));
    Sound::SetPaused(false);
    Sound::SetMuted(true);
    EXPECT_THAT(mixer->playing(), IsEmpty());
}

TEST_F(SoundSdlTest, OpenedInTheBackgroundTheMixerPlaysTheFirstEffect) {
    SdlAudioSettings settings;
    settings.driver = "dummy";
    auto deferred = SdlSoundOutput::OpenInBackground(settings);
    // The pointer survives the move below, because moving a unique_ptr leaves the object it owns
    // in place.
    auto* mixer = dynamic_cast<SdlSoundOutput*>(&deferred->Ready());
    ASSERT_NE(mixer, nullptr);
    Sound::Install(world, std::move(deferred));
    assets.Write("Sounds/tone.wav", ToneWav(3.0f));

    EXPECT_TRUE(Sound::PlayOneShot("Sounds/tone", 1.0f));
    EXPECT_THAT(mixer->playing(), ElementsAre(SoundPlay{"Sounds/tone", 1.0f}));
}

TEST_F(SoundSdlTest, WithoutAnAudioDeviceEffectsAreSilentAndSaidSoOnce) {
    LogCapture logs;
    SdlAudioSettings settings;
    settings.driver = "no-such-driver";

    auto output = SdlSoundOutput::Open(settings);

    EXPECT_EQ(dynamic_cast<SdlSoundOutput*>(output.get()), nullptr);
    EXPECT_THAT(logs.Warnings(), ElementsAre(HasSubstr("no audio device")));
    // The stand-by output is installed like a real one: the clip is found and the call succeeds,
    // with no second warning.
    Sound::Install(world, std::move(output));
    assets.Write("Sounds/tone.wav", ToneWav(0.1f));
    EXPECT_TRUE(Sound::PlayOneShot("Sounds/tone", 1.0f));
    EXPECT_THAT(logs.Warnings(), SizeIs(1));
}

}  // namespace engine::platform_sound_test
