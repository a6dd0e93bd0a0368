/*
 * Covers the state machine that runs a level, first alone with states that keep a journal, then
 * with the game's own states driving a fake level controller. A change of state leaves the old
 * state, switches the key and enters the new state with the configured owner, and each update
 * executes the current state. The game's states take the controller from that owner, except that
 * losing looks up the live controller instead. Recorders for analytics, haptics and sound,
 * together with folders held in memory, make the side effects of winning and losing visible
 * without touching the device.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameConstanst.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/loop/GameState.h"
#include "game/loop/GameStateBase.h"
#include "game/loop/GameplayControl.h"
#include "game/loop/InitState.h"
#include "game/loop/IntroState.h"
#include "game/loop/LoseState.h"
#include "game/loop/PauseState.h"
#include "game/loop/PlayState.h"
#include "game/loop/ResumeState.h"
#include "game/loop/RetryState.h"
#include "game/loop/StateManager.h"
#include "game/loop/WinState.h"

namespace state_machine_test {

using engine::HapticPulse;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A second kind of key whose values coincide with GameState's.
enum class MenuKey { Init = 0, Play = 1 };

// Supplies the text a key of this enumeration shows in journals and exception messages. It has to
// stay in the namespace of the enumeration, where lookup by argument type finds it.
std::string StateKeyName(MenuKey key) {
    return key == MenuKey::Init ? "MenuInit" : "MenuPlay";
}

// Writes each call, with the key the machine reports at that moment, into a shared journal.
class RecordingState : public State {
public:
    // The machine and the journal are held by reference, so both must outlive any call made on the
    // state.
    RecordingState(std::string label, const StateManager& machine, std::vector<std::string>& log)
        : label_(std::move(label)), machine_(machine), log_(log) {}

    // The data passed to the latest Enter, kept so a test can check which owner was handed over.
    engine::Object* entered = nullptr;

    void Enter(engine::Object* data) override {
        entered = data;
        // The key is read during the call, which reveals whether the machine switched before or
        // after it. Entering the state labelled "init" under GameState::Init writes
        // "init.Enter@Init".
        log_.push_back(label_ + ".Enter@" + Key());
    }
    void Exit() override { log_.push_back(label_ + ".Exit@" + Key()); }
    void Execute() override { log_.push_back(label_ + ".Execute"); }

private:
    [[nodiscard]] std::string Key() const {
        const auto& key = machine_.CurrentStateKey();
        // The key is optional, and before the first successful change there is none to name.
        return key ? key->name() : "none";
    }

    std::string label_;
    const StateManager& machine_;
    std::vector<std::string>& log_;
};

// Stands in for the level controller: records what the states ask of it.
class FakeGameplay : public engine::Behaviour, public GameplayControl {
public:
    std::vector<std::string> calls;
    // Once set it stays set, since DoFrame only ever adds to it.
    bool finished = false;
    // Set by DoFrame, as the landing would be.
    bool finishOnFrame = false;

    void Init() override { calls.emplace_back("Init"); }
    void DoFrame() override {
        // The call is noted before the flag changes, so the frame that brings the landing still
        // appears in the list.
        calls.emplace_back("DoFrame");
        finished = finished || finishOnFrame;
    }
    [[nodiscard]] bool Finished() const override { return finished; }
    void ChainDoSwpie() override { calls.emplace_back("DoSwpie"); }
    void ChainFall() override { calls.emplace_back("Fall"); }
};

// The controller the lose state finds as the live one.
FakeGameplay* liveGameplay = nullptr;

// The game code receives this function, not a pointer to the controller. Because it reads the
// variable on each call, a test can swap or clear the live controller at any time.
GameplayControl* FindLiveGameplay() {
    return liveGameplay;
}

// The machine alone, with two recording states under Init and Play.
class StateManagerTest : public ::testing::Test {
protected:
    StateManagerTest() {
        // The owner set here is what the machine passes to each Enter. The states are registered
        // but none is entered, so the tests begin without a current state.
        machine.Configure(&owner);
        machine.AddState(GameState::Init, MakeState("init"));
        machine.AddState(GameState::Play, MakeState("play"));
    }

    std::unique_ptr<State> MakeState(const std::string& label) {
        // The states write to the fixture's journal and report the key of the fixture's machine,
        // even when they are registered with another one.
        return std::make_unique<RecordingState>(label, machine, log);
    }

    engine::World world;
    engine::GameObject& owner = *engine::GameObject::Create("Owner");
    StateManager machine;
    std::vector<std::string> log;
};

TEST_F(StateManagerTest, ChangeStateLeavesTheOldStateBeforeEnteringTheNewWithTheOwner) {
    machine.UpdateExecute();
    EXPECT_THAT(log, IsEmpty()) << "no state yet: the step does nothing";
    EXPECT_FALSE(machine.CurrentStateKey().has_value());

    machine.ChangeState(GameState::Init);
    machine.UpdateExecute();
    machine.ChangeState(GameState::Play);
    machine.UpdateExecute();
    // Changing to the state that is already current is not skipped: it is left and entered again.
    machine.ChangeState(GameState::Play);

    // Exit still sees the old key, Enter already the new one; the same state is left and
    // entered again.
    EXPECT_THAT(log,
                ElementsAre("init.Enter@Init", "init.Execute", "init.Exit@Init", "play.Enter@Play",
                            "play.Execute", "play.Exit@Play", "play.Enter@Play"));
    EXPECT_EQ(machine.CurrentStateKey(), GameState::Play);
}

TEST_F(StateManagerTest, OwnerIsHandedToEveryEnterAsConfiguredAtThatMoment) {
    auto state = std::make_unique<RecordingState>("s", machine, log);
    // The machine takes ownership on the next line, so a reference is kept to read the recorded
    // owner afterwards.
    RecordingState& recorded = *state;
    machine.AddState(GameState::Win, std::move(state));

    // This machine was given no owner, and entering a state must work all the same.
    StateManager unconfigured;
    unconfigured.AddState(GameState::Win, std::make_unique<RecordingState>("u", machine, log));
    EXPECT_NO_THROW(unconfigured.ChangeState(GameState::Win));

    machine.ChangeState(GameState::Win);
    EXPECT_EQ(recorded.entered, &owner);
    engine::GameObject& other = *engine::GameObject::Create("Other");
    // A new owner does not reach the state that is already running. Only the next change hands it
    // over, here by entering the same state again.
    machine.Configure(&other);
    machine.ChangeState(GameState::Win);
    EXPECT_EQ(recorded.entered, &other);
}

TEST_F(StateManagerTest, KeysWithoutAStateThrowTheirNameAndLeaveTheCurrentStateRunning) {
    // Before any state, the failed change leaves the machine without one.
    EXPECT_THROW(machine.ChangeState(GameState::Win), std::out_of_range);
    EXPECT_FALSE(machine.CurrentStateKey().has_value());

    machine.ChangeState(GameState::Play);
    // Drops the entry into Play, so the final check sees only what happens during and after the
    // failed changes.
    log.clear();
    // The message carries the name of the key. The value 42 belongs to no enumerator and appears
    // as a number, and MenuKey::Play shares the value of the current state's key yet counts as
    // unregistered.
    const std::vector<std::pair<StateKey, std::string>> cases = {
        {GameState::Pause, "State Pause selectionMode exist in state stack"},
        {GameState::Resume, "State Resume selectionMode exist in state stack"},
        {GameState::Revive, "State Revive selectionMode exist in state stack"},
        {GameState::Lose, "State Lose selectionMode exist in state stack"},
        {static_cast<GameState>(42), "State 42 selectionMode exist in state stack"},
        {MenuKey::Play, "State MenuPlay selectionMode exist in state stack"},
    };
    for (const auto& [key, message] : cases) {
        // A plain try block is used because the text of the exception is checked as well as its
        // type.
        try {
            machine.ChangeState(key);
            ADD_FAILURE() << "no exception for " << key.name();
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(error.what(), message);
        }
        // The lookup has to fail before the old state is left, otherwise the game would be stuck
        // between two states.
        EXPECT_EQ(machine.CurrentStateKey(), GameState::Play) << key.name();
    }
    machine.UpdateExecute();
    EXPECT_THAT(log, ElementsAre("play.Execute")) << "nothing was left or entered";
}

TEST_F(StateManagerTest, KeysCompareByEnumerationAndValueAndRegisterOnce) {
    // MenuKey::Init has GameState::Init's value but is another key.
    machine.AddState(MenuKey::Init, MakeState("menu"));
    // GameState::Init is registered with the same numeric value, so entering "menu" here shows
    // that the type of the enumeration takes part in the lookup.
    machine.ChangeState(MenuKey::Init);
    EXPECT_EQ(machine.CurrentStateKey(), MenuKey::Init);
    EXPECT_NE(machine.CurrentStateKey(), GameState::Init);

    // A second state for a taken key is refused rather than replacing the first. The journal at
    // the end therefore shows "init" and not "again".
    EXPECT_THROW(machine.AddState(GameState::Init, MakeState("again")), std::invalid_argument);
    EXPECT_THROW(machine.AddState(GameState::Win, nullptr), std::invalid_argument);
    EXPECT_THROW(machine.ChangeState(GameState::Win), std::out_of_range)
        << "a rejected null state is not registered";
    // This change also crosses from one enumeration to the other: the machine leaves the menu
    // state under its own key before entering Init.
    machine.ChangeState(GameState::Init);
    EXPECT_THAT(log, ElementsAre("menu.Enter@MenuInit", "menu.Exit@MenuInit", "init.Enter@Init"))
        << "the first state of a key stays registered";
}

// A Gameplay scene with every service the win and lose states reach recorded, the saved
// level at 7, and the game's four states registered with a fake controller as the owner.
class GameStatesTest : public ::testing::Test {
protected:
    // The world is the first member, so it exists when the recorders are installed on it. The
    // references bound here point at recorders that belong to the world's services.
    GameStatesTest()
        : analytics(
              engine::AnalyticsLog::Install(world, std::make_unique<engine::AnalyticsRecorder>())),
          haptics(engine::Haptics::Install(world, std::make_unique<engine::HapticsRecorder>())),
          sound(engine::Sound::Install(world, std::make_unique<engine::SoundRecorder>())) {
        world.SetBuildList(BuildList());
        world.LoadScene("Gameplay");
        world.Step();
        // The folders are replaced before this fixture first asks for the profile, so the saved
        // data stays in memory and does not carry over to another test.
        engine::PersistentFolders::Install(world, std::make_shared<engine::MemoryFolder>(),
                                           std::make_shared<engine::MemoryFolder>());
        // Accepts whatever path it is asked for, so a sound cannot be absent from the recording
        // merely because no file exists.
        engine::Sound::SetFileFinder(world, [](std::string_view path, std::string_view extension) {
            return std::optional<std::filesystem::path>(std::string(path) + std::string(extension));
        });
        Profile::Instance()->SetLevel(7);
        // This step comes after the level is set, so that the needSave flag checked by the win and
        // lose tests reflects what the state did and not this preparation.
        world.Step();
        gameplay = engine::GameObject::Create("Gameplay")->AddComponent<FakeGameplay>();
        // The owner is also the live controller by default. The lose test separates the two to
        // show which one is used.
        liveGameplay = gameplay;
        GameplayControl::SetInstanceLookup(&FindLiveGameplay);
        machine.Configure(gameplay);
        machine.AddState(GameState::Init, std::make_unique<InitState>());
        machine.AddState(GameState::Play, std::make_unique<PlayState>());
        machine.AddState(GameState::Win, std::make_unique<WinState>());
        machine.AddState(GameState::Lose, std::make_unique<LoseState>());
    }
    // The variable is global and the controller dies with the world. Clearing it here, before the
    // members are destroyed, keeps it from pointing at a dead object.
    ~GameStatesTest() override { liveGameplay = nullptr; }

    [[nodiscard]] std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.sceneCount(); ++i) {
            names.push_back(world.GetSceneAt(i)->name());
        }
        return names;
    }

    engine::World world;
    engine::AnalyticsRecorder& analytics;
    engine::HapticsRecorder& haptics;
    engine::SoundRecorder& sound;
    FakeGameplay* gameplay = nullptr;
    StateManager machine;
};

TEST_F(GameStatesTest, InitAndPlayDriveTheControllerUntilTheLandingAndWinAndLoseStepNothing) {
    machine.ChangeState(GameState::Init);
    machine.UpdateExecute();
    // Entering and one update together build the level and then steer the chain once.
    EXPECT_THAT(gameplay->calls, ElementsAre("Init", "DoSwpie"));

    gameplay->calls.clear();
    machine.ChangeState(GameState::Play);
    machine.UpdateExecute();
    // From the next update on the level counts as finished. The first update gave DoFrame and
    // DoSwpie, while the landing frame and the one after it give DoFrame alone, which makes the
    // four expected calls.
    gameplay->finishOnFrame = true;
    machine.UpdateExecute();  // the landing starts in this frame: no steering after it
    machine.UpdateExecute();
    EXPECT_THAT(gameplay->calls, ElementsAre("DoFrame", "DoSwpie", "DoFrame", "DoFrame"));

    for (const GameState final : {GameState::Win, GameState::Lose}) {
        machine.ChangeState(final);
        // Cleared after the change, because entering Lose makes the chain fall and only the update
        // itself is of interest here.
        gameplay->calls.clear();
        machine.UpdateExecute();
        EXPECT_THAT(gameplay->calls, IsEmpty()) << StateKeyName(final);
    }
}

TEST(GameStateBaseTest, EnterRecordsTheControllerOnlyWhenTheDataIsOne) {
    engine::World world;
    FakeGameplay* controller = engine::GameObject::Create("Gameplay")->AddComponent<FakeGameplay>();
    engine::GameObject* plainObject = engine::GameObject::Create("Plain");

    std::vector<std::unique_ptr<GameStateBase>> states;
    states.push_back(std::make_unique<PlayState>());
    states.push_back(std::make_unique<IntroState>());
    states.push_back(std::make_unique<PauseState>());
    states.push_back(std::make_unique<ResumeState>());
    states.push_back(std::make_unique<RetryState>());
    // The same states are entered three times in a row, so each Enter must overwrite the stored
    // controller, even with null, instead of keeping the earlier one.
    for (const auto& state : states) {
        state->Enter(controller);
        EXPECT_EQ(state->game, controller);
        state->Enter(plainObject);
        EXPECT_EQ(state->game, nullptr) << "an owner that is no controller clears it";
        state->Enter(controller);
        state->Enter(nullptr);
        EXPECT_EQ(state->game, nullptr);
        // Runs with no controller stored, so updating and leaving must get by without one.
        state->Execute();
        state->Exit();
    }
    // Entering with the controller must not call it either: these states only remember it.
    EXPECT_THAT(controller->calls, IsEmpty());

    // Without a controller the init state neither builds nor steers.
    InitState init;
    init.Enter(plainObject);
    init.Execute();
    EXPECT_THAT(controller->calls, IsEmpty());
}

TEST_F(GameStatesTest, WinOnLevelSevenLogsSevenAdvancesToEightAndOpensTheResult) {
    machine.ChangeState(GameState::Init);
    machine.ChangeState(GameState::Play);
    machine.ChangeState(GameState::Win);

    Profile* profile = Profile::Instance();
    // The event below still says 7, so the level is logged before it is advanced to 8.
    EXPECT_EQ(profile->Level(), 8);
    EXPECT_TRUE(profile->needSave);
    // One event in total, so passing through Init and Play logs nothing.
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0], (engine::AnalyticsEvent{"win_7", {}}));
    // A win is felt and not heard: one success pulse, and no sound played by the state.
    EXPECT_THAT(haptics.pulses(), ElementsAre(HapticPulse::Success));
    EXPECT_THAT(sound.plays(), IsEmpty());
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay")) << "the screen opens on the next frame";
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Result"));
}

TEST_F(GameStatesTest, LoseOnLevelSevenKeepsSevenAndFellsTheLiveControllersChain) {
    // The live controller is another one than the owner: the babies of the live one fall.
    FakeGameplay* live = engine::GameObject::Create("Live")->AddComponent<FakeGameplay>();
    // The owner remains the fixture's controller, so the two lists of calls tell which of them the
    // state turned to.
    liveGameplay = live;
    machine.ChangeState(GameState::Play);
    machine.ChangeState(GameState::Lose);

    EXPECT_EQ(Profile::Instance()->Level(), 7);
    // Losing leaves the level alone, so there is nothing new to save.
    EXPECT_FALSE(Profile::Instance()->needSave);
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0], (engine::AnalyticsEvent{"lose_7", {}}));
    EXPECT_THAT(live->calls, ElementsAre("Fall"));
    EXPECT_THAT(gameplay->calls, IsEmpty());
    // The sound passes through the game's sound service, which puts the "Sounds/" folder in front
    // of the key.
    EXPECT_THAT(sound.plays(), ElementsAre(engine::SoundPlay{"Sounds/DM-CGS-44", 1.0f}));
    EXPECT_THAT(haptics.pulses(), ElementsAre(HapticPulse::Failure));
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Result"));

    // With no live controller the rest of the loss still happens.
    liveGameplay = nullptr;
    // Lose is entered a second time while it is current, so the counts rise to two events and two
    // pulses. Missing the controller skips only the fall of the chain.
    machine.ChangeState(GameState::Lose);
    EXPECT_EQ(analytics.events().size(), 2u);
    EXPECT_THAT(haptics.pulses(), ElementsAre(HapticPulse::Failure, HapticPulse::Failure));
}

TEST_F(GameStatesTest, WinEasesTheFogToItsFarDistancesOverSixSeconds) {
    // Starting values away from the far ones, on opposite sides: the start distance has to rise by
    // 60 and the end distance has to drop by 250.
    engine::RenderSettings::SetFogStartDistance(20.0f);
    engine::RenderSettings::SetFogEndDistance(400.0f);
    machine.ChangeState(GameState::Win);

    // Half a second in: each update moves the fog a share of the way left from where it is
    // then, so it is well past a single interpolation from the starting distances (20 + share of
    // 60 with the default out-quad share 1 - (1 - 0.5 / 6)^2), and still short of the far ones.
    std::vector<float> starts;
    std::vector<float> ends;
    // Thirty frames at sixty per second make the half second described above.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        starts.push_back(engine::RenderSettings::fogStartDistance());
        ends.push_back(engine::RenderSettings::fogEndDistance());
    }
    EXPECT_GT(starts.front(), 20.0f);
    EXPECT_LT(ends.front(), 400.0f);
    // The start distance must not fall back on any frame. The end distance shrinks, so it is
    // checked in reverse order.
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_TRUE(std::is_sorted(ends.rbegin(), ends.rend()));
    // This is 23/144, about 0.16. A single interpolation would put the start near 29.6 and the end
    // near 360.1. With the margins of 10 and 40, the checks ask for a start above about 39.6 and
    // an end below about 320.1.
    const float share = 1.0f - (11.0f / 12.0f) * (11.0f / 12.0f);
    EXPECT_GT(starts.back(), 20.0f + share * 60.0f + 10.0f);
    EXPECT_LT(starts.back(), GameConstanst::FogStartDistanceFar);
    EXPECT_LT(ends.back(), 400.0f - share * 250.0f - 40.0f);
    EXPECT_GT(ends.back(), GameConstanst::FogEndDistanceFar);

    // Continues the count from the first thirty frames up to 420, which is seven seconds in all
    // and so a second more than the easing takes.
    for (int frame = 30; frame < 7 * 60; ++frame) {
        world.Step();
    }
    // After the easing the fog must rest on the far distances themselves and not merely close to
    // them.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), GameConstanst::FogStartDistanceFar);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), GameConstanst::FogEndDistanceFar);
}

}  // namespace state_machine_test
