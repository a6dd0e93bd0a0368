/*
 * Checks how a tween sequence plays its steps, by stepping a world through chosen frame times and
 * comparing target positions, callbacks and active flags. The fixture supplies the world, linear
 * moves along local x, and a journal in which callbacks leave their names, so that firing order
 * can be compared as a list. A sequence is built by chained calls before the world is stepped;
 * later additions are refused, which the last test covers. Many frame times are binary fractions
 * such as 0.25, so their sums are exact.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine::sequence_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr float kTolerance = 1e-5f;

class SequenceTest : public ::testing::Test {
protected:
    // Static, like MoveX, so that the captureless lambdas in the refusal cases can call it. Create
    // takes no world: the object goes to the current one, which is not always the fixture's.
    static Transform& Make(const std::string& name) {
        return *GameObject::Create(name)->transform();
    }

    void Run(int frames, float delta) {
        for (int i = 0; i < frames; ++i) {
            world.Step(delta);
        }
    }

    // A callback that writes `what` to the journal.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    // Linear easing keeps the position proportional to time, so the tests can derive x by hand: 0
    // to 1 over 0.5 s stands at 0.25 after 0.125 s.
    static Tween MoveX(Transform& target, float end, float duration) {
        return tween::LocalMoveX(target, end, duration).SetEase(Ease::Linear);
    }

    World world;
    std::vector<std::string> journal;
};

// With frames ending at 0.25, 0.5 and 0.75 s, the border at 0.3 s falls inside the second frame
// and the end at 0.6 s inside the third. Time left over in a frame must go to the next step and
// not be lost.
TEST_F(SequenceTest, FrameThatCrossesAStepBoundaryPlaysItsWholeTime) {
    Transform& target = Make("Target");
    float xWhenFirstCompleted = -1.0f;
    int completions = 0;
    Tween first = MoveX(target, 1.0f, 0.3f).OnComplete([&] {
        xWhenFirstCompleted = target.localPosition().x;
    });
    // Built while x is still 0, yet it must run from 1: a step takes its start value when it
    // begins, not when it is created.
    Tween second = MoveX(target, 3.0f, 0.3f);
    Sequence sequence =
        tween::NewSequence().Append(first).Append(second).OnComplete([&] { ++completions; });
    EXPECT_NEAR(sequence.duration(), 0.6f, kTolerance);

    world.Step(0.25f);
    EXPECT_NEAR(target.localPosition().x, 0.25f / 0.3f, kTolerance);

    world.Step(0.25f);
    EXPECT_EQ(sequence.elapsed(), 0.5f);
    // The first step put its end value on the target, then the second started from it.
    EXPECT_EQ(xWhenFirstCompleted, 1.0f);
    EXPECT_NEAR(second.elapsed(), 0.2f, kTolerance);
    EXPECT_NEAR(target.localPosition().x, 1.0f + 2.0f * 0.2f / 0.3f, kTolerance);

    world.Step(0.25f);
    EXPECT_EQ(target.localPosition().x, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, TimelineLaysOutAppendJoinInsertIntervalsAndCallbacks) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    // Before the prepended wait: A [0, 0.5], B [0, 0.25], C [0.125, 0.375], a callback at
    // 0.3125, then a wait to 1.0 and a callback there. Everything moves 0.25 later.
    Sequence sequence = tween::NewSequence()
                            .Append(MoveX(a, 1.0f, 0.5f).OnComplete(Note("A")))
                            .Join(MoveX(b, 1.0f, 0.25f).OnComplete(Note("B")))
                            .AppendInterval(0.5f)
                            .AppendCallback(Note("end"))
                            .Insert(0.125f, MoveX(c, 1.0f, 0.25f).OnComplete(Note("C")))
                            .InsertCallback(0.3125f, Note("callback"))
                            .PrependInterval(0.25f)
                            .OnComplete(Note("sequence"));
    // The wait is appended at 0.5, the end of A, because the shorter B was joined to it; that
    // takes the timeline to 1.0, and the prepended 0.25 s gives 1.25. The inserts lie inside that
    // span and add nothing.
    EXPECT_EQ(sequence.duration(), 1.25f);

    world.Step(0.25f);
    EXPECT_EQ(a.localPosition().x, 0.0f);
    EXPECT_EQ(b.localPosition().x, 0.0f);
    world.Step(0.125f);
    EXPECT_EQ(a.localPosition().x, 0.25f);
    EXPECT_EQ(b.localPosition().x, 0.5f);
    EXPECT_EQ(c.localPosition().x, 0.0f);
    // Fourteen sixteenths add 0.875 s to the 0.375 s played and end exactly on 1.25. After the
    // shift, B ends at 0.5, the callback falls at 0.5625, C ends at 0.625, A at 0.75 and the last
    // callback at 1.25, ahead of the sequence's own completion.
    Run(14, 1.0f / 16.0f);

    EXPECT_THAT(journal, ElementsAre("B", "callback", "C", "A", "end", "sequence"));
}

// Five frames are 1.25 s; less the 0.5 s delay that leaves 0.75 s, so x is halfway from 1 to 3.
// Ten frames equal one delay plus two full loops, so the delay counts once and not per loop. For
// InQuad, 0.75 squared is 0.5625, which is 0.0625 s into the second step and gives x = 1 + 2 *
// 0.125 = 1.25.
TEST_F(SequenceTest, DelayLoopsAndEaseOfTheWholeSequence) {
    struct Case {
        const char* what;
        float delay;
        int loops;
        Ease ease;
        int frames;
        float expectedX;
        bool active;
        int secondStepCompletions;
    };
    // Two steps on one target: x 0 to 1 over 0.5 s, then on to 3 over 0.5 s; 0.25 s frames.
    const std::vector<Case> cases = {
        {"waits out its delay", 0.5f, 1, Ease::Linear, 2, 0.0f, true, 0},
        {"plays after its delay", 0.5f, 1, Ease::Linear, 5, 2.0f, true, 0},
        {"a restart puts back the first step's start", 0.5f, 2, Ease::Linear, 7, 0.5f, true, 1},
        {"ends after its last loop", 0.5f, 2, Ease::Linear, 10, 3.0f, false, 2},
        {"loops forever", 0.0f, -1, Ease::Linear, 41, 0.5f, true, 10},
        {"its ease spans the whole timeline", 0.0f, 1, Ease::InQuad, 3, 1.25f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World caseWorld;
        Transform& target = Make("Target");
        int secondCompletions = 0;
        int sequenceCompletions = 0;
        Sequence sequence =
            tween::NewSequence()
                .Append(MoveX(target, 1.0f, 0.5f))
                .Append(MoveX(target, 3.0f, 0.5f).OnComplete([&] { ++secondCompletions; }))
                .SetDelay(c.delay)
                .SetLoops(c.loops)
                .SetEase(c.ease)
                .OnComplete([&] { ++sequenceCompletions; });
        // Run would step the fixture's world, while this sequence lives in caseWorld.
        for (int i = 0; i < c.frames; ++i) {
            caseWorld.Step(0.25f);
        }
        EXPECT_NEAR(target.localPosition().x, c.expectedX, kTolerance);
        EXPECT_EQ(sequence.IsActive(), c.active);
        EXPECT_EQ(secondCompletions, c.secondStepCompletions);
        EXPECT_EQ(sequenceCompletions, c.active ? 0 : 1);
    }
}

// The timeline is a 0.5 s wait and two 0.25 s moves, so four frames land exactly on the end of the
// first loop. That frame must already show the second loop's start, x = 0, although the moves lead
// to 3.
TEST_F(SequenceTest, RestartPutsBackWhatTheFirstStepFound) {
    Transform& target = Make("Target");
    tween::NewSequence()
        .AppendInterval(0.5f)
        .Append(MoveX(target, 1.0f, 0.25f))
        .Append(MoveX(target, 3.0f, 0.25f))
        .SetLoops(2);
    Run(4, 0.25f);
    // The second loop waits out the interval on the start value, not on the second step's.
    EXPECT_EQ(target.localPosition().x, 0.0f);
    world.Step(0.25f);
    EXPECT_EQ(target.localPosition().x, 0.0f);
}

// One frame of 2.5 s holds two whole loops and half of the third, so the end callback runs twice
// in it and x stops at 0.5. The next frame reaches 3.5 s, beyond the end at 3 s, and x stays on
// its end value.
TEST_F(SequenceTest, FrameThatCrossesLoopsFinishesEachOfThem) {
    Transform& target = Make("Target");
    int ends = 0;
    Sequence sequence = tween::NewSequence()
                            .Append(MoveX(target, 1.0f, 1.0f))
                            .AppendCallback([&] { ++ends; })
                            .SetLoops(3);
    world.Step(2.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(target.localPosition().x, 0.5f, kTolerance);
    world.Step(1.0f);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(target.localPosition().x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// The inner sequence fills the second half of each outer loop. At 0.75 s it is halfway from 1 to
// 3; at 1.25 s the outer loop has restarted and the first move is halfway to 1. The restart must
// make the inner callback ready to fire again, or innerEnds would stay at 1.
TEST_F(SequenceTest, NestedSequencePlaysInsideItsParentOnEveryLoop) {
    Transform& target = Make("Target");
    int innerEnds = 0;
    Sequence inner =
        tween::NewSequence().Append(MoveX(target, 3.0f, 0.5f)).AppendCallback([&] { ++innerEnds; });
    Sequence outer =
        tween::NewSequence().Append(MoveX(target, 1.0f, 0.5f)).Append(inner).SetLoops(2);
    EXPECT_EQ(outer.duration(), 1.0f);

    Run(3, 0.25f);
    EXPECT_NEAR(target.localPosition().x, 2.0f, kTolerance);
    Run(2, 0.25f);
    EXPECT_NEAR(target.localPosition().x, 0.5f, kTolerance);
    EXPECT_EQ(innerEnds, 1);
    Run(3, 0.25f);
    EXPECT_EQ(target.localPosition().x, 3.0f);
    EXPECT_EQ(innerEnds, 2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, StepsBelongToTheirSequence) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Tween step = MoveX(a, 1.0f, 1.0f);
    Sequence waiting = tween::NewSequence().Append(step).SetDelay(1.0f);
    // The appended step is not counted beside the sequence that holds it.
    EXPECT_EQ(tween::ActiveCount(), 1u);
    Run(2, 0.25f);
    // The step does not run on its own while its sequence waits.
    EXPECT_EQ(a.localPosition().x, 0.0f);
    waiting.Kill();
    EXPECT_FALSE(step.IsActive());

    Sequence completed = tween::NewSequence()
                             .Append(MoveX(a, 1.0f, 1.0f).OnComplete(Note("a")))
                             .AppendCallback(Note("callback"))
                             .Append(MoveX(b, 2.0f, 1.0f).OnComplete(Note("b")))
                             .OnComplete(Note("sequence"));
    world.Step(0.25f);
    // Jumps from 0.25 s to the end and runs the remaining callbacks in timeline order, including
    // that of b's move, which had not begun.
    completed.Complete();
    EXPECT_THAT(journal, ElementsAre("a", "callback", "b", "sequence"));
    EXPECT_EQ(a.localPosition().x, 1.0f);
    EXPECT_EQ(b.localPosition().x, 2.0f);
}

TEST_F(SequenceTest, StepWhoseTargetIsGoneOrStoppedIsSkippedQuietly) {
    LogCapture log;
    Transform& gone = Make("Gone");
    Transform& killed = Make("Killed");
    Transform& completed = Make("Completed");
    Transform& last = Make("Last");
    bool done = false;
    tween::NewSequence()
        .Append(MoveX(gone, 1.0f, 1.0f))
        .Join(MoveX(killed, 1.0f, 1.0f))
        .Join(MoveX(completed, 1.0f, 1.0f))
        .Append(MoveX(last, 1.0f, 0.5f))
        .OnComplete([&] { done = true; });
    // The three joined moves share 0 to 1 s and the last one follows until 1.5 s, so after this
    // frame each of the three is a quarter done.
    world.Step(0.25f);

    Destroy(gone.gameObject());
    // Finds the tween by its target even though it is a step of a sequence, and returns how many
    // were ended.
    EXPECT_EQ(tween::KillTweensOf(killed), 1);
    EXPECT_EQ(tween::KillTweensOf(completed, /*complete=*/true), 1);
    world.Step(0.25f);
    EXPECT_NEAR(killed.localPosition().x, 0.25f, kTolerance);
    // Completed from outside: the sequence leaves it on its end value.
    EXPECT_EQ(completed.localPosition().x, 1.0f);

    Run(4, 0.25f);
    EXPECT_EQ(last.localPosition().x, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(SequenceTest, ChangesThatCannotBeMadeAreLoggedAndIgnored) {
    struct Case {
        const char* what;
        // Makes the refused call in the current world; returns the sequence it was made on.
        std::function<Sequence()> act;
        // Total length after the refused call, which shows that nothing was added: 1.0 is the
        // first move alone, 0.0 an empty sequence.
        float durationAfter;
    };
    const std::vector<Case> cases = {
        {"adding to a sequence that has started",
         [] {
             Sequence sequence = tween::NewSequence().Append(MoveX(Make("First"), 1.0f, 1.0f));
             World::Require().Step(0.1f);
             sequence.Append(MoveX(Make("Late"), 1.0f, 1.0f));
             return sequence;
         },
         1.0f},
        {"adding a tween that has started",
         [] {
             Tween running = MoveX(Make("Running"), 1.0f, 1.0f);
             World::Require().Step(0.1f);
             return tween::NewSequence().Append(running);
         },
         0.0f},
        {"adding a tween that is in another sequence",
         [] {
             Tween shared = MoveX(Make("Shared"), 1.0f, 1.0f);
             // The returned handle is dropped at once, yet the sequence still holds the tween, so
             // the next Append is refused.
             tween::NewSequence().Append(shared);
             return tween::NewSequence().Append(shared);
         },
         0.0f},
        {"adding a tween that has ended",
         [] {
             Tween ended = MoveX(Make("Ended"), 1.0f, 1.0f);
             ended.Kill();
             return tween::NewSequence().Append(ended);
         },
         0.0f},
        {"adding to a sequence inside another",
         [] {
             Sequence inner = tween::NewSequence();
             tween::NewSequence().Append(inner);
             return inner.Append(MoveX(Make("Inner"), 1.0f, 1.0f));
         },
         0.0f},
        {"adding a sequence to itself",
         [] {
             Sequence sequence = tween::NewSequence();
             return sequence.Append(sequence);
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World caseWorld;
        LogCapture log;
        const Sequence sequence = c.act();
        EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("Sequence.Append")));
        EXPECT_EQ(sequence.duration(), c.durationAfter);
    }
}

}  // namespace
}  // namespace engine::sequence_test
