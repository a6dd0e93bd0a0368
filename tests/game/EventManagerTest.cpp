/*
 * Checks how the event bus orders, matches, skips and cleans up its listeners. Named listeners
 * append to one shared log, so the outcome of a post can be compared as a list of names. A
 * listener can also run an action from inside its call, which is how the tests change the lists,
 * post again or throw halfway through a post. The clean-up tests read the stored lists through
 * GetListeners, where null means the event has no entry and an empty list still counts as one.
 * Each test needs a live world before it asks for the bus.
 */
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/core/SceneID.h"

namespace event_manager_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A listener that writes its name into a shared log and may then act on the bus.
class Recorder {
public:
    // Keeps a reference to the log, so the log must outlive the recorder.
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // Since the name goes in first, it stays in the log even if the action throws, and it comes
    // before the names from a post nested inside the action.
    void Handle(GameEvent, engine::Component*, const std::any&) {
        log_.push_back(name_);
        if (during) {
            during();
        }
    }
    // Builds a new value at each call, yet two of them compare equal because target and method are
    // the same. That lets a test remove a listener without having kept the one it added. The bus
    // then points at this recorder, so the recorder must be alive at each post that reaches it.
    OnEvent Listener() { return OnEvent(this, &Recorder::Handle); }

    // Runs inside every call, after the name is logged.
    std::function<void()> during;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A listener that is a component, so its target can be destroyed.
class Screen : public engine::Behaviour {
public:
    int calls = 0;
    void Refresh(GameEvent, engine::Component*, const std::any&) { ++calls; }
};

// A plain function has no target to hold a log, so its calls are collected here. The list outlives
// a single test, which is why the fixture empties it.
std::vector<std::string> plainCalls;
void PlainListener(GameEvent, engine::Component*, const std::any&) {
    plainCalls.push_back("plain");
}

// Public, so the cases of a table can reach the bus and the listeners.
class EventManagerTest : public ::testing::Test {
public:
    EventManagerTest() { plainCalls.clear(); }

    // Returns a copy, so a result survives the clearing done by the next call. Posts made from
    // inside a listener go straight to the bus; going through here would wipe the names logged so
    // far.
    std::vector<std::string> Post(GameEvent event = GameEvent::OnCoinChange) {
        log.clear();
        bus->PostNotification(event, nullptr);
        return log;
    }

    // Members are built in the order they are declared: the world before the bus is requested, and
    // the log before the recorders that refer to it.
    engine::World world;
    EventManager* bus = EventManager::Instance();
    std::vector<std::string> log;
    Recorder a{"A", log};
    Recorder b{"B", log};
    Recorder c{"C", log};
};

TEST_F(EventManagerTest, PostCallsTheEventsListenersInOrderWithItsArguments) {
    Screen* sender = engine::GameObject::Create("Profile")->AddComponent<Screen>();
    std::vector<std::string> seen;
    // Turns each call into text holding the event's number, whether the sender matched, and the
    // parameter. Event 0 with a 7 from the right sender reads "0 from sender 7"; an empty
    // parameter gives "-". A parameter that is not an int would make any_cast throw.
    struct Probe {
        std::vector<std::string>* seen;
        engine::Component* expectedSender;
        void Check(GameEvent event, engine::Component* from, const std::any& param) {
            seen->push_back(std::to_string(static_cast<int>(event)) +
                            (from == expectedSender ? " from sender " : " from elsewhere ") +
                            (param.has_value() ? std::to_string(std::any_cast<int>(param)) : "-"));
        }
    } probe{&seen, sender};
    // A also writes to the probe's list, so that one list shows the order between the two
    // listeners.
    a.during = [&] { seen.push_back("A"); };
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->AddListener(GameEvent::OnCoinChange, OnEvent(&probe, &Probe::Check));
    bus->AddListener(GameEvent::OnLevelChange, b.Listener());

    bus->PostNotification(GameEvent::OnCoinChange, sender, 7);
    bus->PostNotification(GameEvent::OnCoinChange, sender);
    EXPECT_THAT(seen, ElementsAre("A", "0 from sender 7", "A", "0 from sender -"));
    EXPECT_THAT(log, ElementsAre("A", "A")) << "only the posted event's listeners run";
}

TEST_F(EventManagerTest, ListenerAddedTwiceIsCalledTwiceAndNeedsTwoRemovals) {
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->AddListener(GameEvent::OnCoinChange, b.Listener());
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->AddListener(GameEvent::OnCoinChange, OnEvent(&PlainListener));
    // The plain listener has no place in this log; its single call shows up in plainCalls.
    EXPECT_THAT(Post(), ElementsAre("A", "B", "A"));
    EXPECT_THAT(plainCalls, ElementsAre("plain"));

    // Equal means the same method on the same target: C's listener and another function
    // match nothing.
    bus->RemoveEvent(GameEvent::OnCoinChange, c.Listener());
    bus->RemoveEvent(GameEvent::OnCoinChange,
                     OnEvent([](GameEvent, engine::Component*, const std::any&) {}));
    // The right listener under the wrong event: removal looks only in the list of the event it is
    // given.
    bus->RemoveEvent(GameEvent::OnLevelChange, a.Listener());
    EXPECT_THAT(Post(), ElementsAre("A", "B", "A"));

    // The list goes from A, B, A, plain to B, A, plain. Taking the last match instead would leave
    // A in front of B.
    bus->RemoveEvent(GameEvent::OnCoinChange, a.Listener());
    EXPECT_THAT(Post(), ElementsAre("B", "A")) << "the first equal one goes";
    bus->RemoveEvent(GameEvent::OnCoinChange, a.Listener());
    bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(&PlainListener));
    plainCalls.clear();
    EXPECT_THAT(Post(), ElementsAre("B"));
    EXPECT_THAT(plainCalls, IsEmpty());
}

TEST_F(EventManagerTest, ChangesDuringAPostFollowTheCountReadEachStep) {
    struct Case {
        const char* what;
        // What A does from inside its own call, in the first post only.
        std::function<void(EventManagerTest&)> duringA;
        std::vector<std::string> thisPost;
        std::vector<std::string> nextPost;
    };
    // The walk keeps an index and compares it with the current count after each call. In the first
    // case index 0 calls A, the list becomes B, C, and index 1 is now C, so B misses this one
    // post. An entry added at the end is reached because the count has grown by the time the walk
    // gets there.
    const std::vector<Case> cases = {
        {"A removes itself: B moves into its place and is skipped",
         [](EventManagerTest& t) { t.bus->RemoveEvent(GameEvent::OnCoinChange, t.a.Listener()); },
         {"A", "C"},
         {"B", "C"}},
        {"A removes C, which is never reached",
         [](EventManagerTest& t) { t.bus->RemoveEvent(GameEvent::OnCoinChange, t.c.Listener()); },
         {"A", "B"},
         {"A", "B"}},
        {"A adds C again: the new entry is called in this post",
         [](EventManagerTest& t) { t.bus->AddListener(GameEvent::OnCoinChange, t.c.Listener()); },
         {"A", "B", "C", "C"},
         {"A", "B", "C", "C"}},
        {"A drops the whole event: this post walks on, the next finds nobody",
         [](EventManagerTest& t) { t.bus->RemoveEvent(GameEvent::OnCoinChange); },
         {"A", "B", "C"},
         {}},
        {"A posts another event: its listeners run inside A's call",
         [](EventManagerTest& t) { t.bus->PostNotification(GameEvent::OnLevelChange, nullptr); },
         {"A", "level", "B", "C"},
         {"A", "B", "C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The cases share one bus, so both lists are dropped to start each case from A, B, C. This
        // also removes the entry for the previous pass's level recorder, which no longer exists,
        // before anything can post to it.
        bus->RemoveEvent(GameEvent::OnCoinChange);
        bus->RemoveEvent(GameEvent::OnLevelChange);
        Recorder level{"level", log};
        bus->AddListener(GameEvent::OnLevelChange, level.Listener());
        bus->AddListener(GameEvent::OnCoinChange, a.Listener());
        bus->AddListener(GameEvent::OnCoinChange, b.Listener());
        bus->AddListener(GameEvent::OnCoinChange, c.Listener());
        a.during = [this, &test] { test.duringA(*this); };

        EXPECT_EQ(Post(), test.thisPost);
        // Without this the second post would repeat the change: in the adding case it would call C
        // three times instead of twice.
        a.during = nullptr;
        EXPECT_EQ(Post(), test.nextPost);
    }
}

TEST_F(EventManagerTest, RemovingAnEventDropsAllItsListenersAndALaterAddStartsAfresh) {
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->AddListener(GameEvent::OnCoinChange, b.Listener());
    bus->AddListener(GameEvent::OnLevelChange, c.Listener());

    bus->RemoveEvent(GameEvent::OnCoinChange);
    EXPECT_THAT(Post(), IsEmpty());
    // Removing the event takes out the entry itself, whereas removing its last listener one by one
    // leaves an empty list behind.
    EXPECT_EQ(bus->GetListeners(GameEvent::OnCoinChange), nullptr);
    EXPECT_THAT(Post(GameEvent::OnLevelChange), ElementsAre("C")) << "other events keep theirs";

    bus->AddListener(GameEvent::OnCoinChange, b.Listener());
    EXPECT_THAT(Post(), ElementsAre("B"));
}

TEST_F(EventManagerTest, AnExceptionFromAListenerEndsThePostAndReachesThePoster) {
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->AddListener(GameEvent::OnCoinChange, b.Listener());
    bus->AddListener(GameEvent::OnCoinChange, c.Listener());
    b.during = [] { throw std::runtime_error("refresh failed"); };
    log.clear();
    // Posts directly because Post would not get to return the log once the exception passes
    // through. C is missing from the log, as nothing after the throwing listener is called.
    EXPECT_THROW(bus->PostNotification(GameEvent::OnCoinChange, nullptr), std::runtime_error);
    EXPECT_THAT(log, ElementsAre("A", "B"));
}

TEST_F(EventManagerTest, NullListenersAndGoneTargetsAreSkippedThenCleanedUp) {
    Screen* screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
    bus->AddListener(GameEvent::OnCoinChange, OnEvent());
    bus->AddListener(GameEvent::OnCoinChange, OnEvent(screen, &Screen::Refresh));
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->AddListener(GameEvent::OnLevelChange, nullptr);
    bus->AddListener(GameEvent::OnLevelChange, b.Listener());
    // Leaves only the null listener under this event, the case where clean-up has to drop the
    // whole entry.
    bus->RemoveEvent(GameEvent::OnLevelChange, b.Listener());

    engine::Destroy(screen->gameObject());
    // The step lets the destruction take effect before the post, so the listener's target is gone
    // by then.
    world.Step();
    EXPECT_THAT(Post(), ElementsAre("A")) << "the null entry and the destroyed screen are skipped";
    // Skipping does not remove: the null entry, the dead one and A are all still stored until
    // RemoveRedundancies runs, which leaves A alone.
    EXPECT_EQ(bus->GetListeners(GameEvent::OnCoinChange)->size(), 3u);

    bus->RemoveRedundancies();
    ASSERT_NE(bus->GetListeners(GameEvent::OnCoinChange), nullptr);
    EXPECT_EQ(bus->GetListeners(GameEvent::OnCoinChange)->size(), 1u);
    EXPECT_EQ(bus->GetListeners(GameEvent::OnLevelChange), nullptr)
        << "an event left with only null entries has no entry";
    EXPECT_THAT(Post(), ElementsAre("A"));
}

TEST_F(EventManagerTest, CleanUpRunsWhenASceneHasLoaded) {
    bus->AddListener(GameEvent::OnCoinChange, a.Listener());
    bus->RemoveEvent(GameEvent::OnCoinChange, a.Listener());
    // An emptied entry is harmless to posts but is something clean-up will remove, so its
    // disappearance shows that clean-up ran.
    ASSERT_NE(bus->GetListeners(GameEvent::OnCoinChange), nullptr) << "emptied, still entered";

    world.SetBuildList(BuildList());
    world.LoadScene("Gameplay");
    // The test never calls RemoveRedundancies itself; the load carried out by this step has to
    // trigger it.
    world.Step();
    EXPECT_EQ(bus->GetListeners(GameEvent::OnCoinChange), nullptr);
    EXPECT_EQ(EventManager::Instance(), bus) << "the bus survives the load";
}

}  // namespace event_manager_test
