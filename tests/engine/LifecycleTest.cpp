/*
 * Checks the order in which a World runs the hooks of its behaviours, and how creation,
 * activation, enabling and destruction change it. A recording component appends each hook call to
 * one shared journal; a test builds objects, steps the world frame by frame, then drains the
 * journal and compares it with a list. Objects are created without naming a world: they belong to
 * the world built last. Entries left undrained would turn up in the next comparison.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> journal;

// Writes "<object>.<hook>" to the journal for every hook the world calls.
class Recorder : public Behaviour {
public:
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the callback runs, so the entry is there even if the callback throws, and
        // entries the callback causes come after it.
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDebugGui() override { Note("DebugGui"); }

private:
    // Two recorders on one object write identical entries, so tests with such a pair tell them
    // apart by count alone.
    void Note(const char* hook) { journal.push_back(name() + "." + hook); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The previous test's world is torn down after that test's body and leaves OnDisable and
    // OnDestroy entries behind; without this they would open the next test's journal.
    LifecycleTest() { journal.clear(); }

    // The journal since the last call.
    static std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // The caller gets a plain pointer that it does not own. Under an active parent, or none, Awake
    // and OnEnable have already run when this returns; Start waits for the next step.
    static Recorder* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>();
    }

    World world;
};

TEST_F(LifecycleTest, NewBehaviourWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Make("A");
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ActivationAndDeactivation) {
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& child)> act;
        std::vector<std::string> expected;
        bool childActiveInHierarchy;
    };
    const std::vector<Case> cases = {
        {"deactivate the object",
         [](GameObject&, GameObject& child) { child.SetActive(false); },
         {"Child.OnDisable"},
         false},
        {"deactivate the parent",
         [](GameObject& parent, GameObject&) { parent.SetActive(false); },
         {"Parent.OnDisable", "Child.OnDisable"},
         false},
        {"deactivate and reactivate: no second Awake",
         [](GameObject&, GameObject& child) {
             child.SetActive(false);
             child.SetActive(true);
         },
         {"Child.OnDisable", "Child.OnEnable"},
         true},
        {"deactivated parent, child switched off and on: nothing runs",
         [](GameObject& parent, GameObject& child) {
             parent.SetActive(false);
             // Drops the two OnDisable entries from switching the parent off, so the empty list
             // below speaks for the child's own switches alone.
             Take();
             child.SetActive(false);
             child.SetActive(true);
         },
         {},
         false},
        {"disable the behaviour only",
         [](GameObject&, GameObject& child) { child.GetComponent<Recorder>()->SetEnabled(false); },
         {"Child.OnDisable"},
         true},
        {"move under an inactive parent",
         [](GameObject& parent, GameObject& child) {
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             child.transform()->SetParent(off->transform());
             static_cast<void>(parent);
         },
         {"Child.OnDisable"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world. Its teardown at the end of the loop body writes to the
        // journal after the comparison, and the Take() ahead of the next act throws those entries
        // away together with the creation and first-frame ones.
        World local;
        Recorder* parent = Make("Parent");
        Recorder* child = Make("Child", parent->transform());
        local.Step();
        Take();
        c.act(*parent->gameObject(), *child->gameObject());
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(child->gameObject()->activeInHierarchy(), c.childActiveInHierarchy);
        // In the case that disables just the behaviour the object stays active, so the right side
        // is true && false; elsewhere the two flags agree.
        EXPECT_EQ(child->isActiveAndEnabled(), c.childActiveInHierarchy && child->enabled());
    }
}

TEST_F(LifecycleTest, InactiveObjectSleepsUntilActivated) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());
    object->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    EXPECT_TRUE(recorder->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    // Set while the object is still inactive, so activation finds the behaviour disabled. Awake
    // needs an active object; OnEnable and Start need an enabled behaviour as well.
    recorder->SetEnabled(false);
    object->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A.Awake"));
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());
    recorder->SetEnabled(true);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBeforeItsStartStartsWhenEnabledAgain) {
    Recorder* recorder = Make("A");
    // Disabled before any step, so the first frame passes the pending Start over; it runs in the
    // second, after another OnEnable.
    recorder->SetEnabled(false);
    world.Step();
    recorder->SetEnabled(true);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start",
                                    "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    Recorder* parent = Make("Parent");
    Make("Child", parent->transform());
    world.Step();
    Take();
    const Ref<GameObject> handle(parent->gameObject());
    // Asked for in the first Update of the frame, yet the child's Update and both LateUpdate calls
    // still run. Teardown then goes parent first, and one object gets both OnDisable and OnDestroy
    // before the next object's turn.
    parent->onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("Parent.Update", "Child.Update", "Parent.LateUpdate",
                                    "Child.LateUpdate", "Parent.OnDisable", "Parent.OnDestroy",
                                    "Child.OnDisable", "Child.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.activeScene().rootCount(), 0u);
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Recorder* first = Make("A");
    first->gameObject()->AddComponent<Recorder>();
    world.Step();
    Take();
    // Destroyed between frames, the component still takes part in one whole frame: two of each
    // update, then one OnDisable and one OnDestroy.
    Destroy(first);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate",
                                    "A.OnDisable", "A.OnDestroy"));
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    Recorder* adder = Make("A");
    adder->onUpdate = [](Recorder& self) {
        self.onUpdate = nullptr;
        // B wakes inside A's Update, so its entries fall between A.Update and A.LateUpdate. Its
        // Start opens the next frame, ahead of A.Update, because pending starts run before the
        // updates.
        GameObject::Create("B")->AddComponent<Recorder>();
    };
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "B.Awake",
                                    "B.OnEnable", "A.LateUpdate"));
    world.Step();
    EXPECT_THAT(Take(),
                ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, OrderIsSceneThenDepthFirstThenComponent) {
    Recorder* first = Make("First");
    Recorder* inner = Make("Inner", first->transform());
    Make("Leaf", inner->transform());
    Make("Second", first->transform());
    Make("Root2");
    // Added last of all, yet it runs right beside the other recorder on Inner: place in the
    // hierarchy decides, not time of creation.
    inner->gameObject()->AddComponent<Recorder>();
    world.Step();
    Take();
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("First.Update", "Inner.Update", "Inner.Update", "Leaf.Update",
                                    "Second.Update", "Root2.Update", "First.LateUpdate",
                                    "Inner.LateUpdate", "Inner.LateUpdate", "Leaf.LateUpdate",
                                    "Second.LateUpdate", "Root2.LateUpdate"));
    // Sibling order decides too.
    inner->transform()->SetAsLastSibling();
    world.Step();
    EXPECT_EQ(Take().at(1), "Second.Update");
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Recorder* failing = Make("Broken");
    Make("Healthy");
    failing->onUpdate = [](Recorder&) { throw std::runtime_error("out of babies"); };
    world.Step();
    EXPECT_THAT(Take(), ::testing::Contains("Healthy.Update"));
    // Exactly one warning is expected, and the .* leaves open how the type name is qualified.
    EXPECT_THAT(log.Warnings(), ElementsAre(::testing::ContainsRegex(
                                    "^Update of .*Recorder on 'Broken' failed: out of babies$")));
}

TEST_F(LifecycleTest, ApplicationNotifications) {
    Make("On");
    Recorder* off = Make("Off");
    off->SetEnabled(false);
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>();
    Take();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.DrawDebugGui();
    world.Quit();
    world.Quit();
    // Pause and Quit reach the disabled Off too, while the debug GUI call goes to On alone. Asleep
    // never woke and hears nothing, and the second Quit() is not announced again.
    EXPECT_THAT(Take(), ElementsAre("On.Pause", "Off.Pause", "On.Resume", "Off.Resume",
                                    "On.DebugGui", "On.Quit", "Off.Quit"));
    EXPECT_TRUE(world.isQuitting());
}

TEST_F(LifecycleTest, StoppedHandlersHearOfEveryEndOfLife) {
    std::vector<std::string> stopped;
    const int handler = world.AddBehaviourStoppedHandler(
        [&](Behaviour& behaviour) { stopped.push_back(behaviour.name()); });
    Recorder* disabled = Make("Disabled");
    Recorder* deactivated = Make("Deactivated");
    Recorder* destroyed = Make("Destroyed");
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    deactivated->gameObject()->SetActive(false);
    Destroy(destroyed->gameObject());
    Destroy(asleep);
    world.Step();
    EXPECT_THAT(stopped, ElementsAre("Disabled", "Deactivated", "Destroyed", "Asleep"));
    // The handler writes to a local vector that dies before the fixture's world does; left
    // registered, it could be called during teardown with that vector gone.
    world.RemoveBehaviourStoppedHandler(handler);
}

TEST_F(LifecycleTest, FrameHooksChangedWhileTheyRunTakeEffectNextFrame) {
    std::vector<std::string> ran;
    int second = 0;
    world.AddFrameHook(FramePhase::Tweens, [&] {
        ran.push_back("first");
        world.RemoveFrameHook(second);
        world.AddFrameHook(FramePhase::Tweens, [&] { ran.push_back("added"); });
    });
    second = world.AddFrameHook(FramePhase::Tweens, [&] { ran.push_back("second"); });
    world.AddFrameHook(FramePhase::Input, [&] { ran.push_back("input"); });
    world.Step();
    // Input runs ahead of Tweens although it was registered last. The removed hook is skipped at
    // once, in the same frame, while the added one waits for the next.
    EXPECT_THAT(ran, ElementsAre("input", "first"));
    ran.clear();
    world.Step();
    // The first hook has run again and added another copy, which also waits a frame, so "added"
    // appears once.
    EXPECT_THAT(ran, ElementsAre("input", "first", "added"));
}

TEST_F(LifecycleTest, WorldTearsEverythingDownWhenItEnds) {
    {
        World local;
        Make("A");
        // DontDestroyOnLoad does not let Kept outlive the world; it is torn down as well, after A.
        DontDestroyOnLoad(Make("Kept")->gameObject());
        Take();
    }
    EXPECT_THAT(Take(),
                ElementsAre("A.OnDisable", "A.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"));
}

}  // namespace
}  // namespace engine
