/*
 * Checks the baby chain by driving a real Gameplay controller in a small world built entirely in
 * code. The fixture installs recorders and scripted input, assembles camera, chain and controller,
 * and leaves the attempt unstarted until a test calls Begin. After that a test changes the chain
 * directly or through input, advances time with Steps or calls DoFrame by hand, and compares
 * followers, trail points, count text, pooled effects and controller state with worked-out
 * numbers. The two ways of advancing differ: stepping the world moves the clock and steers the
 * head, while DoFrame updates trail, contacts and the obstacle pause at the current time.
 */
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Sound.h"
#include "engine/platform/SoundRecorder.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/Baby.h"
#include "game/chain/Character.h"
#include "game/core/CoolPool.h"
#include "game/core/GameConstanst.h"
#include "game/core/SceneID.h"
#include "game/core/SkinModel.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"
#include "game/loop/CameraController.h"
#include "game/loop/FinishStage.h"
#include "game/loop/GameState.h"
#include "game/loop/Gameplay.h"
#include "game/track/AirLine.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"

namespace character_test {

using engine::GameObject;
using engine::Transform;
using ::testing::ElementsAre;

// Spacing of neighbouring trail points. The expected trail positions, knock-back and pause length
// are all worked out from it, so changing it also changes the frame counts in the pause test.
constexpr float kBodyDistance = 0.8f;
constexpr float kRoadLength = 40.0f;
// The steering range: road half-width 3.0 less the 0.2 margin.
constexpr float kRoadWith = 2.8f;
// Given to the leader's model in BuildChain and looked for again on the pooled explosions, which
// shows that the tint was copied from the leader.
const glm::vec4 kSkinColor{0.2f, 0.4f, 0.6f, 1.0f};

GameObject* Child(Transform& parent, const char* name) {
    return GameObject::Create(name, &parent);
}

// An effect object with a burst; the explosion also has a burst on its first child.
GameObject* AddEffect(const char* name, bool withChildBurst) {
    // The template is left switched off, and InUse tells a pooled copy at rest from one being
    // shown by that same active flag.
    GameObject* effect = GameObject::Create(name);
    effect->AddComponent<engine::ParticleBurst>();
    if (withChildBurst) {
        Child(*effect->transform(), "Sparks")->AddComponent<engine::ParticleBurst>();
    }
    effect->SetActive(false);
    return effect;
}

// Records the objects it is handed.
class Probe : public Element {
public:
    // Names are kept in call order, so a test can check both who was handed over and how often.
    std::vector<std::string> hitBy;
    void Init() override {}
    void OnHit(GameObject& collider) override { hitBy.push_back(collider.name()); }
};

// A live Gameplay controller, built with the references its start needs, running a straight
// road of 40 units along +z (optionally followed by an air line) with a chain built in code:
// root, head, leader baby wearing a model of colour kSkinColor, camera anchor, count text,
// the three effects and a camera at the origin looking along +z. The controller stays disabled
// until Begin(n) hands it a level with n starting followers and lets it start the attempt; it
// then waits in its Init state, where the chain steers every frame and the tests call DoFrame
// and the growth operations themselves.
class CharacterTest : public ::testing::Test {
protected:
    // The order matters: the scene must be loaded before objects are created in it, and
    // BuildController stores the camera and chain pointers that the two calls before it set. The
    // recorders and the input are already installed here, because member initialisers run before
    // this body.
    CharacterTest() {
        world.SetBuildList(BuildList());
        world.LoadScene(static_cast<int>(SceneID::Gameplay));
        world.Step();
        engine::PersistentFolders::Install(world, std::make_shared<engine::MemoryFolder>(),
                                           std::make_shared<engine::MemoryFolder>());
        engine::Preferences::Install(world, engine::PreferenceStore::InMemory());
        // Answers every request with the path plus its extension and never looks at the disk, so a
        // sound counts as found without any sound files present.
        engine::Sound::SetFileFinder(world, [](std::string_view path, std::string_view extension) {
            return std::optional<std::filesystem::path>(std::string(path) + std::string(extension));
        });
        BuildCamera();
        BuildChain();
        BuildController();
    }

    void BuildCamera() {
        GameObject* object = GameObject::Create("Camera");
        camera = object->AddComponent<engine::Camera>();
    }

    void BuildChain() {
        GameObject* root = GameObject::Create("Chain");
        chain = root->AddComponent<Character>();
        chain->bodyDistance = kBodyDistance;
        chain->mainCamera = camera;
        GameObject* headObject = Child(*root->transform(), "Head");
        chain->head = headObject->transform();
        GameObject* leaderObject = Child(*headObject->transform(), "Leader");
        leader = leaderObject->AddComponent<Baby>();
        GameObject* modelObject = Child(*leaderObject->transform(), "Model");
        auto* model = modelObject->AddComponent<SkinModel>();
        model->animator = modelObject->AddComponent<engine::Animator>();
        model->neck = Child(*modelObject->transform(), "Neck")->transform();
        model->mainColor = kSkinColor;
        // Called after model, animator, neck and colour are in place, so that the leader is set up
        // from a complete model.
        leader->Init();
        chain->body = leader;
        chain->flowCamera = Child(*root->transform(), "Anchor")->transform();
        chain->amountText =
            Child(*headObject->transform(), "Count")->AddComponent<engine::TextMesh>();
        // The explosion gets a second burst on its first child because the start test checks the
        // tint on both the object and that child.
        chain->explodeFX = AddEffect("Explode", true);
        chain->increaseAnimation = AddEffect("Increase", false);
        chain->decreaseAnimation = AddEffect("Decrease", false);
    }

    void BuildController() {
        GameObject* object = GameObject::Create("Gameplay");
        game = object->AddComponent<Gameplay>();
        // Switched off before any reference is assigned, so that no frame can start the controller
        // half wired. Begin switches it on once the level is set as well.
        game->SetEnabled(false);
        game->mainCamera = camera;
        game->character = chain;
        game->cameraController =
            Child(*object->transform(), "Rig")->AddComponent<CameraController>();
        game->finishStage = Child(*object->transform(), "Finish")->AddComponent<FinishStage>();
        GameObject* bar = Child(*object->transform(), "Bar");
        game->progressArrow =
            Child(*bar->transform(), "Arrow")->AddComponent<engine::RectTransform>();
        game->levelProgressText =
            Child(*object->transform(), "LevelText")->AddComponent<engine::Text>();
    }

    // A straight road from the origin along +z, then an air line when asked for.
    void BuildLevel(int followers, bool airLineAfter) {
        // The fixture owns this detached object through levelTemplate, while the controller only
        // receives a raw pointer to its Level. It must therefore stay alive for as long as the
        // controller may read it.
        levelTemplate = GameObject::CreateDetached("Level");
        auto* level = levelTemplate->AddComponent<Level>();
        // Counts followers without the leader: a value of 3 gives a chain of four and the count
        // text "4".
        level->snakeLength = followers;
        GameObject* road = Child(*levelTemplate->transform(), "Road");
        road->AddComponent<engine::MeshFilter>();
        road->AddComponent<RoadCreator::GroupPath>()->points = {{0.0f, 0.0f, 0.0f},
                                                                {0.0f, 0.0f, kRoadLength}};
        if (airLineAfter) {
            // Added after the road, which makes it part 1 of the level; the air line test selects
            // it by setting iPath to 1.
            Child(*levelTemplate->transform(), "Flight")->AddComponent<AirLine>();
        }
        game->level = level;
    }

    // Starts the attempt: the controller builds the level and the chain in its first frame.
    void Begin(int followers, bool airLineAfter = false) {
        // The level has to be assigned before the controller is enabled, since the step that
        // follows runs its start.
        BuildLevel(followers, airLineAfter);
        game->SetEnabled(true);
        world.Step();
        // A failed ASSERT here returns from Begin only, so the calling test would still run on;
        // its own checks have to cope with that.
        ASSERT_EQ(game->stateMachine().CurrentStateKey(), StateKey(GameState::Init));
    }

    // Lays the chain out along the trail until it has caught up with the head.
    void Settle() {
        // The trail gains at most one point per DoFrame, so several calls are needed after a long
        // move. The world is not stepped, which means the engine clock stands still and the head
        // is not steered meanwhile.
        for (int i = 0; i < 20; ++i) {
            chain->DoFrame();
        }
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step();
        }
    }

    [[nodiscard]] Transform& Head() const { return *chain->Head(); }
    // Uses at(), so an index past the last follower throws and fails the test instead of reading
    // beyond the vector.
    [[nodiscard]] Baby& Follower(std::size_t index) const { return *chain->Babies().at(index); }
    [[nodiscard]] std::string Count() const { return chain->amountText->text; }
    [[nodiscard]] Level& CurrentLevel() const { return *game->level; }
    [[nodiscard]] bool Lost() const {
        return game->stateMachine().CurrentStateKey() == StateKey(GameState::Lose);
    }
    // Looks at the model's own switch and not at its parents', so it tells a hidden model from a
    // baby that is inactive as a whole.
    [[nodiscard]] static bool ModelShown(const Baby& baby) {
        return baby.Model()->gameObject()->activeSelf();
    }
    // The pooled copies of `tag` that are in use.
    [[nodiscard]] static std::vector<GameObject*> InUse(const char* tag) {
        // The pools are filled when the chain is initialised, so call this after Begin. Entries
        // whose object has been destroyed test as false and are skipped.
        std::vector<GameObject*> used;
        for (const auto& entry : *CoolPool::Instance()->GetPooled(tag)) {
            if (entry && entry->activeSelf()) {
                used.push_back(entry.get());
            }
        }
        return used;
    }
    // The screen pixel of the world point `x` units to the side, 5.5 units before the camera.
    [[nodiscard]] glm::vec2 ScreenAt(float x) const {
        // The depth of 5.5 matters because it fixes how many pixels make one world unit. Two calls
        // with x values 1 apart give pixels that are one world unit apart at that depth, which
        // lets drags be written in world units.
        const glm::vec3 screen = camera->WorldToScreenPoint({x, 0.0f, 5.5f});
        return {screen.x, screen.y};
    }
    // A collider on `layer` overlapping the head.
    GameObject* AddColliderAtHead(int layer) {
        GameObject* object = GameObject::Create("Thing");
        object->SetLayer(layer);
        // The centre is half a unit above the head and the radius is 0.3, so the sphere spans
        // heights 0.2 to 0.8 over it. The place is taken once; the object does not follow the
        // head.
        object->transform()->SetPosition(Head().position() + glm::vec3(0.0f, 0.5f, 0.0f));
        object->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        return object;
    }

    // Must stay the first member: the initialisers below install their services into it, and as
    // members are destroyed in reverse order it outlives levelTemplate.
    engine::World world;
    // The recorder is handed over by unique_ptr and only a reference is kept here, so it must not
    // be used once the world is gone.
    engine::SoundRecorder& sounds =
        engine::Sound::Install(world, std::make_unique<engine::SoundRecorder>());
    engine::HapticsRecorder& haptics =
        engine::Haptics::Install(world, std::make_unique<engine::HapticsRecorder>());
    engine::ScriptedInput& input = engine::ScriptedInput::Install(world);
    engine::Camera* camera = nullptr;
    Character* chain = nullptr;
    Baby* leader = nullptr;
    Gameplay* game = nullptr;
    std::unique_ptr<GameObject> levelTemplate;
};

// Three followers give four trail points, one for the head and one for each follower. Naming
// counts the leader as the first body, so follower 0 is "Body 2".
TEST_F(CharacterTest, InitBuildsTheStartingChainBehindTheHead) {
    Begin(3);

    EXPECT_EQ(Count(), "4");
    ASSERT_EQ(chain->Babies().size(), 3u);
    ASSERT_EQ(chain->positions.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Baby& follower = Follower(i);
        EXPECT_EQ(follower.gameObject()->name(), "Body " + std::to_string(i + 2));
        // Followers are siblings of the chain root, not children, so moving the root does not
        // carry them along; they have to be placed from the trail.
        EXPECT_EQ(follower.transform()->parent(), chain->transform()->parent());
        EXPECT_EQ(follower.State, Baby::BabyTrigger::Idle);
        EXPECT_NE(follower.Model(), leader->Model());
    }
    // Followers and their trail points sit one body distance apart straight behind the head
    // where it stood at Init.
    for (std::size_t k = 1; k < 4; ++k) {
        // The road runs along +z, so z alone gives the spacing: 0.8, 1.6 and 2.4 behind the newest
        // point.
        EXPECT_NEAR(chain->positions[0].z - chain->positions[k].z,
                    kBodyDistance * static_cast<float>(k), 1e-4f);
    }
    // Two copies of each effect; the explosion burns in the leader's colour.
    for (const char* tag : {Character::EXPLODE_BABY_TAG, Character::INCREASE_ANIMATION_TAG,
                            Character::DECREASE_ANIMATION_TAG}) {
        EXPECT_EQ(CoolPool::Instance()->GetPooled(tag)->size(), 2u) << tag;
    }
    const GameObject& explosion =
        *CoolPool::Instance()->GetPooled(Character::EXPLODE_BABY_TAG)->front();
    EXPECT_EQ(explosion.GetComponent<engine::ParticleBurst>()->startColor, kSkinColor);
    EXPECT_EQ(explosion.transform()->GetChild(0)->GetComponent<engine::ParticleBurst>()->startColor,
              kSkinColor);
    // Building the starting chain is silent, unlike picking up a baby later.
    EXPECT_TRUE(sounds.plays().empty());
}

TEST_F(CharacterTest, ObstacleHitOnTheOnlyFollowerLeavesTheLeaderAndTheNextHitLoses) {
    Begin(1);
    Baby& only = Follower(0);
    // Copied before the hit, because Decrease moves both the travelled distance and the head back.
    const float travelled = CurrentLevel().travelDistance;
    const glm::vec3 headBefore = Head().position();

    GameObject* taken = chain->Decrease();

    EXPECT_EQ(taken, only.gameObject());
    EXPECT_FALSE(ModelShown(only));
    EXPECT_TRUE(chain->Babies().empty());
    EXPECT_EQ(chain->positions.size(), 1u);
    EXPECT_EQ(Count(), "1");
    EXPECT_NEAR(CurrentLevel().travelDistance, travelled - kBodyDistance, 1e-4f);
    // Knocked back a body distance along the road (to the precision of its samples).
    EXPECT_NEAR(Head().position().z, headBefore.z - kBodyDistance, 0.02f);
    // The lost baby is left where the head stood before the knock-back, not where the head is now.
    ExpectNear(taken->transform()->position(), headBefore, 1e-4f);
    // The world has not been stepped since the hit, so the clock still shows the moment Decrease
    // recorded.
    EXPECT_FLOAT_EQ(chain->hitObstacleTime, engine::Time::realElapsed());
    EXPECT_FLOAT_EQ(game->Speed, 8.0f);
    ASSERT_EQ(InUse(Character::EXPLODE_BABY_TAG).size(), 1u);
    ExpectNear(InUse(Character::EXPLODE_BABY_TAG).front()->transform()->position(),
               Head().position());
    EXPECT_FALSE(Lost());

    // The leader is not handed out as a lost baby: with no follower left the call returns null and
    // the attempt is lost.
    EXPECT_EQ(chain->Decrease(), nullptr);
    EXPECT_TRUE(Lost());
}

TEST_F(CharacterTest, ObstacleHitWithTwoFollowersMovesTheChainBackOneSlot) {
    Begin(2);
    // Puts the followers at their trail places first, since the expected head position is read
    // from the front follower.
    Settle();
    const glm::vec3 front = Follower(0).transform()->position();
    Baby& second = Follower(1);

    GameObject* taken = chain->Decrease();

    // The baby that goes is the last one, while the head drops back to where the front follower
    // was. The chain thus loses its tail but retreats from its front.
    EXPECT_EQ(taken, second.gameObject());
    EXPECT_FALSE(ModelShown(second));
    ASSERT_EQ(chain->Babies().size(), 1u);
    EXPECT_TRUE(ModelShown(Follower(0)));
    EXPECT_EQ(chain->positions.size(), 2u);
    EXPECT_EQ(Count(), "2");
    ExpectNear(Head().position(), front, 1e-4f);
    // The head looks away from its follower.
    const glm::vec3 ahead = glm::normalize(Head().position() - Follower(0).transform()->position());
    ExpectNear(Head().forward(), ahead, 1e-4f);
    // The explosion is a body distance ahead of the head and one unit up, and goes after 2 s.
    const std::vector<GameObject*> explosions = InUse(Character::EXPLODE_BABY_TAG);
    ASSERT_EQ(explosions.size(), 1u);
    ExpectNear(explosions.front()->transform()->position(),
               front + glm::vec3(0.0f, 1.0f, kBodyDistance), 1e-3f);
    // Two seconds are 120 frames. Checking after 119 and again after 121 leaves a frame on either
    // side, so rounding in the summed frame times cannot flip the result.
    Steps(119);
    EXPECT_EQ(InUse(Character::EXPLODE_BABY_TAG).size(), 1u);
    Steps(2);
    EXPECT_TRUE(InUse(Character::EXPLODE_BABY_TAG).empty());
}

TEST_F(CharacterTest, BreakableHitTakesTheLastFollowerWithoutSlowingOrKnockingBack) {
    Begin(3);
    const float travelled = CurrentLevel().travelDistance;
    Baby& last = Follower(2);

    GameObject* taken = chain->DecreaseLast();

    EXPECT_EQ(taken, last.gameObject());
    // Unlike an obstacle hit, a breakable hit leaves the model of the lost baby visible.
    EXPECT_TRUE(ModelShown(last));
    EXPECT_EQ(chain->Babies().size(), 2u);
    EXPECT_EQ(chain->positions.size(), 3u);
    EXPECT_EQ(Count(), "3");
    ExpectNear(taken->transform()->position(), chain->positions[0]);
    EXPECT_FLOAT_EQ(game->Speed, 10.0f);
    EXPECT_FLOAT_EQ(CurrentLevel().travelDistance, travelled);
    // The time stamp still has its starting value, so this kind of hit does not begin an obstacle
    // pause.
    EXPECT_FLOAT_EQ(chain->hitObstacleTime, 0.0f);
    EXPECT_EQ(InUse(Character::EXPLODE_BABY_TAG).size(), 1u);
}

// Both kinds of hit on a chain of the leader alone: false is an obstacle, true a breakable.
class LoseTest : public CharacterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoseTest, LosingABabyWithNoFollowerLeftLosesTheAttempt) {
    Begin(0);
    EXPECT_EQ(GetParam() ? chain->DecreaseLast() : chain->Decrease(), nullptr);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(leader->State, Baby::BabyTrigger::Fall);
    // The trail point of the head stays when the attempt is lost; only points belonging to
    // followers are removed along with them.
    EXPECT_EQ(chain->positions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CharacterTest, LoseTest, ::testing::Bool());

// A released follower moves from Babies to FreeBabies. The count text follows the number of trail
// points, which is why it can reach "0" although the leader is still there.
TEST_F(CharacterTest, FreeFirstReleasesTheFrontFollowerAndShortensTheTrail) {
    Begin(1);
    Baby& front = Follower(0);

    chain->FreeFirst();
    EXPECT_TRUE(chain->Babies().empty());
    ASSERT_EQ(chain->FreeBabies().size(), 1u);
    EXPECT_EQ(chain->FreeBabies().front().get(), &front);
    EXPECT_EQ(Count(), "1");

    // With no follower left the last trail point still goes.
    chain->FreeFirst();
    EXPECT_TRUE(chain->positions.empty());
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(chain->FreeBabies().size(), 1u);
}

TEST_F(CharacterTest, ObstaclePauseLastsBodyDistanceTimesSpeedTimesFrameTimesTwoAndAHalf) {
    Begin(3);
    // Half a second is longer than a pause at full speed, 0.8 x 10 x 1/60 x 2.5 = 0.333 s, so the
    // initial time stamp of 0 no longer counts as a recent hit.
    Steps(30);
    chain->DoFrame();
    ASSERT_FALSE(chain->HitObstacle());

    (void)chain->Decrease();
    // 0.8 x 8 (slowed down) x 1/60 x 2.5 = 0.267 s: 16 frames.
    Steps(15);
    // The pause is re-evaluated in DoFrame, so it is called before each reading. The readings fall
    // at frames 15 (0.25 s) and 17 (0.283 s) and avoid frame 16, which lies exactly on the limit.
    chain->DoFrame();
    EXPECT_TRUE(chain->HitObstacle());
    Steps(2);
    chain->DoFrame();
    EXPECT_FALSE(chain->HitObstacle());

    (void)chain->Decrease();
    chain->DoFrame();
    ASSERT_TRUE(chain->HitObstacle());
    // Ends the pause at once, with no time passing and no further DoFrame.
    chain->ForceFlow();
    EXPECT_FALSE(chain->HitObstacle());
}

TEST_F(CharacterTest, TestKeysGrowAndShrinkTheChainOnlyWhileSwitchedOn) {
    Begin(2);
    // The key is tapped before the step so that it goes down in that frame, and DoFrame then reads
    // it at the same frame's time.
    Character::SetTestKeys(world, false);
    input.TapKey(engine::Key::A);
    world.Step();
    chain->DoFrame();
    EXPECT_EQ(chain->Babies().size(), 2u);

    Character::SetTestKeys(world, true);
    input.TapKey(engine::Key::A);
    world.Step();
    chain->DoFrame();
    EXPECT_EQ(chain->Babies().size(), 3u);
    // Only the frame the key went down in counts.
    world.Step();
    chain->DoFrame();
    EXPECT_EQ(chain->Babies().size(), 3u);

    input.TapKey(engine::Key::R);
    world.Step();
    chain->DoFrame();
    EXPECT_EQ(chain->Babies().size(), 2u);
    // The slowdown to 8 shows that R removes a baby the way an obstacle does; a breakable hit
    // would have left the speed at 10.
    EXPECT_FLOAT_EQ(game->Speed, 8.0f);
}

TEST_F(CharacterTest, GrowingAndShrinkingShowTheirEffectOnTheHeadWithSoundAndPulse) {
    struct Case {
        const char* what;
        bool grow;
        const char* tag;
        engine::SoundPlay sound;
    };
    const std::vector<Case> cases = {
        {"grow", true, Character::INCREASE_ANIMATION_TAG, {"Sounds/DM-CGS-21", 0.3f}},
        {"shrink", false, Character::DECREASE_ANIMATION_TAG, {"Sounds/DM-CGS-01", 0.5f}},
    };
    // Both cases run on the same chain, which grows from two followers to three and then shrinks
    // back to two.
    Begin(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sounds and pulses pile up over the cases, so the sizes are noted first and only what was
        // added afterwards is compared.
        const std::size_t played = sounds.plays().size();
        const std::size_t pulses = haptics.pulses().size();
        if (c.grow) {
            chain->Increase(true);
        } else {
            (void)chain->DecreaseLast();
        }
        const std::vector<GameObject*> shown = InUse(c.tag);
        ASSERT_EQ(shown.size(), 1u);
        // Being a child of the head, the effect travels with it while it plays.
        EXPECT_EQ(shown.front()->transform()->parent(), &Head());
        EXPECT_EQ(shown.front()->transform()->localPosition(), glm::vec3(0.0f, 0.2f, 0.0f));
        ASSERT_EQ(sounds.plays().size(), played + 1);
        EXPECT_EQ(sounds.plays().back(), c.sound);
        EXPECT_THAT(std::vector(haptics.pulses().begin() + static_cast<std::ptrdiff_t>(pulses),
                                haptics.pulses().end()),
                    ElementsAre(engine::HapticPulse::LightImpact));
        // The effect lasts 1.5 s, or 90 frames, and is looked at one frame before and one frame
        // after that.
        Steps(89);
        EXPECT_EQ(InUse(c.tag).size(), 1u);
        Steps(2);
        EXPECT_TRUE(InUse(c.tag).empty());
    }
}

TEST_F(CharacterTest, PickUpGrowWaveReachesTheTenthFollowerAboutPointThreeSixSecondsLater) {
    Begin(9);
    chain->Increase(true);
    ASSERT_EQ(chain->Babies().size(), 10u);
    EXPECT_EQ(Follower(9).gameObject()->name(), "Body 11");
    EXPECT_EQ(Count(), "11");

    // The frame (of 1/60 s, counted from the pick-up) in which each follower starts to grow.
    std::vector<int> started(10, -1);
    for (int frame = 0; frame <= 30; ++frame) {
        for (std::size_t i = 0; i < 10; ++i) {
            const Baby& follower = Follower(i);
            if (started[i] < 0 &&
                follower.Model()->transform()->localScale().x > follower.startScale.x) {
                started[i] = frame;
            }
        }
        world.Step();
    }
    // One follower every 0.04 s, each in the first frame at or past its time: the tenth in
    // frame 22 (0.367 s), the first frame past 9 x 0.04 = 0.36 s.
    EXPECT_THAT(started, ElementsAre(0, 3, 5, 8, 10, 12, 15, 17, 20, 22));
}

TEST_F(CharacterTest, SteeringStopsAtTheRoadEdgesByKeysAndByDrag) {
    struct Case {
        const char* what;
        std::optional<engine::Key> key;
        float dragWorldX;
        float edge;
    };
    const std::vector<Case> cases = {
        {"right key", engine::Key::Right, 0.0f, kRoadWith},
        {"D", engine::Key::D, 0.0f, kRoadWith},
        {"left key", engine::Key::Left, 0.0f, -kRoadWith},
        {"A", engine::Key::A, 0.0f, -kRoadWith},
        {"drag right", std::nullopt, 4.0f, kRoadWith},
        {"drag left", std::nullopt, -4.0f, -kRoadWith},
    };
    // The head is not brought back to the middle between cases. The drag to the right starts at
    // -2.8 and asks for 4.0 x 2.2 = 8.8 units, which would end at 6.0 but is held at 2.8; the drag
    // to the left mirrors this.
    Begin(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key) {
            input.PressKey(*c.key);
        } else {
            input.MovePointer(ScreenAt(0.0f));
            input.PressButton(0);
            // One frame with the button down and the pointer still fixes the start of the drag. If
            // the pointer moved before this step, the travel would be measured from the new place
            // and come out as zero.
            world.Step();
            input.MovePointer(ScreenAt(c.dragWorldX));
        }
        Steps(60);
        EXPECT_FLOAT_EQ(Head().localPosition().x, c.edge);
        if (c.key) {
            input.ReleaseKey(*c.key);
        } else {
            input.ReleaseButton(0);
        }
        // Lets the release be seen, so the next case begins with no key or button held.
        world.Step();
    }
}

TEST_F(CharacterTest, DragMovesTheHeadByTheSidewaysTravelFromWhereItStood) {
    Begin(0);
    // First drag: 1.0 / 2.2 world units to the right puts the head at 1.0.
    input.MovePointer(ScreenAt(-1.0f));
    input.PressButton(0);
    world.Step();
    input.MovePointer(ScreenAt(-1.0f + 1.0f / 2.2f));
    Steps(30);
    ASSERT_NEAR(Head().localPosition().x, 1.0f, 1e-3f);

    // Released, the head stays where it is.
    input.ReleaseButton(0);
    Steps(10);
    const float x = Head().localPosition().x;
    EXPECT_NEAR(x, 1.0f, 1e-3f);

    // The next drag starts from there, wherever the pointer goes down: 0.5 to the right
    // targets x + 1.1 = 2.1. Each frame covers 45 x 1/60 of the remaining way.
    input.MovePointer(ScreenAt(0.7f));
    input.PressButton(0);
    world.Step();
    // Pressing at another pixel must not pull the head there; only movement after the press
    // counts.
    EXPECT_NEAR(Head().localPosition().x, x, 1e-4f);
    input.MovePointer(ScreenAt(1.2f));
    world.Step();
    // The factor is 45/60 = 0.75, so the first frame covers 0.825 of the 1.1 units. The target of
    // 2.1 lies inside the steering range, so the edge limit plays no part here.
    EXPECT_NEAR(Head().localPosition().x, x + 1.1f * 0.75f, 1e-3f);
    Steps(30);
    EXPECT_NEAR(Head().localPosition().x, x + 1.1f, 1e-3f);
}

TEST_F(CharacterTest, AFingerHeldStillAfterACornerKeepsTheHeadStill) {
    Begin(0);
    // Past a corner the road runs along world x; the camera keeps its place behind the chain.
    Transform& root = *chain->transform();
    root.SetRotation(engine::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
    // As a child of the root the camera moves with the chain, so the pixel chosen below stays
    // straight ahead of it in every frame.
    camera->transform()->SetParent(&root);
    const Transform& eye = *camera->transform();
    const glm::vec3 ahead = camera->WorldToScreenPoint(eye.position() + eye.forward() * 5.5f);
    input.MovePointer({ahead.x, ahead.y});
    input.PressButton(0);
    for (int frame = 0; frame < 30; ++frame) {
        // Over 30 frames the chain runs 6 units along world x. Measuring the drag by the pointer's
        // world x would take that for sideways travel, so this fails unless the motion of the
        // camera is left out.
        root.SetPosition(root.position() + glm::vec3(0.2f, 0.0f, 0.0f));
        world.Step();
        ASSERT_NEAR(Head().localPosition().x, 0.0f, 1e-3f) << "frame " << frame;
    }
}

TEST_F(CharacterTest, JumpIsOneArcOfTwiceStartVelocityOverGravity) {
    Begin(0);
    chain->Jump();
    std::vector<float> heights;
    for (int frame = 0; frame < 100; ++frame) {
        world.Step();
        if (frame == 30) {
            // A second jump in mid-air must change nothing: the arc keeps its length, and the
            // sound list at the end holds a single entry.
            chain->Jump();
        }
        heights.push_back(Head().localPosition().y);
    }
    // 2 x 5 / 9.8 = 1.02 s: the head is off the road for the 61 frames that start before the
    // arc ends, then back at 0 for good.
    int airborne = 0;
    float apex = 0.0f;
    for (const float y : heights) {
        airborne += y > 1e-4f ? 1 : 0;
        apex = std::max(apex, y);
    }
    EXPECT_EQ(airborne, 61);
    // Height of a throw, v squared over 2g: 25 / 19.6 = 1.276. The heights are sampled once a
    // frame, so the highest sample may lie slightly below it.
    EXPECT_NEAR(apex, 5.0f * 5.0f / (2.0f * 9.8f), 0.01f);
    // Together with the count of 61 this places the arc in frames 1 to 61, which leaves frame 0 as
    // the one still on the road.
    EXPECT_TRUE(heights[1] > 0.0f && heights[61] > 0.0f);
    for (std::size_t frame = 62; frame < heights.size(); ++frame) {
        EXPECT_NEAR(heights[frame], 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_THAT(sounds.plays(), ElementsAre(engine::SoundPlay{"Sounds/DM-CGS-47", 0.6f}));
}

TEST_F(CharacterTest, TrailTakesOneStepAFrameHoweverFarTheHeadRan) {
    Begin(3);
    Settle();
    const glm::vec3 newest = chain->positions[0];
    const std::vector<glm::vec3> before = chain->positions;

    // The root jumps 2.0 units at once, more than two trail steps, while the steering offset of
    // the head stays as it was.
    chain->MoveTo(chain->transform()->position() + glm::vec3(0.0f, 0.0f, 2.5f * kBodyDistance));
    chain->DoFrame();

    ASSERT_EQ(chain->positions.size(), 4u);
    const glm::vec3 towardsHead = glm::normalize(Head().position() - newest);
    // The new point is set one body distance from the old newest point in the direction of the
    // head, not at the head itself, so the spacing of the trail stays even.
    ExpectNear(chain->positions[0], newest + towardsHead * kBodyDistance, 1e-4f);
    for (std::size_t k = 1; k < 4; ++k) {
        ExpectNear(chain->positions[k], before[k - 1], 1e-5f);
    }
    // The followers catch up over the next frames.
    chain->DoFrame();
    chain->DoFrame();
    EXPECT_LE(glm::distance(Head().position(), chain->positions[0]), kBodyDistance);
    // A follower slides between two trail points by the share of a step the head has moved past
    // the newest one. With the head 0.4 ahead the share is 0.5 and the follower is halfway; at 0.8
    // it has reached the newer point.
    ExpectNear(Follower(0).transform()->position(),
               glm::mix(chain->positions[1], chain->positions[0],
                        glm::distance(Head().position(), chain->positions[0]) / kBodyDistance),
               1e-4f);
}

TEST_F(CharacterTest, ContactHandsTheFirstElementTheBabyAtTheFront) {
    Begin(2);
    Settle();
    GameObject* thing = AddColliderAtHead(GameConstanst::Element);
    auto* first = thing->AddComponent<Probe>();
    // A second element deeper in the same object, there to show that the search stops at the first
    // one found.
    auto* inner = Child(*thing->transform(), "Inner")->AddComponent<Probe>();
    world.Step();

    chain->DoFrame();
    // Without followers the leader is the front.
    chain->FreeFirst();
    chain->FreeFirst();
    // The collider still overlaps the head, and the same element is told again: a contact is
    // reported on each DoFrame, not just when it begins.
    chain->DoFrame();

    EXPECT_THAT(first->hitBy, ElementsAre("Body 2", "Leader"));
    EXPECT_TRUE(inner->hitBy.empty());
}

TEST_F(CharacterTest, ContactWithoutAnElementIsReportedAndOtherLayersAreIgnored) {
    Begin(0);
    AddColliderAtHead(GameConstanst::Element);
    AddColliderAtHead(GameConstanst::Obstacle)->AddComponent<Probe>();
    world.Step();
    // Created after the setup, so that only messages logged by the DoFrame below are compared.
    LogCapture logs;

    chain->DoFrame();

    EXPECT_THAT(logs.Warnings(), ElementsAre("Not is element"));
}

TEST_F(CharacterTest, OnAnAirLineEveryBabyFlies) {
    Begin(3, true);
    // Moves the level on to its second part directly instead of running the 40 units of road.
    CurrentLevel().iPath = 1;
    ASSERT_TRUE(CurrentLevel().CurrentPart()->IsAirLine());

    chain->DoFrame();

    EXPECT_FLOAT_EQ(leader->groundDistance, GameConstanst::FlyHeight);
    for (const auto& follower : chain->Babies()) {
        EXPECT_FLOAT_EQ(follower->groundDistance, GameConstanst::FlyHeight);
    }
}

TEST_F(CharacterTest, OnTheRoadFollowersReportTheirHeightAboveIt) {
    Begin(2);
    chain->DoFrame();
    EXPECT_NEAR(Follower(0).groundDistance, 0.0f, 1e-3f);

    chain->Jump();
    Steps(20);
    chain->DoFrame();
    EXPECT_FLOAT_EQ(leader->groundDistance, Head().localPosition().y);
    // After 20 frames, a third of a second, the arc 5t - 4.9t² is at about 1.1, well clear of the
    // 0.6 asked for.
    EXPECT_GT(leader->groundDistance, 0.6f);
}

// Begin is not called, so the chain has never been initialised and its trail starts empty. Init
// and DoFrame each log one warning and return, leaving the trail untouched.
TEST_F(CharacterTest, WithoutAControllerTheChainReportsAndLeavesItselfAlone) {
    engine::Destroy(game->gameObject());
    // Carries out the destruction before the chain looks for a controller.
    world.Step();
    LogCapture logs;
    chain->Init(3);
    chain->DoFrame();

    EXPECT_TRUE(chain->positions.empty());
    EXPECT_THAT(logs.Warnings(),
                ElementsAre(::testing::HasSubstr("Character.Init: no live Gameplay"),
                            ::testing::HasSubstr("Character.DoFrame: no live Gameplay")));
}

}  // namespace character_test
