/*
 * Checks when tweens advance, how they end and what they write to their targets. A test makes a
 * target, starts tweens on it and steps a World by fixed deltas, mostly 0.25 s, so that expected
 * values can be worked out by hand. Within a step, tweens run after Update and before LateUpdate,
 * which Probe makes visible by running test code in both. Tweens join the world that is current
 * when they are made, so tests that loop over cases build a new World before their targets.
 */
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "VectorExpect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::tween_test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr float kTolerance = 1e-5f;

// Yaw(90) turns forward from +z to +x.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Runs the given functions in its Update and LateUpdate.
class Probe : public Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override {
        // Calling an empty std::function throws, and tests set only the hook they need.
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Static because it does not touch the fixture's world: the object goes to the current one,
    // which is the caseWorld in tests that declare their own. The reference is good only until the
    // object is destroyed.
    static Transform& Make(const std::string& name, const glm::vec3& position = glm::vec3(0),
                           Transform* parent = nullptr) {
        Transform& transform = *GameObject::Create(name, parent)->transform();
        transform.SetLocalPosition(position);
        return transform;
    }

    // Steps the fixture's world only; tests with a caseWorld must step that themselves.
    void Run(int frames, float delta) {
        for (int i = 0; i < frames; ++i) {
            world.Step(delta);
        }
    }

    World world;
};

// --- When tweens move ---------------------------------------------------------------------

TEST_F(TweenTest, TweenMadeInUpdateMovesByThatFramesDelta) {
    Transform& target = Make("Target");
    auto* probe = target.gameObject()->AddComponent<Probe>();
    std::vector<float> seenInLateUpdate;
    probe->onUpdate = [&] {
        // The first step is frame 1. Without this check every Update would start another tween.
        if (Time::frameCount() == 1) {
            tween::LocalMoveX(target, 1.0f, 1.0f).SetEase(Ease::Linear);
        }
    };
    probe->onLateUpdate = [&] { seenInLateUpdate.push_back(target.localPosition().x); };

    Run(2, 0.25f);

    // The first LateUpdate already sees 0.25, so the tween got the whole delta of the frame that
    // made it.
    EXPECT_THAT(seenInLateUpdate,
                ElementsAre(FloatNear(0.25f, kTolerance), FloatNear(0.5f, kTolerance)));
}

TEST_F(TweenTest, TweenMadeByACallbackStartsWithTheNextFrame) {
    Transform& target = Make("Target");
    // Shorter than one frame, so it completes in the first step with 0.15 s to spare. That
    // remainder is not handed to the tween made in the callback.
    tween::LocalMoveX(target, 1.0f, 0.1f).OnComplete([&] {
        tween::LocalMoveX(target, 2.0f, 1.0f).SetEase(Ease::Linear);
    });

    world.Step(0.25f);
    // The first tween is done and the second has not moved yet.
    EXPECT_EQ(target.localPosition().x, 1.0f);
    world.Step(0.25f);
    // The second tween starts from where the first one ended: 1 + 0.25 * (2 - 1).
    EXPECT_NEAR(target.localPosition().x, 1.25f, kTolerance);
}

TEST_F(TweenTest, TimeAtBoundaries) {
    struct Case {
        const char* what;
        float duration;
        float delay;
        int loops;
        int frames;
        float expectedX;
        bool active;
    };
    // Every frame is 0.25 s; the tween moves x from 0 to 1, linearly.
    const std::vector<Case> cases = {
        {"partway", 0.3f, 0.0f, 1, 1, 0.25f / 0.3f, true},
        {"the frame that passes the end lands on it", 0.3f, 0.0f, 1, 2, 1.0f, false},
        {"the delay holds the start", 1.0f, 0.5f, 1, 2, 0.0f, true},
        {"the frame that ends the delay plays the rest", 1.0f, 0.3f, 1, 2, 0.2f, true},
        {"a restart goes back to the start", 1.0f, 0.0f, 2, 5, 0.25f, true},
        {"the last loop ends on the end value", 1.0f, 0.0f, 2, 8, 1.0f, false},
        {"infinite loops keep going", 1.0f, 0.0f, -1, 41, 0.25f, true},
        {"length 0 ends on its first step", 0.0f, 0.0f, 1, 1, 1.0f, false},
        {"length 0 still waits for its delay", 0.0f, 0.5f, 1, 1, 0.0f, true},
    };
    // Worked examples: with a delay of 0.3, two frames make 0.5 s and leave 0.2 s of play. Five
    // frames are 1.25 s, which is 0.25 into the second loop. 41 frames are 10.25 s, so the endless
    // tween is at 0.25 of its eleventh loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that no tween or clock time carries over from the one
        // before.
        World caseWorld;
        Transform& target = Make("Target");
        int completions = 0;
        Tween tween = tween::LocalMoveX(target, 1.0f, c.duration)
                          .SetEase(Ease::Linear)
                          .SetDelay(c.delay)
                          .SetLoops(c.loops)
                          .OnComplete([&] { ++completions; });
        for (int i = 0; i < c.frames; ++i) {
            caseWorld.Step(0.25f);
        }
        if (c.active) {
            EXPECT_NEAR(target.localPosition().x, c.expectedX, kTolerance);
        } else {
            // A finished tween must sit on its end value exactly, with no rounding left from the
            // interpolation.
            EXPECT_EQ(target.localPosition().x, c.expectedX);
        }
        EXPECT_EQ(tween.IsActive(), c.active);
        // OnComplete belongs to the whole tween: two loops still give one call.
        EXPECT_EQ(completions, c.active ? 0 : 1);
    }
}

TEST_F(TweenTest, ReachingTheEndSetsTheEndValueThenCompletesInTheSamePhase) {
    Transform& target = Make("Target");
    std::vector<std::string> journal;
    // Marks the LateUpdate of each frame, which shows on which side of it the tween callbacks
    // fall.
    target.gameObject()->AddComponent<Probe>()->onLateUpdate = [&] { journal.push_back("late"); };
    tween::LocalMove(target, {1.0f, 2.0f, 3.0f}, 0.3f)
        .OnUpdate([&] { journal.push_back("update"); })
        .OnComplete([&] {
            journal.push_back("complete");
            // The end value is written before OnComplete runs, so a callback can rely on it.
            EXPECT_EQ(target.localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
        });

    Run(3, 0.25f);

    // The second frame reaches 0.5 s and passes the end at 0.3, so update and complete both come
    // before its late. The third frame has only late, as the tween is gone.
    EXPECT_THAT(journal, ElementsAre("update", "late", "update", "complete", "late", "late"));
}

// --- Stopping -----------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Transform& killedTarget = Make("Killed");
    Transform& completedTarget = Make("Completed");
    int completions = 0;
    Tween killed =
        tween::LocalMoveX(killedTarget, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    Tween completed =
        tween::LocalMoveX(completedTarget, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
    world.Step(0.25f);

    killed.Kill();
    // Complete acts at once, without waiting for a step: it writes the end value and calls
    // OnComplete. Kill does neither, so only one completion is counted.
    completed.Complete();
    EXPECT_NEAR(killedTarget.localPosition().x, 0.25f, kTolerance);
    EXPECT_EQ(completedTarget.localPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(completed.IsActive());

    // Neither touches its target again, and ending twice does nothing.
    killedTarget.SetLocalPosition(glm::vec3(5.0f));
    completedTarget.SetLocalPosition(glm::vec3(5.0f));
    // One more second, enough for either tween to have reached its end had it still been running.
    Run(4, 0.25f);
    // Handles outlive their tweens, and calls through them then have no effect.
    completed.Complete();
    killed.Complete();
    EXPECT_EQ(killedTarget.localPosition().x, 5.0f);
    EXPECT_EQ(completedTarget.localPosition().x, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompleteWorksDuringTheDelayAndOnEndlessLoops) {
    Transform& waiting = Make("Waiting", {2.0f, 0.0f, 0.0f});
    Transform& endless = Make("Endless");
    Tween delayed = tween::LocalMoveX(waiting, 1.0f, 1.0f).SetDelay(5.0f);
    Tween looping = tween::LocalMoveX(endless, 1.0f, 1.0f).SetLoops(-1);
    // 0.75 s, well inside the delay of 5 s, so the waiting target is still at its own x of 2 when
    // Complete is called.
    Run(3, 0.25f);

    delayed.Complete();
    // Endless loops have no last one to finish, so Complete lands on the end value of a single
    // loop.
    looping.Complete();
    EXPECT_EQ(waiting.localPosition().x, 1.0f);
    EXPECT_EQ(endless.localPosition().x, 1.0f);
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_FALSE(looping.IsActive());
}

TEST_F(TweenTest, PauseHoldsATweenUntilPlay) {
    Transform& target = Make("Target");
    Tween tween = tween::LocalMoveX(target, 1.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(0.25f);
    tween.Pause();
    // These 0.5 s must not count. After Play, one more frame brings x to 0.5; had the pause been
    // counted, it would be at the end.
    Run(2, 0.25f);
    EXPECT_NEAR(target.localPosition().x, 0.25f, kTolerance);
    // Active means not yet ended, so a paused tween is active without playing.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    world.Step(0.25f);
    EXPECT_NEAR(target.localPosition().x, 0.5f, kTolerance);
}

TEST_F(TweenTest, KillTweensOfFindsTweensByTheirTarget) {
    Transform& a = Make("A");
    auto* group = a.gameObject()->AddComponent<CanvasGroup>();
    Transform& b = Make("B");
    auto* probe = b.gameObject()->AddComponent<Probe>();

    Tween moveA = tween::LocalMoveX(a, 1.0f, 1.0f);
    Tween scaleA = tween::Scale(a, 2.0f, 1.0f);
    Tween fadeA = tween::Fade(*group, 0.0f, 1.0f);
    Tween moveB = tween::LocalMoveX(b, 1.0f, 1.0f);
    // A virtual tween only calls a function and has no object of its own, so SetTarget gives it
    // one to be found by.
    Tween tagged = tween::VirtualFloat(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(*probe);
    Tween named = tween::DelayedCall(1.0f, [] {}).SetId("later");
    world.Step(0.25f);

    // A transform's own tweens; then the object's, which take in its components.
    EXPECT_EQ(tween::KillTweensOf(a), 2);
    EXPECT_TRUE(fadeA.IsActive());
    // Only the fade is left to count here, since the transform's two tweens are already dead.
    EXPECT_EQ(tween::KillTweensOf(*a.gameObject()), 1);
    EXPECT_EQ(tween::KillTweensOf(*probe), 1);
    EXPECT_EQ(tween::KillById("later"), 1);
    EXPECT_EQ(tween::KillById("nothing by that name"), 0);
    // Joined with ||, so one tween still active fails the check.
    EXPECT_FALSE(moveA.IsActive() || scaleA.IsActive() || fadeA.IsActive());
    EXPECT_FALSE(tagged.IsActive() || named.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    // Six were started and 2 + 1 + 1 + 1 killed, which leaves moveB.
    EXPECT_EQ(tween::ActiveCount(), 1u);

    bool completed = false;
    // Callbacks can still be attached to a tween that is already under way.
    moveB.OnComplete([&] { completed = true; });
    // With complete set, the tween ends as it does through Complete: on its end value and with its
    // OnComplete called. It still counts towards the result.
    EXPECT_EQ(tween::KillTweensOf(b, /*complete=*/true), 1);
    EXPECT_EQ(b.localPosition().x, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringThePass) {
    Transform& first = Make("First");
    Transform& later = Make("Later");
    Transform& started = Make("Started");
    Transform& selfKilled = Make("SelfKilled");
    // Declared ahead of the tweens because the callbacks capture these handles by reference. They
    // are assigned before the first step, so no callback finds them empty.
    Tween laterTween;
    Tween selfKilling;
    bool selfKilledCompleted = false;
    tween::LocalMoveX(first, 1.0f, 0.1f).OnComplete([&] {
        laterTween.Kill();
        // By the time its OnComplete runs, a tween no longer counts as active and cannot be killed
        // again.
        EXPECT_EQ(tween::KillTweensOf(first), 0);
        tween::LocalMoveX(started, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    laterTween = tween::LocalMoveX(later, 1.0f, 1.0f);
    // This step would also have finished the tween, since 0.1 s is less than the frame. Killing it
    // in OnUpdate must keep the OnComplete that was due next from running.
    selfKilling = tween::LocalMoveX(selfKilled, 1.0f, 0.1f)
                      .OnUpdate([&] { selfKilling.Kill(); })
                      .OnComplete([&] { selfKilledCompleted = true; });

    world.Step(0.25f);
    // Killed before its turn in the pass: it never moved. The new tween waits a frame.
    EXPECT_EQ(later.localPosition().x, 0.0f);
    EXPECT_EQ(started.localPosition().x, 0.0f);
    EXPECT_FALSE(selfKilledCompleted);
    // Of the tweens made so far only the one started by the callback is left.
    EXPECT_EQ(tween::ActiveCount(), 1u);

    world.Step(0.25f);
    EXPECT_NEAR(started.localPosition().x, 0.25f, kTolerance);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    // Made before anything else so that it catches warnings from the whole test.
    LogCapture log;
    Transform& moved = Make("Moved");
    auto* group = Make("Faded").gameObject()->AddComponent<CanvasGroup>();
    auto* owner = Make("Owner").gameObject()->AddComponent<Probe>();
    int updates = 0;
    int completions = 0;
    bool called = false;
    Tween move = tween::LocalMoveX(moved, 1.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Tween fade = tween::Fade(*group, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    // A delayed call has no target unless given one. Tied to the owner, it must not fire after the
    // owner is gone.
    Tween call = tween::DelayedCall(1.0f, [&] { called = true; }).SetTarget(*owner);
    world.Step(0.25f);

    // Three ways to lose a target: its whole object goes, the animated component goes, or the
    // component named by SetTarget goes.
    Destroy(moved.gameObject());
    Destroy(group);
    Destroy(owner);
    // Two seconds, twice the length of the tweens, so each would have ended by itself. OnUpdate
    // runs once in the step above and once more in the first of these, at whose end the target is
    // destroyed.
    Run(8, 0.25f);

    // Destruction happens at the end of the frame, after that frame's tweens ran.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive() || fade.IsActive() || call.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0u);
    // Losing a target is a normal way for a tween to end and is not reported.
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
    LogCapture log;
    Transform& bad = Make("Bad");
    Transform& good = Make("Good");
    // Made before the good tween, so it throws earlier in the same pass. The exception must not
    // stop the pass from reaching the other.
    Tween throwing =
        tween::LocalMoveX(bad, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    tween::LocalMoveX(good, 1.0f, 1.0f).SetEase(Ease::Linear);

    world.Step(0.25f);

    EXPECT_FALSE(throwing.IsActive());
    EXPECT_NEAR(good.localPosition().x, 0.25f, kTolerance);
    // Exactly one warning, carrying the exception's own text.
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("boom")));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    Transform& scaled = Make("Scaled");
    Transform& unscaled = Make("Unscaled");
    bool called = false;
    Time::SetTimeScale(0.0f);
    tween::LocalMoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) moves the tween to unscaled time; the delayed call below asks for the same
    // through its last argument.
    tween::LocalMoveX(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    tween::DelayedCall(
        0.5f, [&] { called = true; }, /*unscaledTime=*/true);

    // 0.5 s of unscaled time, just enough for the delayed call to come due.
    Run(2, 0.25f);
    EXPECT_EQ(scaled.localPosition().x, 0.0f);
    EXPECT_NEAR(unscaled.localPosition().x, 0.5f, kTolerance);
    EXPECT_TRUE(called);

    Time::SetTimeScale(0.5f);
    world.Step(0.25f);
    // The scaled tween takes its first part only now: 0.25 * 0.5 = 0.125. The unscaled one adds
    // the full 0.25.
    EXPECT_NEAR(scaled.localPosition().x, 0.125f, kTolerance);
    EXPECT_NEAR(unscaled.localPosition().x, 0.75f, kTolerance);
}

// --- What tweens change -------------------------------------------------------------------

TEST_F(TweenTest, ValueTweensReadTheStartWhenTheyStartAndWriteEachStep) {
    // Stands for a property outside the engine, which the tween reaches only through the getter
    // and setter.
    float value = 2.0f;
    int reads = 0;
    std::vector<float> written;
    tween::To(
        [&] {
            ++reads;
            return value;
        },
        [&](float v) {
            value = v;
            written.push_back(v);
        },
        4.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.3f);
    // Ends inside the 0.3 s delay, so neither the getter nor the setter has been called yet.
    world.Step(0.25f);
    // Changed while the tween waits: the tween starts from here.
    value = 3.0f;
    std::vector<float> virtualValues;
    tween::VirtualFloat(10.0f, 20.0f, 1.0f, [&](float v) {
        virtualValues.push_back(v);
    }).SetEase(Ease::Linear);
    // The first of these frames reaches 0.5 s, 0.2 s past the delay: 3 + 0.2 * (4 - 3) = 3.2. Each
    // further frame adds 0.25 until the last one is cut off at 4. The virtual tween needs only
    // four of the five frames and writes nothing in the fifth.
    Run(5, 0.25f);

    // The getter is called once, at the start, so the tween's own writes do not feed back into its
    // path.
    EXPECT_EQ(reads, 1);
    EXPECT_THAT(written,
                ElementsAre(FloatNear(3.2f, kTolerance), FloatNear(3.45f, kTolerance),
                            FloatNear(3.7f, kTolerance), FloatNear(3.95f, kTolerance), 4.0f));
    EXPECT_THAT(virtualValues,
                ElementsAre(FloatNear(12.5f, kTolerance), FloatNear(15.0f, kTolerance),
                            FloatNear(17.5f, kTolerance), 20.0f));
}

TEST_F(TweenTest, EachTweenerIsHalfwayAtHalfTimeAndOnItsEndAtTheEnd) {
    // start returns the tween so that the loop can give each one a linear ease. read turns
    // whatever was animated into a vec3, so that positions, directions, scales and alpha go
    // through one comparison.
    struct Case {
        const char* what;
        std::function<Tween(Transform&, CanvasGroup&)> start;
        std::function<glm::vec3(const Transform&, const CanvasGroup&)> read;
        glm::vec3 half;
        glm::vec3 end;
    };
    const auto worldPosition = [](const Transform& t, const CanvasGroup&) { return t.position(); };
    const auto localPosition = [](const Transform& t, const CanvasGroup&) {
        return t.localPosition();
    };
    const auto worldForward = [](const Transform& t, const CanvasGroup&) { return t.forward(); };
    // Turns +z by the local rotation alone; forward() would include the parent's 90 degrees.
    const auto localForward = [](const Transform& t, const CanvasGroup&) {
        return t.localRotation() * glm::vec3(0, 0, 1);
    };
    const auto scale = [](const Transform& t, const CanvasGroup&) { return t.localScale(); };
    // Each component of a unit vector at 45 degrees between two axes. The target starts at a world
    // yaw of 90: halfway to 180 is 135, with forward (d, 0, -d), and halfway to 0 is 45, with
    // forward (d, 0, d).
    const float diagonal = std::sqrt(0.5f);
    // The target sits at the origin of a parent at (10, 0, 0) turned 90 degrees about y, so
    // world and local values differ.
    const std::vector<Case> cases = {
        {"world move",
         [](Transform& t, CanvasGroup&) {
             // The target starts at its parent's origin, world (10, 0, 0), so only z changes and
             // half the way is 2.
             return tween::Move(t, {10, 0, 4}, 1);
         },
         worldPosition,
         {10, 0, 2},
         {10, 0, 4}},
        {"local move",
         [](Transform& t, CanvasGroup&) {
             return tween::LocalMove(t, {0, 4, 0}, 1);
         },
         localPosition,
         {0, 2, 0},
         {0, 4, 0}},
        {"world rotation to a quaternion",
         [](Transform& t, CanvasGroup&) { return tween::Rotate(t, Yaw(180), 1); },
         worldForward,
         {diagonal, 0, -diagonal},
         {0, 0, -1}},
        {"world rotation to angles",
         [](Transform& t, CanvasGroup&) { return tween::Rotate(t, glm::vec3(0, 0, 0), 1); },
         worldForward,
         {diagonal, 0, diagonal},
         {0, 0, 1}},
        {"local rotation to angles",
         [](Transform& t, CanvasGroup&) { return tween::LocalRotate(t, glm::vec3(0, 90, 0), 1); },
         localForward,
         {diagonal, 0, diagonal},
         {1, 0, 0}},
        {"scale per axis",
         [](Transform& t, CanvasGroup&) { return tween::Scale(t, glm::vec3(2, 4, 6), 1); },
         scale,
         {1.5f, 2.5f, 3.5f},
         {2, 4, 6}},
        {"uniform scale",
         [](Transform& t, CanvasGroup&) { return tween::Scale(t, 3.0f, 1); },
         scale,
         {2, 2, 2},
         {3, 3, 3}},
        {"fade", [](Transform&, CanvasGroup& g) { return tween::Fade(g, 0.0f, 1); },
         [](const Transform&, const CanvasGroup& g) { return glm::vec3(g.alpha); }, glm::vec3(0.5f),
         glm::vec3(0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World caseWorld;
        Transform& parent = Make("Parent", {10, 0, 0});
        parent.SetLocalRotation(Yaw(90));
        Transform& target = Make("Target", glm::vec3(0), &parent);
        auto& group = *target.gameObject()->AddComponent<CanvasGroup>();
        c.start(target, group).SetEase(Ease::Linear);

        // Every case lasts 1 s and is linear, so this step reaches the middle and the next one the
        // end.
        caseWorld.Step(0.5f);
        ExpectNear(c.read(target, group), c.half, 1e-4f);
        caseWorld.Step(0.5f);
        ExpectNear(c.read(target, group), c.end, 1e-4f);
    }
}

TEST_F(TweenTest, AxisTweensOfOneTransformRunSideBySide) {
    Transform& parent = Make("Parent", {10, 0, 0});
    Transform& target = Make("Target", {1, 2, 3}, &parent);
    // Three tweens write to one position in the same frame. Each may change only its own axis, or
    // it would undo what the others wrote.
    tween::LocalMoveY(target, 0.0f, 0.5f);
    tween::LocalMoveX(target, 0.0f, 0.5f);
    // Moves in world space, but the parent is shifted along x only, so world z and local z are the
    // same here.
    tween::MoveZ(target, -5.0f, 0.5f);

    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75. So x goes from 1 to 0.25, y from 2 to 0.5, and z from
    // 3 to 3 - 0.75 * 8 = -3.
    world.Step(0.25f);
    // Default ease OutQuad: three quarters of the way at half time.
    ExpectNear(target.localPosition(), {0.25f, 0.5f, -3.0f});
    world.Step(0.25f);
    EXPECT_EQ(target.localPosition(), glm::vec3(0, 0, -5));
    ExpectNear(target.position(), {10, 0, -5});
}

TEST_F(TweenTest, JumpsRiseByTheirPowerAndLandExactlyOnTheEnd) {
    struct Case {
        int jumps;
        // Height above the line at 0.25, 0.5 and 0.75 of the time.
        std::vector<float> heights;
    };
    // Each hop is a parabola that peaks at the power of 2: a quarter of the way through it stands
    // at 4 * 2 * 0.25 * 0.75 = 1.5. With two hops, a quarter of the time is the top of the first,
    // and half the time is the landing between them.
    for (const Case& c : std::vector<Case>{{1, {1.5f, 2.0f, 1.5f}}, {2, {2.0f, 0.0f, 2.0f}}}) {
        SCOPED_TRACE(c.jumps);
        World caseWorld;
        Transform& target = Make("Target", {0, 1, 0});
        // Default ease: the line follows OutQuad, the hops follow the plain time.
        tween::Jump(target, {4, 1, 0}, 2.0f, c.jumps, 1.0f);
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            caseWorld.Step(0.25f);
            // i + 1 because the check comes after the step: the first one is at 0.25.
            const float t = 0.25f * static_cast<float>(i + 1);
            EXPECT_NEAR(target.position().x, 4.0f * (1.0f - (1.0f - t) * (1.0f - t)), 1e-4f);
            // Start and end are both at y = 1, so the line is flat and the height above it is the
            // hop alone.
            EXPECT_NEAR(target.position().y, 1.0f + c.heights[i], 1e-4f);
        }
        caseWorld.Step(0.25f);
        EXPECT_EQ(target.localPosition(), glm::vec3(4, 1, 0));
    }
}

TEST_F(TweenTest, BeyondThreeSixtyTurnsThroughEveryDegreeOfTheAngles) {
    // Yaw turned in total, summed over small steps.
    const auto turned = [&](float startYaw, tween::RotateMode mode) {
        // Each call needs its own world, so that the previous call's target and tween play no
        // part.
        World caseWorld;
        Transform& target = Make("Target");
        target.SetLocalRotation(Yaw(startYaw));
        tween::LocalRotate(target, glm::vec3(0, 720, 0), 1.0f, mode).SetEase(Ease::Linear);
        float total = 0.0f;
        glm::vec3 previous = target.forward();
        // 1/32 is exact in binary, so the steps add up to exactly 1 s. Each turns at most 720 / 32
        // = 22.5 degrees, far below the 180 at which the direction of a turn could no longer be
        // told.
        for (int i = 0; i < 32; ++i) {
            caseWorld.Step(1.0f / 32.0f);
            const glm::vec3 now = target.forward();
            // Signed angle between the two directions about y, from the y part of their cross
            // product and their dot product. Growing yaw counts as positive: from (0, 0, 1) to
            // (sin a, 0, cos a) gives a.
            total += glm::degrees(
                std::atan2(previous.z * now.x - previous.x * now.z, glm::dot(previous, now)));
            previous = now;
        }
        // Two full turns and no turn at all both end facing +z, so the end direction cannot tell
        // the modes apart; the summed total can.
        ExpectNear(target.forward(), {0, 0, 1}, 1e-4f);
        return total;
    };
    EXPECT_NEAR(turned(0.0f, tween::RotateMode::Literal), 720.0f, 0.01f);
    // Literal goes from the start angle to the given one, 720 - 90, and not by 720 degrees from
    // wherever the target stands.
    EXPECT_NEAR(turned(90.0f, tween::RotateMode::Literal), 630.0f, 0.01f);
    // The shortest way to 720 degrees is not to turn at all.
    EXPECT_NEAR(turned(0.0f, tween::RotateMode::Shortest), 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine::tween_test
