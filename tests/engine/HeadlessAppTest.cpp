/*
 * Tests the headless program in two halves: reading its command line, and running a scene for a
 * set number of frames. The first half is a table of cases built by small helpers, each parsed and
 * compared with what it should give. The second registers two scene templates, runs the app, and
 * then reads the world, its clock and the Probe component that recorded what happened. The world
 * outlives the run, so results are read after the quit notification has gone out.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// --- Arguments ------------------------------------------------------------------------------

struct ArgumentCase {
    // Everything after the program name.
    std::vector<const char*> args;
    bool help = false;
    // What the options hold when the arguments are accepted.
    HeadlessOptions options;
    // Text the error contains when the arguments are refused; null when they are accepted.
    const char* error = nullptr;
};

// Accepted arguments: the defaults, changed by `change`.
template <class Change>
ArgumentCase Accepts(std::vector<const char*> args, Change change) {
    ArgumentCase accepted;
    accepted.args = std::move(args);
    // Starts from default options, so a case lists only what differs and the rest is still checked
    // against the defaults.
    change(accepted.options);
    return accepted;
}

ArgumentCase AcceptsDefaults(std::vector<const char*> args) {
    return Accepts(std::move(args), [](HeadlessOptions&) {});
}

ArgumentCase AsksForHelp(std::vector<const char*> args) {
    ArgumentCase help;
    help.args = std::move(args);
    help.help = true;
    return help;
}

ArgumentCase Refuses(std::vector<const char*> args, const char* error) {
    ArgumentCase refused;
    refused.args = std::move(args);
    refused.error = error;
    return refused;
}

HeadlessArguments Parse(const std::vector<const char*>& args) {
    // The parser takes a count and an array as main does, with the program name first, so
    // {"--frames", "10"} arrives as a count of 3. No null pointer follows the last argument here,
    // so the parser has to go by the count.
    std::vector<const char*> argv{"bramo-headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ParseHeadlessArguments(static_cast<int>(argv.size()), argv.data());
}

std::string Joined(const std::vector<const char*>& args) {
    std::string joined;
    for (const char* arg : args) {
        // The separator is left out while nothing has been written, so there is no leading space.
        joined += joined.empty() ? "" : " ";
        joined += arg;
    }
    return joined;
}

TEST(HeadlessArgumentsTest, AcceptsOptionsAndRefusesWhatCannotBeUsed) {
    // Limits are tried from both sides. 4294967295 is the largest 32-bit unsigned value and one
    // more is refused; 1e39 is beyond the largest float, about 3.4e38. Numbers must be used up
    // whole, so "10x" and "1/60" fail even though they begin with digits.
    const std::vector<ArgumentCase> cases = {
        AcceptsDefaults({}),
        AsksForHelp({"--help"}),
        AsksForHelp({"-h"}),
        AsksForHelp({"--frames", "10", "--help"}),
        Accepts({"--scene", "Gameplay", "--frames", "10", "--delta", "0.02", "--seed", "7"},
                [](HeadlessOptions& o) {
                    o.scene = "Gameplay";
                    o.frames = 10;
                    o.delta = 0.02f;
                    o.seed = 7u;
                }),
        // Zero is a seed like any other, not "no seed".
        Accepts({"--seed", "0"}, [](HeadlessOptions& o) { o.seed = 0u; }),
        Accepts({"--seed", "4294967295"}, [](HeadlessOptions& o) { o.seed = 4294967295u; }),
        Accepts({"--frames", "0"}, [](HeadlessOptions& o) { o.frames = 0; }),
        Accepts({"--delta", "1"}, [](HeadlessOptions& o) { o.delta = 1.0f; }),

        Refuses({"--frames", "-1"}, "--frames"),
        Refuses({"--frames", "ten"}, "--frames"),
        Refuses({"--frames", "10x"}, "--frames"),
        Refuses({"--frames", ""}, "--frames"),
        Refuses({"--frames", "99999999999"}, "--frames"),
        Refuses({"--delta", "0"}, "--delta"),
        Refuses({"--delta", "-0.5"}, "--delta"),
        Refuses({"--delta", "1/60"}, "--delta"),
        Refuses({"--delta", "nan"}, "--delta"),
        Refuses({"--delta", "inf"}, "--delta"),
        Refuses({"--delta", "1e39"}, "--delta"),
        Refuses({"--seed", "-1"}, "--seed"),
        Refuses({"--seed", "4294967296"}, "--seed"),
        Refuses({"--seed", "7.5"}, "--seed"),
        Refuses({"--bogus", "1"}, "--bogus"),
        Refuses({"--frames", "10", "--bogus"}, "--bogus"),
        Refuses({"Gameplay"}, "Gameplay"),
        Refuses({"--scene"}, "--scene"),
        Refuses({"--scene", "Gameplay", "--frames"}, "--frames"),
    };
    for (const ArgumentCase& given : cases) {
        SCOPED_TRACE("arguments: " + Joined(given.args));
        const HeadlessArguments parsed = Parse(given.args);
        EXPECT_EQ(parsed.help, given.help);
        // A request for help settles the outcome, so neither the error nor the options are
        // compared.
        if (given.help) {
            continue;
        }
        // A refusal has to name the argument at fault; the rest of the wording is free, and the
        // options are not looked at.
        if (given.error != nullptr) {
            EXPECT_THAT(parsed.error, HasSubstr(given.error));
            continue;
        }
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.scene, given.options.scene);
        EXPECT_EQ(parsed.options.frames, given.options.frames);
        // Compared exactly: the text "0.02" has to give the same float as the literal 0.02f.
        EXPECT_EQ(parsed.options.delta, given.options.delta);
        EXPECT_EQ(parsed.options.seed, given.options.seed);
    }
}

TEST(HeadlessArgumentsTest, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = HeadlessUsage("bramo-headless");
    EXPECT_THAT(usage, HasSubstr("bramo-headless"));
    for (const char* option : {"--scene", "--frames", "--delta", "--seed", "--help"}) {
        EXPECT_THAT(usage, HasSubstr(option));
    }
}

// --- Running --------------------------------------------------------------------------------

// Records what the app's frames and notifications did to it.
class Probe : public Behaviour {
public:
    int updates = 0;
    int spacePresses = 0;
    float lastDelta = 0.0f;
    // Stays -1 until Start has run, a value the draw cannot give because its range begins at 0.
    int drawn = -1;
    int quits = 0;
    // This and the next field hold -1 until the notification comes, so a missing one cannot pass
    // for a quit at frame 0.
    std::int64_t frameAtQuit = -1;
    int updatesAtQuit = -1;

protected:
    // Drawn once, in Start, so the value depends on the state the generator was in when the scene
    // came to life.
    void Start() override { drawn = Random::Range(0, 1 << 30); }
    void Update() override {
        ++updates;
        // Counts the frames that report the key going down, not the frames in which it is held.
        spacePresses += Input::GetKeyDown(Key::Space) ? 1 : 0;
        lastDelta = Time::deltaTime();
    }
    void OnApplicationQuit() override {
        // Counted rather than flagged, so that a second notification would be noticed.
        ++quits;
        frameAtQuit = Time::frameCount();
        updatesAtQuit = updates;
    }
};

// Scene content of the build list below: the children of each template become the roots.
std::unique_ptr<GameObject> BuildScene(const std::string& player, const std::string& other) {
    std::unique_ptr<GameObject> content = GameObject::CreateDetached("Content");
    // Only the first object gets a Probe, so a search by type in a loaded scene has one possible
    // answer.
    GameObject::Create(player, content->transform())->AddComponent<Probe>();
    GameObject::Create(other, content->transform());
    return content;
}

// A run of `frames` frames of `scene`, otherwise at the defaults.
HeadlessOptions RunOf(std::string scene, int frames) {
    HeadlessOptions options;
    options.scene = std::move(scene);
    options.frames = frames;
    return options;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The build list below uses bare names, while
    // the templates are registered under "Scenes/" plus that name. What is registered is a
    // function, which builds new content each time it is called.
    static void SetUpTestSuite() {
        Resources::Register("Scenes/HeadlessFirst",
                            [] { return BuildScene("FirstPlayer", "FirstTrack"); });
        Resources::Register("Scenes/HeadlessSecond",
                            [] { return BuildScene("SecondPlayer", "SecondTrack"); });
    }

    // Goes through the scenes by index and keeps the order of the roots within each, which the
    // ElementsAre checks rely on.
    [[nodiscard]] std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < app.world().sceneCount(); ++i) {
            for (const GameObject* root : app.world().GetSceneAt(i)->GetRootGameObjects()) {
                names.push_back(root->name());
            }
        }
        return names;
    }

    [[nodiscard]] Probe& TheProbe() {
        Probe* probe = app.world().FindObjectOfType<Probe>();
        if (probe == nullptr) {
            // Throws because the fatal ASSERT macros can only be used in functions that return
            // void; the test framework reports the exception as a failure.
            throw std::logic_error("no probe in the loaded scenes");
        }
        return *probe;
    }

    // The order matters: the first entry is the scene that runs when none is named. Every test
    // gets its own app, and with it a fresh world, clock and input.
    HeadlessApp app{{"HeadlessFirst", "HeadlessSecond"}};
};

TEST_F(HeadlessRunTest, LoadsTheNamedSceneAndStepsTheFramesAtTheDelta) {
    HeadlessOptions options = RunOf("HeadlessSecond", 12);
    // A quarter is exact in binary, so 12 frames add up to exactly 3.0 and the times below can be
    // compared without a tolerance.
    options.delta = 0.25f;
    ASSERT_TRUE(app.Run(options).ok());

    EXPECT_EQ(app.world().sceneCount(), 1u);
    EXPECT_EQ(app.world().activeScene().name(), "HeadlessSecond");
    EXPECT_THAT(RootNames(), ElementsAre("SecondPlayer", "SecondTrack"));
    const FrameClock& clock = app.world().clock();
    EXPECT_EQ(clock.frameCount, 12);
    EXPECT_EQ(clock.time, 3.0);
    EXPECT_EQ(clock.unscaledTime, 3.0);
    // The scene is live from the first frame on.
    EXPECT_EQ(TheProbe().updates, 12);
    EXPECT_EQ(TheProbe().lastDelta, 0.25f);
}

TEST_F(HeadlessRunTest, StartsWithTheFirstSceneOfTheBuildListWhenNoneIsNamed) {
    ASSERT_TRUE(app.Run(RunOf("", 1)).ok());

    EXPECT_THAT(RootNames(), ElementsAre("FirstPlayer", "FirstTrack"));
    // No delta was given either, so the step is the clock's fixed one.
    EXPECT_EQ(app.world().clock().unscaledDeltaTime, FrameClock::kFixedDelta);
}

TEST_F(HeadlessRunTest, SendsTheQuitNotificationOnceAfterTheLastFrame) {
    ASSERT_TRUE(app.Run(RunOf("HeadlessFirst", 5)).ok());

    EXPECT_TRUE(app.world().isQuitting());
    EXPECT_EQ(TheProbe().quits, 1);
    // The count is still 5, so the notification belongs to the last frame and does not take a
    // sixth.
    EXPECT_EQ(TheProbe().frameAtQuit, 5);
    EXPECT_EQ(TheProbe().updatesAtQuit, 5);
}

TEST_F(HeadlessRunTest, SeedsTheRandomNumbersBeforeTheSceneStarts) {
    HeadlessOptions options = RunOf("HeadlessFirst", 1);
    options.seed = 7u;
    ASSERT_TRUE(app.Run(options).ok());

    // Replays the sequence from the same seed. Its first draw equals the probe's only if the app
    // seeded before Start ran and nothing else drew a number in between.
    Random::Seed(7);
    EXPECT_EQ(TheProbe().drawn, Random::Range(0, 1 << 30));
}

TEST_F(HeadlessRunTest, FailsForASceneOutsideTheBuildListWithoutSteppingAFrame) {
    const Status status = app.Run(RunOf("NoSuchScene", 3));

    EXPECT_FALSE(status.ok());
    EXPECT_THAT(status.message(), HasSubstr("'NoSuchScene'"));
    // The clock has not moved, so the missing scene was found before the first step.
    EXPECT_EQ(app.world().clock().frameCount, 0);
}

TEST_F(HeadlessRunTest, FramesReadTheScriptedInput) {
    // Queued before the run, and for a frame within its five. No release follows, so a count of 1
    // also shows that the later frames do not report the press again.
    app.input().QueueAt(3, KeyEvent{Key::Space, true});
    ASSERT_TRUE(app.Run(RunOf("HeadlessFirst", 5)).ok());
    EXPECT_EQ(TheProbe().spacePresses, 1);
}

TEST_F(HeadlessRunTest, TemplatesCanNameTheEngineComponents) {
    // Nothing is run here, so these names have to be known once the app has been constructed.
    for (const char* type : {"BoxCollider", "Camera", "MeshRenderer", "Text", "CanvasGroup"}) {
        EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;
    }
}

}  // namespace
}  // namespace engine
