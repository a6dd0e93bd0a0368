/*
 * Checks the haptics, analytics, toast and Android bridge services by driving their calls and
 * reading back what reached an output, a log or a disk file. Most tests put a World on the stack
 * first, because the static calls such as Pulse, LogEvent and Show take no world argument, while
 * installing an output does. Recorders are moved into Install and read through the reference it
 * returns, and LogCapture collects the lines logged after it is constructed, so where it is
 * declared decides what a test sees. The analytics file tests bypass the world: they build an
 * AnalyticsFile on a temporary folder with a fixed clock and compare whole lines. The bridge tests
 * end where the toast tests begin, since a forwarded Android call shows up as the current toast.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fields/JsonText.h"
#include "engine/platform/AnalyticsFile.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/Toasts.h"
#include "engine/platform/sdl/SdlHaptics.h"

namespace engine::platform_services_test {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Splits at line feeds alone. Binary mode keeps a carriage return inside a record visible instead
// of letting the platform translate it, and a file that cannot be opened gives an empty list
// rather than an error.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// --- Haptics ---

TEST(HapticsTest, PulsesReachTheInstalledOutputInOrder) {
    World world;
    // Ownership of the recorder moves into Install, so the returned reference is the test's one
    // way to read the pulses and must not be used after the world is gone.
    HapticsRecorder& recorder = Haptics::Install(world, std::make_unique<HapticsRecorder>());

    Haptics::Pulse(HapticPulse::Success);
    Haptics::Pulse(HapticPulse::LightImpact);
    Haptics::Pulse(HapticPulse::Selection);

    EXPECT_THAT(recorder.pulses(), ElementsAre(HapticPulse::Success, HapticPulse::LightImpact,
                                               HapticPulse::Selection));
}

TEST(HapticsTest, WithoutAnOutputEachPulseIsADebugLineNamingIt) {
    World world;
    LogCapture logs;
    const struct {
        HapticPulse pulse;
        const char* line;
    } cases[] = {{HapticPulse::Selection, "Haptic pulse: selection"},
                 {HapticPulse::Success, "Haptic pulse: success"},
                 {HapticPulse::Warning, "Haptic pulse: warning"},
                 {HapticPulse::Failure, "Haptic pulse: failure"},
                 {HapticPulse::LightImpact, "Haptic pulse: light impact"},
                 {HapticPulse::MediumImpact, "Haptic pulse: medium impact"},
                 {HapticPulse::HeavyImpact, "Haptic pulse: heavy impact"}};
    // The expected lines are gathered beside the pulses and compared as whole lists, so an extra
    // line, a missing one or a change of order fails as surely as a wrong name does.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        Haptics::Pulse(c.pulse);
        expected.emplace_back(c.line);
    }
    EXPECT_EQ(logs.Messages(), expected);
    // Having no output is a normal state, so the fallback must stay below warning level.
    EXPECT_THAT(logs.Warnings(), IsEmpty());
}

TEST(HapticsTest, EveryRumbleIsAShortPulseAndImpactsGrowWithTheirWeight) {
    for (const HapticPulse pulse : kHapticPulses) {
        const Rumble rumble = RumbleOf(pulse);
        SCOPED_TRACE(std::string(HapticPulseName(pulse)));
        // With both parts held between 0 and 1 by the next two checks, a positive sum means at
        // least one of them runs. A pulse of zero strength would pass the range checks and still
        // not be felt.
        EXPECT_GT(rumble.low + rumble.high, 0.0f);
        EXPECT_LE(std::max(rumble.low, rumble.high), 1.0f);
        EXPECT_GE(std::min(rumble.low, rumble.high), 0.0f);
        EXPECT_GT(rumble.milliseconds, 0u);
        EXPECT_LE(rumble.milliseconds, 500u);
    }
    // Strength here is the sum of both parts and leaves the duration out, so a heavier impact has
    // to be stronger and cannot merely last longer. The comparisons are strict: equal sums fail.
    const auto strength = [](HapticPulse pulse) {
        return RumbleOf(pulse).low + RumbleOf(pulse).high;
    };
    EXPECT_LT(strength(HapticPulse::LightImpact), strength(HapticPulse::MediumImpact));
    EXPECT_LT(strength(HapticPulse::MediumImpact), strength(HapticPulse::HeavyImpact));
}

TEST(HapticsSdlTest, WithoutAControllerPulsesGoToTheLog) {
    World world;
    auto output = SdlHaptics::Open();
    // Open may return some other kind of output, in which case the cast gives null and the test
    // goes on. It is skipped only when a controller is really there, because the pulse would then
    // go to the device instead of the log.
    if (auto* sdl = dynamic_cast<SdlHaptics*>(output.get()); sdl && sdl->controllerCount() > 0) {
        GTEST_SKIP() << "a game controller is plugged in";
    }
    Haptics::Install(world, std::move(output));
    // Capturing starts after the output is opened and installed, so lines logged during that setup
    // are not part of the check.
    LogCapture logs;

    Haptics::Pulse(HapticPulse::Failure);

    EXPECT_THAT(logs.Messages(), Contains("Haptic pulse: failure"));
}

// --- Analytics ---

TEST(AnalyticsTest, EventsReachTheSinkWithUpToTwoParameters) {
    World world;
    AnalyticsRecorder& recorder =
        AnalyticsLog::Install(world, std::make_unique<AnalyticsRecorder>());
    LogCapture logs;

    AnalyticsLog::LogEvent("win_3");
    AnalyticsLog::LogEvent("skin", "name", "Boxer");
    AnalyticsLog::LogEvent("ad", "unit", "Rewarded_Android", "result", "completed");
    // An empty name is refused: the list below holds three events for four calls, and the refusal
    // shows as the single warning.
    AnalyticsLog::LogEvent("");

    EXPECT_THAT(
        recorder.events(),
        ElementsAre(AnalyticsEvent{"win_3", {}}, AnalyticsEvent{"skin", {{"name", "Boxer"}}},
                    AnalyticsEvent{"ad", {{"unit", "Rewarded_Android"}, {"result", "completed"}}}));
    EXPECT_THAT(logs.Warnings(), ElementsAre(HasSubstr("needs a name")));
}

TEST(AnalyticsTest, UtcTimeIsIsoWithMilliseconds) {
    using std::chrono::milliseconds;
    using std::chrono::system_clock;
    // In the third case 951782400005 ms is 951782400 whole seconds, midnight on 29 February 2000,
    // plus 5 ms. It covers a leap day in a century year and the zero padding that turns 5 into
    // .005. In the last case -1 ms has to round down to second -1 with 999 ms left over; rounding
    // toward zero would give second 0 and a negative remainder.
    const struct {
        std::int64_t sinceEpochMs;
        const char* text;
    } cases[] = {{0, "1970-01-01T00:00:00.000Z"},
                 {1798001721123, "2026-12-23T04:55:21.123Z"},
                 {951782400005, "2000-02-29T00:00:00.005Z"},
                 // Before the epoch the milliseconds still count up within their second.
                 {-1, "1969-12-31T23:59:59.999Z"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtcTime(system_clock::time_point(milliseconds(c.sinceEpochMs))), c.text);
    }
}

// An analytics file in a fresh folder, on a clock that reads a fixed time.
class AnalyticsFileTest : public ::testing::Test {
protected:
    // Being static, it can be passed as a plain function pointer for the clock. The instant is the
    // one the time table above formats as 2026-12-23T04:55:21.123Z, which is why that text appears
    // in the expected lines below.
    static std::chrono::system_clock::time_point FixedNow() {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798001721123));
    }

    // GoogleTest builds a new fixture object for each test, so no test sees files left by another.
    TempFolder temp;
};

TEST_F(AnalyticsFileTest, EachEventIsOneCompactJsonLineInAFolderMadeForIt) {
    // Neither level exists yet, so the file has to create both the parent and the leaf before it
    // can write.
    const std::filesystem::path folder = temp.path() / "data" / "bramo";
    AnalyticsFile file(folder, &FixedNow);

    file.Record({"win_3", {}});
    file.Record({"ad", {{"unit", "Rewarded_Android"}, {"result", "completed"}}});

    EXPECT_EQ(file.file(), folder / "analytics.jsonl");
    EXPECT_THAT(
        ReadLines(file.file()),
        ElementsAre(
            R"({"event":"win_3","time":"2026-12-23T04:55:21.123Z"})",
            R"({"event":"ad","time":"2026-12-23T04:55:21.123Z","unit":"Rewarded_Android","result":"completed"})"));
    // Every folder it made is the user's alone, whatever the umask.
    for (const auto& made : {folder, folder.parent_path()}) {
        // Masking with perms::all keeps just the nine read, write and execute bits, so a
        // set-group-ID or sticky bit on a folder does not upset the comparison with owner-only
        // 0700.
        const auto permissions = std::filesystem::status(made).permissions();
        EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all)
            << made;
    }
}

TEST_F(AnalyticsFileTest, TheFileIsTheUsersAloneAndALinkInItsPlaceIsNotFollowed) {
    namespace fs = std::filesystem;
    AnalyticsFile file(temp.path(), &FixedNow);
    // The temporary stream creates an empty file and closes it at the end of the statement, so the
    // file already exists when its mode is set and Record opens it.
    std::ofstream(file.file()) << "";
    // The mode starts as 0644 and must be 0600 after the write. Choosing the mode at creation
    // would not be enough, since an existing file keeps the one it has.
    fs::permissions(file.file(), fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read);
    file.Record({"win_1", {}});
    EXPECT_EQ(fs::status(file.file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(ReadLines(file.file()), SizeIs(1));

    const fs::path target = temp.path() / "elsewhere.txt";
    std::ofstream(target) << "kept\n";
    fs::remove(file.file());
    // The link points to a file that exists and is writable, so a plain open for appending would
    // succeed and add the event to the target. The unchanged target and the warning together show
    // that the link itself was refused.
    fs::create_symlink(target, file.file());
    LogCapture logs;
    file.Record({"win_2", {}});
    EXPECT_THAT(ReadLines(target), ElementsAre("kept"));
    EXPECT_THAT(logs.Warnings(), ElementsAre(HasSubstr("'win_2' was not written")));
}

TEST_F(AnalyticsFileTest, AwkwardStringsStayInsideTheirLine) {
    // The string with a zero byte passes its length, 8, because construction from a bare literal
    // would stop after "nul". The literal holding \x1f is split in two because a hex escape takes
    // as many hex digits as follow, and the c of "control" is one.
    const std::vector<std::string> values = {
        "two\nlines",
        "carriage\rreturn",
        "a \"quoted\" word",
        R"(back\slash)",
        R"("},{"event":"forged)",
        std::string("nul\0byte", 8),
        "tab\tand\x1f"
        "control",
        "line\xe2\x80\xa8separator",
        "\xc3\xa9t\xc3\xa9 \xf0\x9f\x91\xb6",
    };
    AnalyticsFile file(temp.path(), &FixedNow);
    for (const std::string& value : values) {
        // The same text goes in as a value under a plain key and under a key that itself needs
        // escaping, so both sides of a field are covered.
        file.Record({"awkward", {{"value", value}, {"key\n\"", value}}});
    }
    // Not UTF-8: replaced, and still one line.
    file.Record({"bad\xff", {{"value", "\xc3\x28"}}});

    const auto lines = ReadLines(file.file());
    // Nine values and the invalid one make ten lines. An unescaped line feed would add a line, so
    // this count has to hold before the lines are matched to values by index.
    ASSERT_THAT(lines, SizeIs(values.size() + 1));
    for (std::size_t i = 0; i < values.size(); ++i) {
        Json record;
        ASSERT_TRUE(ParseJson(lines[i], record).ok()) << lines[i];
        EXPECT_EQ(record.at("value"), values[i]);
        EXPECT_EQ(record.at("key\n\""), values[i]);
        // The four fields are event, time and the two parameters. A value that broke out of its
        // quotes could add or replace a field, which the count and the comparisons above would
        // show.
        EXPECT_EQ(record.size(), 4u);
    }
    Json last;
    // The invalid bytes are replaced, so the original text cannot be expected back; the line just
    // has to parse.
    EXPECT_TRUE(ParseJson(lines.back(), last).ok()) << lines.back();
}

TEST_F(AnalyticsFileTest, ParameterThatWouldOverwriteAFieldIsLeftOutWithAWarning) {
    AnalyticsFile file(temp.path(), &FixedNow);
    LogCapture logs;

    file.Record({"e1", {{"event", "forged"}, {"keep", "1"}}});
    file.Record({"e2", {{"time", "1999"}}});
    // With a repeated key the first value wins and the second is the one left out, the same rule
    // that protects event and time, which are already in place when the parameters are added.
    file.Record({"e3", {{"same", "first"}, {"same", "second"}}});

    EXPECT_THAT(ReadLines(file.file()),
                ElementsAre(R"({"event":"e1","time":"2026-12-23T04:55:21.123Z","keep":"1"})",
                            R"({"event":"e2","time":"2026-12-23T04:55:21.123Z"})",
                            R"({"event":"e3","time":"2026-12-23T04:55:21.123Z","same":"first"})"));
    // Each of the three records has one clashing parameter, hence one warning apiece. The events
    // themselves are still written, and e1 keeps its other parameter.
    EXPECT_THAT(logs.Warnings(), SizeIs(3));
}

TEST_F(AnalyticsFileTest, UnwritableFolderIsReportedOnceNeverThrownAndRecoveredFrom) {
    // A file where the folder should be: no one can make the folder, root included.
    const std::filesystem::path blocker = temp.path() / "blocker";
    std::ofstream(blocker) << "x";
    AnalyticsFile file(blocker / "bramo", &FixedNow);
    LogCapture logs;

    EXPECT_NO_THROW(file.Record({"lose_1", {}}));
    EXPECT_NO_THROW(file.Record({"lose_2", {}}));
    // The second failure adds no warning, so a game that logs many events to a bad folder does not
    // flood the log.
    ASSERT_THAT(logs.Warnings(), ElementsAre(HasSubstr("'lose_1' was not written")));

    // Removing the blocking file lets the same AnalyticsFile object make its folder on the next
    // Record, with no need to build a new one.
    std::filesystem::remove(blocker);
    file.Record({"win_2", {}});

    // The two lost events are not written afterwards: nothing is queued while the folder cannot be
    // used.
    EXPECT_THAT(ReadLines(file.file()),
                ElementsAre(R"({"event":"win_2","time":"2026-12-23T04:55:21.123Z"})"));
    EXPECT_THAT(logs.Messages(), Contains(HasSubstr("written to")));
}

TEST(AnalyticsFolderTest, WithoutAFolderEventsAreDroppedWithOneError) {
    // An empty path stands for having no data folder. No line is compared here, so the real clock
    // will do.
    AnalyticsFile file(std::filesystem::path{}, &std::chrono::system_clock::now);
    LogCapture logs;

    file.Record({"win_1", {}});
    file.Record({"win_2", {}});

    EXPECT_THAT(logs.Warnings(), ElementsAre(HasSubstr("no data folder")));
}

// --- Toasts ---

TEST(ToastQueueTest, MessagesShowOneAfterAnotherEachForItsFullTime) {
    ToastQueue queue;
    queue.Show("Need more key");
    queue.Show("Thank you!", 1.0f);

    // The first toast was given no duration and takes the default of 2 seconds: 2 - 1.5 leaves
    // 0.5. The next update of 0.75 overshoots its end by 0.25, yet the second toast still starts
    // with its full second.
    queue.Update(1.5f);
    ASSERT_NE(queue.current(), nullptr);
    EXPECT_EQ(queue.current()->message, "Need more key");
    EXPECT_FLOAT_EQ(queue.current()->remaining(), 0.5f);

    // The time past the first message's end is not taken from the next one.
    queue.Update(0.75f);
    ASSERT_NE(queue.current(), nullptr);
    EXPECT_EQ(queue.current()->message, "Thank you!");
    EXPECT_FLOAT_EQ(queue.current()->remaining(), 1.0f);

    queue.Update(0.99f);
    EXPECT_NE(queue.current(), nullptr);
    // 0.99 leaves 0.01 of the second toast, and this step passes its end, so the queue empties and
    // current() becomes null.
    queue.Update(0.02f);
    EXPECT_EQ(queue.current(), nullptr);
}

TEST(ToastQueueTest, FullQueueDropsTheNewestAndOddDurationsTakeTheDefault) {
    ToastQueue queue;
    // Zero, a negative number and NaN are no usable times, and each becomes the default 2 seconds.
    // NaN needs its own attention because every ordered comparison with it is false, so a test
    // such as duration <= 0 lets it through.
    const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f, 1.0f};
    for (const float duration : durations) {
        EXPECT_TRUE(queue.Show("toast", duration));
    }
    // Five toasts fill the queue, counting the one on display. The sixth is refused with false,
    // and those already waiting keep their places.
    EXPECT_FALSE(queue.Show("one too many"));
    EXPECT_EQ(queue.size(), ToastQueue::kCapacity);

    std::vector<float> shown;
    while (const Toast* toast = queue.current()) {
        shown.push_back(toast->duration);
        // Advancing by exactly the toast's duration must end it; if a remaining time of zero still
        // counted as showing, the loop would need extra passes and record durations twice. The
        // duration is stored before Update, which may remove the toast that the pointer refers to.
        queue.Update(toast->duration);
    }
    EXPECT_THAT(shown, ElementsAre(2.0f, 2.0f, 2.0f, 3.0f, 1.0f));
}

// Shows a toast from its first Update, as a button press would.
class ToastOnFirstUpdate : public Behaviour {
protected:
    void Update() override {
        // Without the flag a new toast would be queued on each frame, and the count of drawn
        // frames would no longer measure a single toast.
        if (!shown_) {
            shown_ = true;
            Toasts::Show("Click on the heart!");
        }
    }

private:
    bool shown_ = false;
};

TEST(ToastsTest, ToastStaysForItsDurationInDrawnFramesOfRealTime) {
    const struct {
        const char* when;
        bool duringFrame;
        float timeScale;
    } cases[] = {{"during a frame", true, 1.0f},
                 {"between frames", false, 1.0f},
                 {"during a paused frame", true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        World world;
        world.clock().timeScale = c.timeScale;
        int framesDrawn = 0;
        // The hook counts from the Render phase, so what is measured is frames in which the toast
        // could be seen, not updates of the queue.
        world.AddFrameHook(FramePhase::Render, [&framesDrawn] {
            if (Toasts::current() != nullptr) {
                ++framesDrawn;
            }
        });
        if (c.duringFrame) {
            GameObject::Create("Button")->AddComponent<ToastOnFirstUpdate>();
        } else {
            world.Step();
            Toasts::Show("Click on the heart!");
        }
        // 200 frames is well past the expected 120, so a toast that stays too long is caught as
        // well as one that leaves early.
        for (int frame = 0; frame < 200; ++frame) {
            world.Step();
        }
        // 2 seconds at 60 frames a second.
        EXPECT_EQ(framesDrawn, 120);
    }
}

// --- Android bridge ---

constexpr const char* kUtilsClass = "com.pelwin07.utilslibrary.Utils";

TEST(AndroidBridgeTest, UtilityObjectIsMadeThenGivenTheActivityThenAToastInThatOrder) {
    World world;
    // From here on, a Toast call on an object of this class is passed to the world's toast queue
    // as well as being recorded, which the checks at the end of the test rely on.
    AndroidBridge::ForwardToastsToQueue(world, kUtilsClass);

    const AndroidObjectPtr activity = AndroidBridge::CurrentActivity();
    const AndroidObjectPtr utils = AndroidBridge::NewObject(kUtilsClass);
    utils->Call("SetActivity", {activity});
    utils->Call("Toast", {std::string("Need more key")});

    const std::vector<AndroidCall> calls = AndroidBridge::Calls(world);
    // The three calls are the constructor, SetActivity and Toast. Fetching the current activity is
    // not recorded as a call.
    ASSERT_THAT(calls, SizeIs(3));
    EXPECT_EQ(calls[0].className, kUtilsClass);
    EXPECT_EQ(calls[0].method, AndroidBridge::kConstructor);
    EXPECT_THAT(calls[0].args, IsEmpty());
    EXPECT_EQ(calls[1].method, "SetActivity");
    EXPECT_THAT(calls[1].args, ElementsAre(AndroidArg(activity)));
    EXPECT_EQ(calls[2].method, "Toast");
    EXPECT_THAT(calls[2].args, ElementsAre(AndroidArg(std::string("Need more key"))));
    for (const AndroidCall& call : calls) {
        EXPECT_EQ(call.objectId, utils->id());
    }
    EXPECT_EQ(activity->className(), AndroidBridge::kActivityClass);
    // Asking again gives the same object, so code may compare activities by pointer.
    EXPECT_EQ(AndroidBridge::CurrentActivity(), activity);

    ASSERT_NE(Toasts::current(), nullptr);
    EXPECT_EQ(Toasts::current()->message, "Need more key");
}

TEST(AndroidBridgeTest, CallsWithoutAStandInOrWithWrongArgumentsOnlyGetRecorded) {
    World world;
    AndroidBridge::ForwardToastsToQueue(world, kUtilsClass);
    LogCapture logs;

    // The text argument is fine, but no forwarding is set for this class, so the call is recorded
    // without a toast and without a warning.
    AndroidBridge::NewObject("com.example.Other")->Call("Toast", {std::string("elsewhere")});
    const AndroidObjectPtr utils = AndroidBridge::NewObject(kUtilsClass);
    utils->Call("Toast");
    utils->Call("Toast", {AndroidBridge::CurrentActivity()});

    EXPECT_EQ(Toasts::current(), nullptr);
    // Two constructors and three Toast calls make five: a call that cannot be forwarded still
    // enters the record.
    EXPECT_THAT(AndroidBridge::Calls(world), SizeIs(5));
    EXPECT_THAT(logs.Warnings(),
                ElementsAre(HasSubstr("one text argument"), HasSubstr("one text argument")));
}

TEST(AndroidBridgeTest, RecordKeepsTheNewestCalls) {
    World world;
    const AndroidObjectPtr object = AndroidBridge::NewObject("com.example.Counter");
    // The constructor is recorded too, so kRecordLimit + 11 calls are made and the oldest 11 have
    // to go. The last Tick carries kRecordLimit + 9 because counting starts at 0.
    for (std::size_t i = 0; i < AndroidBridge::kRecordLimit + 10; ++i) {
        object->Call("Tick", {std::to_string(i)});
    }

    const std::vector<AndroidCall> calls = AndroidBridge::Calls(world);
    ASSERT_THAT(calls, SizeIs(AndroidBridge::kRecordLimit));
    EXPECT_EQ(calls.back().args,
              std::vector<AndroidArg>{std::to_string(AndroidBridge::kRecordLimit + 9)});
}

}  // namespace engine::platform_services_test
