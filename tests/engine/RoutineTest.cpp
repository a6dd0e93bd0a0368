/*
 * Runs coroutine routines on small worlds and checks in which frame, and in what order, each one
 * starts, resumes and ends. StartRoutine runs a routine at once up to its first suspension, which
 * is why marks made before any step carry frame 0; after that, each World::Step polls the waiting
 * routines in one pass. Routines write to a Journal or a list of frame numbers, Guard counts
 * destroyed frames, and Host is the behaviour that owns the routines. A World has to exist before
 * anything is marked or started, since Time and GameObject::Create take no world argument.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Routines.h"

namespace engine::routine_test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A behaviour to start routines on; runs `onUpdate` in its Update when set.
class Host : public Behaviour {
public:
    // Lets a test start routines from within Update, which comes before the routine pass of the
    // same frame.
    std::function<void(Host&)> onUpdate;
    // Both counters show whether the owner's own frame calls went on, for instance after one of
    // its routines threw.
    int updates = 0;
    int lateUpdates = 0;

protected:
    void Update() override {
        ++updates;
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { ++lateUpdates; }
};

// What routines did, as "label@frame" in the order it happened.
struct Journal {
    std::vector<std::string> lines;

    // The frame count is 0 before the first step and 1 during it, so a label "B" marked in the
    // first step reads "B@1".
    void Mark(const std::string& label) {
        lines.push_back(label + "@" + std::to_string(Time::frameCount()));
    }
};

// Counts its own destruction: shows that a routine's locals were destroyed.
struct Guard {
    explicit Guard(int& counter) : destroyed(&counter) {}
    // A copy would add a second destruction to the counter, so one Guard stands for exactly one
    // frame.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++*destroyed; }

    int* destroyed;
};

// The object's name matters to tests that read warnings, because messages name the owner's object.
// A null parent makes a root object.
Host& MakeHost(const std::string& name = "Host", Transform* parent = nullptr) {
    return *GameObject::Create(name, parent)->AddComponent<Host>();
}

void Steps(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step();
    }
}

// A count of 0 shows that the scheduler has let go of every routine, which the journal alone
// cannot show.
std::size_t Running(World& world) {
    return RoutineScheduler::Of(world).runningCount();
}

// --- Routines the tests start --------------------------------------------------------------

// Marks the frame, then again after each of `waits` waits made by `makeWait`.
template <class MakeWait>
Routine FramesAfterWaits(std::vector<std::int64_t>& frames, MakeWait makeWait, int waits) {
    // Runs inside StartRoutine, so the expected lists start with 0.
    frames.push_back(Time::frameCount());
    for (int i = 0; i < waits; ++i) {
        // Each round makes a new wait that counts from the current resumption: 0.5 s twice gives
        // frames 30 and 60. makeWait is taken by value, so it lives in the coroutine's frame after
        // the caller's lambda has returned.
        co_await makeWait();
        frames.push_back(Time::frameCount());
    }
}

// Marks `name` once a frame for `frames` frames.
Routine Ticker(Journal& journal, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        journal.Mark(name);
        // Also waits after the last mark, so a ticker of 3 marks in frames 0, 1 and 2 and ends in
        // frame 3.
        co_await NextFrame();
    }
}

// Takes 60 frames at the default step, long enough for a test to stop it while it is suspended
// with its Guard alive.
Routine WaitsLong(int& destroyed, Journal& journal) {
    Guard guard(destroyed);
    co_await WaitForSeconds(1.0f);
    journal.Mark("inner resumed");
}

// Holds a local while it awaits a child routine that holds one too.
Routine WaitsOnChild(int& destroyed, Journal& journal) {
    Guard guard(destroyed);
    // The child is a temporary kept in this routine's frame until the await completes. Destroying
    // the outer frame therefore destroys the inner one as well, and the shared counter rises by 2.
    co_await WaitsLong(destroyed, journal);
    journal.Mark("outer resumed");
}

// With frames at 0 it never suspends and both marks fall in the frame it was started in.
Routine Child(Journal& journal, int frames) {
    journal.Mark("child");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    journal.Mark("child done");
}

// With framesFirst at 0 the exception is thrown while StartRoutine is still on the call stack. The
// text is taken by value so that it survives the suspensions.
Routine Throws(Journal& journal, int framesFirst, std::string text) {
    journal.Mark("thrower");
    for (int i = 0; i < framesFirst; ++i) {
        co_await NextFrame();
    }
    throw std::runtime_error(text);
}

// The pointer is stored in the coroutine's frame, so the use count seen by the test tells whether
// that frame exists: 2 while it does, 1 once it is freed.
Routine HoldsOnly(std::shared_ptr<int> held) {
    co_await NextFrame();
    static_cast<void>(held);
}

// --- Waits ---------------------------------------------------------------------------------

TEST(RoutineWaitTest, ResumeFrames) {
    struct Case {
        const char* what;
        float timeScale;
        std::function<Routine(std::vector<std::int64_t>&)> start;
        int frames;
        std::vector<std::int64_t> expected;
        // Seconds per step. Just the 2.7 s case changes it: three steps of 0.9f add up to slightly
        // less than 2.7f, and the wait must still end in frame 3.
        float delta = FrameClock::kFixedDelta;
    };
    // Both values are captured by copy because the returned function runs long after this call.
    // The inner lambda carries its own copy of s into the coroutine's frame.
    const auto seconds = [](float s, int n) {
        return [s, n](std::vector<std::int64_t>& frames) {
            return FramesAfterWaits(
                frames, [s] { return WaitForSeconds(s); }, n);
        };
    };
    const auto realtime = [](float s, int n) {
        return [s, n](std::vector<std::int64_t>& frames) {
            return FramesAfterWaits(
                frames, [s] { return WaitForSecondsRealtime(s); }, n);
        };
    };
    // A frame lasts 1/60 s by default and a wait ends in the first frame that reaches its length.
    // For 0.02 s one frame gives 0.0167, too little, and two give 0.0333, so it resumes in frame
    // 2. At scale 0.5 a frame counts as 1/120 s, so 0.05 s needs six frames instead of three.
    const std::vector<Case> cases = {
        {"next frame, three times",
         1.0f,
         [](auto& frames) {
             return FramesAfterWaits(
                 frames, [] { return NextFrame(); }, 3);
         },
         10,
         {0, 1, 2, 3}},
        {"0 s resumes next frame", 1.0f, seconds(0.0f, 2), 10, {0, 1, 2}},
        {"negative seconds resume next frame", 1.0f, seconds(-1.0f, 1), 10, {0, 1}},
        {"one frame's worth", 1.0f, seconds(1.0f / 60.0f, 2), 10, {0, 1, 2}},
        {"0.05 s is three frames", 1.0f, seconds(0.05f, 1), 10, {0, 3}},
        {"a little over one frame takes two", 1.0f, seconds(0.02f, 1), 10, {0, 2}},
        {"0.5 s twice", 1.0f, seconds(0.5f, 2), 100, {0, 30, 60}},
        {"1 s", 1.0f, seconds(1.0f, 1), 100, {0, 60}},
        // In float 0.9 rounds down and 2.7 rounds up.
        {"three 0.9 s frames make 2.7 s", 1.0f, seconds(2.7f, 1), 5, {0, 3}, 0.9f},
        {"scale 0.5 doubles a scaled wait", 0.5f, seconds(0.05f, 1), 10, {0, 6}},
        {"scale 2 halves a scaled wait", 2.0f, seconds(0.05f, 1), 10, {0, 2}},
        {"scale 0 freezes a scaled wait", 0.0f, seconds(0.05f, 1), 200, {0}},
        {"scale 0 freezes even a 0 s wait", 0.0f, seconds(0.0f, 1), 10, {0, 1}},
        {"scale 0 leaves realtime waits alone", 0.0f, realtime(0.05f, 2), 10, {0, 3, 6}},
        {"scale 2 leaves realtime waits alone", 2.0f, realtime(0.05f, 1), 10, {0, 3}},
        {"condition already true still waits a frame",
         1.0f,
         [](auto& frames) {
             // The condition is first asked in the next pass, not at the await, so even a true one
             // costs a frame.
             return FramesAfterWaits(
                 frames, [] { return WaitUntil([] { return true; }); }, 1);
         },
         10,
         {0, 1}},
        {"until frame 4",
         1.0f,
         [](auto& frames) {
             return FramesAfterWaits(
                 frames, [] { return WaitUntil([] { return Time::frameCount() >= 4; }); }, 1);
         },
         10,
         {0, 4}},
        {"while before frame 4",
         1.0f,
         [](auto& frames) {
             // The opposite test to the case above: it ends in the first frame where the condition
             // is false, which is frame 4 again.
             return FramesAfterWaits(
                 frames, [] { return WaitWhile([] { return Time::frameCount() < 4; }); }, 1);
         },
         10,
         {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world restarts the frame count at 0, which the expected lists rely on.
        World world;
        world.clock().timeScale = c.timeScale;
        std::vector<std::int64_t> frames;
        StartRoutine(MakeHost(), c.start(frames));
        for (int i = 0; i < c.frames; ++i) {
            // Steps past the last expected frame, so a resumption too many would show up as an
            // extra entry.
            world.Step(c.delta);
        }
        EXPECT_THAT(frames, ElementsAreArray(c.expected));
    }
}

// A wait fed from outside, as a web request would be: polled in place, gives a result.
struct FakeRequest {
    bool done = false;
    std::string body;

    [[nodiscard]] bool ready() const { return done; }
    // What this returns becomes the value of the co_await expression.
    [[nodiscard]] std::string result() const { return body; }
};

Routine Fetches(Journal& journal, FakeRequest& request) {
    // The request is awaited by reference because the test fills it in after the wait has begun; a
    // copy would never become ready.
    const std::string body = co_await request;
    journal.Mark("got " + body);
}

TEST(RoutineWaitTest, NewKindsOfWaitNeedOnlyReady) {
    World world;
    Journal journal;
    FakeRequest request;
    StartRoutine(MakeHost(), Fetches(journal, request));
    Steps(world, 3);
    EXPECT_THAT(journal.lines, IsEmpty());
    // Set between frames 3 and 4, so the poll in the fourth step is the first to see it.
    request.body = "hello";
    request.done = true;
    world.Step();
    EXPECT_THAT(journal.lines, ElementsAre("got hello@4"));
}

// --- Order within the pass -----------------------------------------------------------------

Routine Spawner(Journal& journal, Host& host) {
    journal.Mark("A");
    co_await NextFrame();
    journal.Mark("A");
    // D marks at once, in the middle of A's turn, and then waits. Although it now stands behind A
    // in the order, the running pass must not resume it, or a second D@1 would appear.
    StartRoutine(host, Ticker(journal, "D", 2));
    co_await NextFrame();
    journal.Mark("A");
}

TEST(RoutineOrderTest, StartOrderAndRoutinesStartedMidFrameWaitForTheNextPass) {
    World world;
    Journal journal;
    Host& host = MakeHost();
    StartRoutine(host, Spawner(journal, host));
    StartRoutine(host, Ticker(journal, "B", 3));
    StartRoutine(host, Ticker(journal, "C", 3));
    host.onUpdate = [&](Host& self) {
        // E marks during Update of frame 1 and then waits for a frame. The pass that follows in
        // that same frame has to leave it alone until frame 2.
        if (Time::frameCount() == 1) {
            StartRoutine(self, Ticker(journal, "E", 2));
        }
    };
    Steps(world, 2);
    EXPECT_THAT(journal.lines, ElementsAre("A@0", "B@0", "C@0",
                                           // E in Update, D from A's turn in the pass
                                           "E@1", "A@1", "D@1", "B@1", "C@1",
                                           // then in the order they were started
                                           "A@2", "B@2", "C@2", "E@2", "D@2"));
}

// Filled in by the test after the routines have started, because a routine's handle exists only
// once StartRoutine has returned. Stopper therefore holds the plan by reference and reads it in
// frame 1.
struct StopPlan {
    RoutineHandle self;
    RoutineHandle other;
};

// Ticks each frame; at frame 1 stops `plan.other` and then itself.
Routine Stopper(Journal& journal, int& destroyed, std::string name, const StopPlan& plan) {
    Guard guard(destroyed);
    for (;;) {
        journal.Mark(name);
        if (Time::frameCount() == 1) {
            StopRoutine(plan.other);
            // A running coroutine cannot be destroyed under its own feet, so stopping itself takes
            // effect at the next co_await. The mark below still happens, and the loop never comes
            // round again.
            StopRoutine(plan.self);
            journal.Mark(name + " runs on to its next suspension");
        }
        co_await NextFrame();
    }
}

// Has no end of its own, so a missing mark or a counted Guard can come only from being stopped.
Routine Looping(Journal& journal, int& destroyed, std::string name) {
    Guard guard(destroyed);
    for (;;) {
        journal.Mark(name);
        co_await NextFrame();
    }
}

TEST(RoutineOrderTest, StoppingDuringThePass) {
    World world;
    Journal journal;
    int destroyed = 0;
    Host& host = MakeHost();
    StopPlan early;
    StopPlan late;
    const RoutineHandle first = StartRoutine(host, Looping(journal, destroyed, "first"));
    // The plan handed over here is the same object that receives the handle. Nothing reads it
    // before frame 1, so the assignment comes in time.
    early.self = StartRoutine(host, Stopper(journal, destroyed, "early", early));
    late.self = StartRoutine(host, Stopper(journal, destroyed, "late", late));
    const RoutineHandle last = StartRoutine(host, Looping(journal, destroyed, "last"));
    early.other = last;  // later in the pass: never gets its turn
    late.other = first;  // earlier in the pass: already had it
    // Drops the four marks of frame 0, leaving what happened during the passes.
    journal.lines.clear();

    // Frame 1 does all the stopping. The two further steps would reveal a routine that was stopped
    // but still resumed.
    Steps(world, 3);
    EXPECT_THAT(journal.lines,
                ElementsAre("first@1", "early@1", "early runs on to its next suspension@1",
                            "late@1", "late runs on to its next suspension@1"));
    // One Guard for each of the four routines, including the two that stopped themselves while
    // running.
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(Running(world), 0u);
    EXPECT_FALSE(IsRoutineRunning(first));
}

// Deactivates its own object at frame 1, which stops every routine of its behaviour.
Routine DeactivatesOwner(Journal& journal, int& destroyed, Host& host) {
    Guard guard(destroyed);
    co_await NextFrame();
    // Stops this routine while it is executing. It goes on to the mark below, and its frame is
    // destroyed at the next co_await.
    host.gameObject()->SetActive(false);
    journal.Mark("deactivated");
    co_await NextFrame();
    journal.Mark("never");
}

TEST(RoutineOrderTest, RoutineDeactivatingItsOwnObject) {
    World world;
    Journal journal;
    int destroyed = 0;
    Host& host = MakeHost();
    Host& other = MakeHost("Other");
    StartRoutine(host, DeactivatesOwner(journal, destroyed, host));
    // Comes after the deactivating routine in the pass, so it is stopped before its turn in frame
    // 1 and leaves no mark.
    StartRoutine(host, Looping(journal, destroyed, "same owner"));
    StartRoutine(other, Looping(journal, destroyed, "other owner"));
    journal.lines.clear();

    Steps(world, 2);
    EXPECT_THAT(journal.lines, ElementsAre("deactivated@1", "other owner@1", "other owner@2"));
    // The deactivating routine and the one sharing its owner. The routine on the other object is
    // still running.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(Running(world), 1u);
}

// --- Ending with the owner -----------------------------------------------------------------

TEST(RoutineOwnerTest, StoppedRoutinesDestroyTheirLocalsAndAwaitedChildren) {
    struct Case {
        const char* what;
        std::function<void(Host&, RoutineHandle)> act;
        // Frames are destroyed during the call, not at the end of the frame.
        bool atOnce;
        // Brings the owner back, to show that stopped routines do not resume with it.
        std::function<void(Host&)> revive;
    };
    const auto reactivate = [](Host& host) { host.gameObject()->SetActive(true); };
    const auto reactivateParent = [](Host& host) {
        host.transform()->parent()->gameObject()->SetActive(true);
    };
    const auto nothing = [](Host&) {};
    const std::vector<Case> cases = {
        {"stopped by handle", [](Host&, RoutineHandle handle) { StopRoutine(handle); }, true,
         nothing},
        {"all of its owner's stopped", [](Host& host, RoutineHandle) { StopAllRoutines(host); },
         true, nothing},
        {"disabled owner destroyed",
         [](Host& host, RoutineHandle) {
             // Disabling alone leaves routines running, so here it is the destruction that has to
             // end them.
             host.SetEnabled(false);
             Destroy(&host);
         },
         false, nothing},
        {"owner's object deactivated",
         [](Host& host, RoutineHandle) { host.gameObject()->SetActive(false); }, true, reactivate},
        {"owner's parent deactivated",
         [](Host& host, RoutineHandle) {
             host.transform()->parent()->gameObject()->SetActive(false);
         },
         true, reactivateParent},
        {"owner destroyed", [](Host& host, RoutineHandle) { Destroy(&host); }, false, nothing},
        {"owner's object destroyed", [](Host& host, RoutineHandle) { Destroy(host.gameObject()); },
         false, nothing},
    };
    // Each case stops a parent and child pair in frame 10, when the child has waited 10 of its 60
    // frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Journal journal;
        int destroyed = 0;
        GameObject* parent = GameObject::Create("Parent");
        Host& host = MakeHost("Host", parent->transform());
        const RoutineHandle handle = StartRoutine(host, WaitsOnChild(destroyed, journal));
        Steps(world, 10);

        c.act(host, handle);
        // The pair holds two Guards. Destroy is carried out later, during the next step, so those
        // cases still show 0 here.
        EXPECT_EQ(destroyed, c.atOnce ? 2 : 0);
        world.Step();
        EXPECT_EQ(destroyed, 2);
        EXPECT_FALSE(IsRoutineRunning(handle));
        // In the other cases the host was destroyed by the step above, so it must not be touched
        // again.
        if (c.atOnce) {
            c.revive(host);
        }
        // Well beyond the 50 frames the child had left, so a surviving routine would have written
        // to the journal by now.
        Steps(world, 120);
        EXPECT_THAT(journal.lines, IsEmpty());
        EXPECT_EQ(Running(world), 0u);
    }
}

TEST(RoutineOwnerTest, DestroyingTheWorldEndsItsRoutines) {
    // Declared outside the block so that it outlives the world and can be read after the world's
    // destructor has run.
    int destroyed = 0;
    Journal journal;
    {
        World world;
        StartRoutine(MakeHost(), WaitsOnChild(destroyed, journal));
        world.Step();
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(RoutineOwnerTest, StartingOnABehaviourThatIsNotLiveIsRefused) {
    struct Case {
        const char* what;
        std::function<void(Host&)> prepare;
    };
    const std::vector<Case> cases = {
        {"inactive object", [](Host& host) { host.gameObject()->SetActive(false); }},
        {"inactive parent",
         [](Host& host) { host.transform()->parent()->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        LogCapture log;
        Host& host = MakeHost("Sleeper", GameObject::Create("Parent")->transform());
        // The object must be inactive before the start; deactivating it later would stop a running
        // routine instead of refusing a new one.
        c.prepare(host);
        const auto held = std::make_shared<int>(0);
        Journal journal;

        // The frame is created by calling HoldsOnly, before StartRoutine can refuse it. A refusal
        // thus has to free a frame that already holds a reference.
        EXPECT_TRUE(StartRoutine(host, HoldsOnly(held)).IsNull());
        EXPECT_EQ(held.use_count(), 1) << "the refused routine's frame is freed";
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_THAT(log.Warnings()[0], HasSubstr("'Sleeper'"));
        EXPECT_EQ(Running(world), 0u);
    }
}

TEST(RoutineOwnerTest, ADisabledOwnerKeepsItsRoutinesAndMayStartMore) {
    World world;
    Journal journal;
    Host& host = MakeHost();
    const RoutineHandle first = StartRoutine(host, Ticker(journal, "first", 3));
    host.SetEnabled(false);
    // Being disabled is different from being inactive: a start on a disabled behaviour succeeds
    // and marks in frame 0 as usual.
    const RoutineHandle second = StartRoutine(host, Ticker(journal, "second", 2));
    EXPECT_FALSE(second.IsNull());
    // The longer ticker makes its last mark in frame 2 and ends in frame 3, so four steps finish
    // both.
    Steps(world, 4);
    EXPECT_EQ(host.updates, 0) << "the owner itself stays disabled";
    EXPECT_THAT(journal.lines,
                ElementsAre("first@0", "second@0", "first@1", "second@1", "first@2"));
    EXPECT_FALSE(IsRoutineRunning(first));
    EXPECT_EQ(Running(world), 0u);
}

TEST(RoutineOwnerTest, RoutinesNeverStartedFreeTheirFrames) {
    World world;
    LogCapture log;
    const auto held = std::make_shared<int>(0);
    {
        // Calling the function already creates a frame with its own copy of the pointer. With no
        // StartRoutine, the Routine object has to free that frame when it goes out of scope.
        Routine dropped = HoldsOnly(held);
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);

    Routine kept = HoldsOnly(held);
    kept = HoldsOnly(std::make_shared<int>(0));
    EXPECT_EQ(held.use_count(), 1) << "assigning over a routine frees the old frame";

    Routine moved = std::move(kept);
    // The earlier move left kept without a coroutine. Starting it gives a null handle and a
    // warning.
    EXPECT_TRUE(StartRoutine(MakeHost(), std::move(kept)).IsNull());
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("moved away")));
}

TEST(RoutineOwnerTest, HandlesOfEndedRoutinesAreHarmless) {
    World world;
    Journal journal;
    Host& host = MakeHost();
    const RoutineHandle done = StartRoutine(host, Ticker(journal, "short", 1));
    Steps(world, 2);
    EXPECT_FALSE(IsRoutineRunning(done));
    // Started after the short one has ended, so a stale handle mistaken for a newer routine would
    // stop this one by error.
    const RoutineHandle running = StartRoutine(host, Ticker(journal, "long", 100));
    StopRoutine(done);
    StopRoutine(RoutineHandle{});
    const RoutineHandle stopped = StartRoutine(host, Ticker(journal, "stopped", 100));
    StopRoutine(stopped);
    // Stopping twice in a row, and again after a step, must have no further effect.
    StopRoutine(stopped);
    world.Step();
    StopRoutine(stopped);
    EXPECT_TRUE(IsRoutineRunning(running));
    // Only the long ticker is left; the repeated stops neither ended it nor upset the count.
    EXPECT_EQ(Running(world), 1u);
}

// --- Awaiting routines ---------------------------------------------------------------------

Routine AwaitsChild(Journal& journal, int childFrames) {
    journal.Mark("parent");
    co_await Child(journal, childFrames);
    journal.Mark("parent resumed");
}

Routine AwaitsStarted(Journal& journal, Host& childOwner, int childFrames, RoutineHandle& started) {
    journal.Mark("parent");
    // Stored through the reference so that the test can stop the child by its handle. The child
    // has its own owner and is not part of this routine's frame.
    started = StartRoutine(childOwner, Child(journal, childFrames));
    // If the child has already ended, this continues in the same frame without waiting.
    co_await started;
    journal.Mark("parent resumed");
}

TEST(RoutineChildTest, AParentResumesInTheFrameItsChildEnds) {
    struct Case {
        const char* what;
        std::function<Routine(Journal&, Host&, RoutineHandle&)> start;
        std::vector<std::string> expected;
    };
    // The direct and the handle form have to give the same journal. With 2 frames the parent
    // resumes in frame 2, right after its child; with 0 frames all four marks fall in frame 0.
    const std::vector<Case> cases = {
        {"awaited directly",
         [](Journal& journal, Host&, RoutineHandle&) { return AwaitsChild(journal, 2); },
         {"parent@0", "child@0", "child done@2", "parent resumed@2"}},
        {"awaited directly, never suspends",
         [](Journal& journal, Host&, RoutineHandle&) { return AwaitsChild(journal, 0); },
         {"parent@0", "child@0", "child done@0", "parent resumed@0"}},
        {"started and awaited by handle",
         [](Journal& journal, Host& host, RoutineHandle& started) {
             return AwaitsStarted(journal, host, 2, started);
         },
         {"parent@0", "child@0", "child done@2", "parent resumed@2"}},
        {"started and awaited by handle, never suspends",
         [](Journal& journal, Host& host, RoutineHandle& started) {
             return AwaitsStarted(journal, host, 0, started);
         },
         {"parent@0", "child@0", "child done@0", "parent resumed@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Journal journal;
        RoutineHandle started;
        Host& host = MakeHost();
        StartRoutine(host, c.start(journal, host, started));
        Steps(world, 4);
        EXPECT_THAT(journal.lines, ElementsAreArray(c.expected));
        EXPECT_EQ(Running(world), 0u);
    }
}

TEST(RoutineChildTest, AParentAwaitingAStoppedRoutineResumesAtTheNextPass) {
    struct Case {
        const char* what;
        std::function<void(Host& childOwner, RoutineHandle started)> stop;
    };
    const std::vector<Case> cases = {
        {"stopped by handle", [](Host&, RoutineHandle started) { StopRoutine(started); }},
        {"its owner's object deactivated",
         [](Host& owner, RoutineHandle) { owner.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Journal journal;
        RoutineHandle started;
        Host& parentOwner = MakeHost("Parent");
        Host& childOwner = MakeHost("Child");
        // The child would run for 100 frames, so the parent can resume in frame 3 only because the
        // child was stopped.
        const RoutineHandle parent =
            StartRoutine(parentOwner, AwaitsStarted(journal, childOwner, 100, started));
        Steps(world, 2);
        // Happens between steps, after frame 2. The parent does not resume inside this call but in
        // the pass of frame 3, and the child never marks its end.
        c.stop(childOwner, started);
        EXPECT_TRUE(IsRoutineRunning(parent));
        world.Step();
        EXPECT_THAT(journal.lines, ElementsAre("parent@0", "child@0", "parent resumed@3"));
    }
}

TEST(RoutineChildTest, StoppingTheParentLeavesARoutineItStartedRunning) {
    World world;
    Journal journal;
    RoutineHandle started;
    Host& host = MakeHost();
    const RoutineHandle parent = StartRoutine(host, AwaitsStarted(journal, host, 3, started));
    world.Step();
    // The child was started as a routine of its own, so this ends just the waiting parent. The
    // child finishes in frame 3 and no resumed mark follows.
    StopRoutine(parent);
    Steps(world, 3);
    EXPECT_THAT(journal.lines, ElementsAre("parent@0", "child@0", "child done@3"));
}

// --- Exceptions ----------------------------------------------------------------------------

Routine CatchesChild(Journal& journal) {
    try {
        // The child's exception comes out of this co_await in the frame it was thrown, so an
        // ordinary try block catches it.
        co_await Throws(journal, 1, "child broke");
    } catch (const std::runtime_error& error) {
        journal.Mark(std::string("caught ") + error.what());
    }
    // Placed after the handler because C++ does not allow co_await inside a catch block.
    co_await NextFrame();
    journal.Mark("parent goes on");
}

Routine RethrowsChild(Journal& journal) {
    // Nothing catches here, so the child's exception ends this routine too and is logged once, for
    // the owner of the outer one.
    co_await Throws(journal, 1, "child broke");
    journal.Mark("never");
}

Routine ThrowsUnknown() {
    co_await NextFrame();
    // An int has no what(), so the log can report only an unknown exception.
    throw 42;
}

Routine PredicateThrows(int& destroyed) {
    Guard guard(destroyed);
    // The condition throws while it is being polled, not in the routine's own body. The routine
    // must still end and destroy its Guard.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
}

TEST(RoutineExceptionTest, AnEscapingExceptionIsLoggedWithTheOwnerAndEndsOnlyThatRoutine) {
    struct Case {
        const char* what;
        std::function<Routine(Journal&, int& destroyed)> start;
        // The end of the message; it opens with the owner's qualified type name.
        std::string logged;
        std::vector<std::string> journal;
        // Locals of the routine's frame that were destroyed.
        int destroyed = 0;
    };
    const std::vector<Case> cases = {
        {"before its first suspension",
         [](Journal& journal, int&) { return Throws(journal, 0, "early"); },
         "Host on 'Thrower' failed: early",
         {"thrower@0", "ticker@0", "ticker@1", "ticker@2", "ticker@3"}},
        {"after two frames",
         [](Journal& journal, int&) { return Throws(journal, 2, "late"); },
         "Host on 'Thrower' failed: late",
         {"thrower@0", "ticker@0", "ticker@1", "ticker@2", "ticker@3"}},
        {"from a child it awaits",
         [](Journal& journal, int&) { return RethrowsChild(journal); },
         "Host on 'Thrower' failed: child broke",
         {"thrower@0", "ticker@0", "ticker@1", "ticker@2", "ticker@3"}},
        {"not a standard exception",
         [](Journal&, int&) { return ThrowsUnknown(); },
         "Host on 'Thrower' failed with an unknown exception",
         {"ticker@0", "ticker@1", "ticker@2", "ticker@3"}},
        {"from a wait's condition",
         [](Journal&, int& destroyed) { return PredicateThrows(destroyed); },
         "Host on 'Thrower' failed: bad condition",
         {"ticker@0", "ticker@1", "ticker@2", "ticker@3"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        LogCapture log;
        Journal journal;
        int destroyed = 0;
        Host& thrower = MakeHost("Thrower");
        const RoutineHandle failing = StartRoutine(thrower, c.start(journal, destroyed));
        // Started after the thrower and so later in the pass. Its marks in frames 0 to 3 show that
        // the failure did not cut the pass short.
        StartRoutine(MakeHost("Other"), Ticker(journal, "ticker", 4));
        Steps(world, 4);

        // Exactly one warning over four steps, so a failed routine is neither resumed nor reported
        // again.
        EXPECT_THAT(log.Warnings(),
                    ElementsAre(AllOf(StartsWith("Routine of "), EndsWith(c.logged))));
        EXPECT_THAT(journal.lines, ElementsAreArray(c.journal));
        EXPECT_FALSE(IsRoutineRunning(failing));
        EXPECT_EQ(thrower.updates, 4) << "the frame goes on";
        EXPECT_EQ(thrower.lateUpdates, 4);
        EXPECT_EQ(destroyed, c.destroyed);
    }
}

TEST(RoutineExceptionTest, AParentMayCatchWhatItsChildThrows) {
    World world;
    LogCapture log;
    Journal journal;
    // The child throws in frame 1 and is caught there; the parent then waits one frame and
    // finishes in frame 2. A caught exception never reaches the scheduler, so nothing is logged.
    StartRoutine(MakeHost(), CatchesChild(journal));
    Steps(world, 3);
    EXPECT_THAT(journal.lines,
                ElementsAre("thrower@0", "caught child broke@1", "parent goes on@2"));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

}  // namespace
}  // namespace engine::routine_test
