/*
 * Checks how a World carries out scene loads and unloads, what becomes of objects when scenes
 * change, and how component queries treat inactive objects. The fixture sets the build list, the
 * populator and two recording handlers before a test makes any request. Scene requests are queued
 * and take effect in Step, so the tests ask, step, and then read the scene names or the recorded
 * events.
 */
#include <memory>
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

class Tagged : public Behaviour {
public:
    // Stays -1 until Awake runs, so a component that was not woken cannot pass for one woken on
    // frame 0.
    int awakeFrame = -1;

protected:
    void Awake() override { awakeFrame = static_cast<int>(Time::frameCount()); }
};

class Other : public Behaviour {};

// Leaves something behind when it goes, as a pooled effect might.
class LeavesTrace : public Behaviour {
protected:
    // Runs while the old scene is being torn down, which is the moment the replacement test needs
    // an object to be created.
    void OnDestroy() override { GameObject::Create("Trace"); }
};

// Every scene gets one root named after it, with a Tagged component.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Places in this list are the build indices used below: Login 0, Menu 1, Gameplay 2, Home
        // 3, Result 4. Reordering it changes what LoadScene(2) or UnloadScene(3) means.
        world.SetBuildList({"Login", "Menu", "Gameplay", "Home", "Result"});
        world.SetScenePopulator([](Scene& scene) {
            // The root is built outside any scene and then handed over to the scene being filled,
            // so it does not depend on which scene is active at that moment.
            std::unique_ptr<GameObject> root = GameObject::CreateDetached(scene.name() + "Root");
            root->AddComponent<Tagged>();
            scene.AdoptRoot(std::move(root));
        });
        world.AddSceneLoadedHandler([this](Scene& scene, LoadSceneMode mode) {
            events.push_back("loaded " + scene.name() +
                             (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        world.AddSceneUnloadedHandler(
            [this](const std::string& name, int) { events.push_back("unloaded " + name); });
    }

    // Names come in scene position order and copies are kept, so two loads of Home show up twice.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.sceneCount(); ++i) {
            names.push_back(world.GetSceneAt(i)->name());
        }
        return names;
    }

    World world;
    std::vector<std::string> events;
};

TEST_F(SceneTest, LoadTakesEffectOnTheNextFrame) {
    ASSERT_TRUE(world.LoadScene("Gameplay"));
    EXPECT_EQ(world.GetSceneByName("Gameplay"), nullptr);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay"));
    EXPECT_EQ(world.activeScene().buildIndex(), 2);
    auto* tagged = world.FindObjectOfType<Tagged>();
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->awakeFrame, 1) << "woken while the frame's loads are processed";
    // The untitled scene adds nothing after the prefix, hence the trailing space. The old scene's
    // unload is reported before the new one's load.
    EXPECT_THAT(events, ElementsAre("unloaded ", "loaded Gameplay single"))
        << "the untitled first scene is replaced too";
}

TEST_F(SceneTest, AdditiveLoadsCopiesAndSingleReplacesThemAll) {
    world.LoadScene(2);
    world.Step();
    world.LoadScene("Home", LoadSceneMode::Additive);
    world.LoadScene("Home", LoadSceneMode::Additive);
    world.LoadScene(4, LoadSceneMode::Additive);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Home", "Home", "Result"));
    // Positions 1 and 2 are the two Home copies; their names match, so the handle is what tells
    // them apart.
    EXPECT_NE(world.GetSceneAt(1)->handle(), world.GetSceneAt(2)->handle());
    EXPECT_EQ(world.activeScene().name(), "Gameplay") << "additive loads keep the active scene";
    // The populator gives each of the four scenes one Tagged.
    EXPECT_EQ(world.FindObjectsOfType<Tagged>().size(), 4u);

    // A Ref is used because it is read after its object has been destroyed; a raw pointer could
    // not be tested then.
    const Ref<Tagged> old(world.FindObjectOfType<Tagged>());
    events.clear();
    world.LoadScene(2);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay"));
    EXPECT_FALSE(old) << "a single load destroys everything in the replaced scenes";
    // Scenes are unloaded from the last position to the first, and the load follows. Gameplay is
    // in both halves because loading a scene already present still replaces it with a fresh copy.
    EXPECT_THAT(events, ElementsAre("unloaded Result", "unloaded Home", "unloaded Home",
                                    "unloaded Gameplay", "loaded Gameplay single"));
}

TEST_F(SceneTest, UnloadByPositionNameAndScene) {
    world.LoadScene(2);
    world.Step();
    world.LoadScene(3, LoadSceneMode::Additive);
    world.LoadScene(3, LoadSceneMode::Additive);
    world.LoadScene(4, LoadSceneMode::Additive);
    world.Step();

    // Two requests for one position unload both copies.
    EXPECT_TRUE(world.UnloadScene(3));
    // The second request has to pick the copy not yet marked; counting the same one twice would
    // leave a Home behind.
    EXPECT_TRUE(world.UnloadScene(3));
    // Index 1 is Menu, which is in the build list but has no loaded scene.
    EXPECT_FALSE(world.UnloadScene(1)) << "not loaded";
    EXPECT_EQ(world.sceneCount(), 4u) << "unloads wait for the next frame";
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Result"));

    EXPECT_TRUE(world.UnloadScene("Result"));
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay"));

    LogCapture log;
    // The request is accepted, but Step drops it with one warning because it would leave the world
    // without a scene.
    EXPECT_TRUE(world.UnloadScene(world.activeScene()));
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay")) << "the last scene stays";
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    // The valid indices are 0 to 4, so 5 is just past the end and -1 just before the start.
    EXPECT_FALSE(world.LoadScene(5));
    EXPECT_FALSE(world.LoadScene(-1));
    EXPECT_EQ(log.Warnings().size(), 3u);
    world.Step();
    // A refused request queues nothing, so the untitled scene is still there after the step.
    EXPECT_EQ(world.sceneCount(), 1u);
}

TEST_F(SceneTest, LoadRequestedWhileLoadingWaitsAnotherFrame) {
    world.AddSceneLoadedHandler([this](Scene& scene, LoadSceneMode) {
        // Without the name check, Home's own load would ask for another Home, and so on each
        // frame.
        if (scene.name() == "Gameplay") {
            world.LoadScene("Home", LoadSceneMode::Additive);
        }
    });
    world.LoadScene("Gameplay");
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay"));
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Home"));
}

TEST_F(SceneTest, SurvivorsOutliveSingleLoads) {
    GameObject* service = GameObject::Create("Service");
    GameObject* part = GameObject::Create("Part", service->transform());
    // Called on the child on purpose: the mark reaches up to Service and takes the whole tree
    // along.
    DontDestroyOnLoad(part);
    EXPECT_EQ(service->scene(), world.persistentScene()) << "the whole root moves";
    EXPECT_EQ(part->scene(), world.persistentScene());

    // The first load replaces the scene the objects were created in; the second shows that they
    // outlast more than one change.
    world.LoadScene("Gameplay");
    world.Step();
    world.LoadScene("Menu");
    world.Step();
    EXPECT_TRUE(Ref<GameObject>(part));
    EXPECT_TRUE(part->activeInHierarchy());
    EXPECT_EQ(world.sceneCount(), 1u) << "the survivors' scene is not counted";
}

TEST_F(SceneTest, ObjectCreatedWhileASceneIsReplacedGoesIntoTheNewOne) {
    world.LoadScene("Gameplay");
    world.Step();
    GameObject::Create("Leaving")->AddComponent<LeavesTrace>();
    world.LoadScene("Menu");
    world.Step();
    ASSERT_THAT(SceneNames(), ElementsAre("Menu"));
    const auto roots = world.activeScene().GetRootGameObjects();
    // The other root is the populator's MenuRoot. Trace comes first because it was created during
    // the unload, before Menu was filled.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Trace");
    EXPECT_TRUE(roots[0]->activeInHierarchy());
}

TEST_F(SceneTest, QueriesWithAndWithoutInactiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* off = GameObject::Create("Off", root->transform());
    GameObject* deep = GameObject::Create("Deep", off->transform());
    GameObject* on = GameObject::Create("On", root->transform());
    Tagged* deepTagged = deep->AddComponent<Tagged>();
    Tagged* onTagged = on->AddComponent<Tagged>();
    Other* rootOther = root->AddComponent<Other>();
    Other* offOther = off->AddComponent<Other>();
    // Root holds Off and On, and Off holds Deep. Deep is therefore inactive through its parent,
    // without being switched off itself.
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Tagged>(), onTagged);
    // The search goes depth first: Root, Off, Deep, On. Level by level, On would have come before
    // Deep.
    EXPECT_EQ(root->GetComponentInChildren<Tagged>(true), deepTagged) << "hierarchy order";
    EXPECT_THAT(root->GetComponentsInChildren<Tagged>(), ElementsAre(onTagged));
    EXPECT_THAT(root->GetComponentsInChildren<Tagged>(true), ElementsAre(deepTagged, onTagged));
    // Components of inactive ancestors are passed over unless asked for.
    EXPECT_EQ(deep->GetComponentInParent<Other>(), rootOther);
    // The nearest match wins, and Off is closer to Deep than Root is.
    EXPECT_EQ(deep->GetComponentInParent<Other>(true), offOther);
    EXPECT_EQ(on->GetComponentInParent<Other>(), rootOther);
    EXPECT_EQ(world.FindObjectOfType<Tagged>(), onTagged);
    EXPECT_EQ(world.FindObjectOfType<Tagged>(true), deepTagged);
    EXPECT_THAT(world.FindObjectsOfType<Tagged>(true), ElementsAre(deepTagged, onTagged));

    // A disabled behaviour on an active object is still found.
    onTagged->SetEnabled(false);
    EXPECT_EQ(world.FindObjectOfType<Tagged>(), onTagged);
}

}  // namespace
}  // namespace engine
