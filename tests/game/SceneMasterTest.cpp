#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/core/Scene.h"
#include "game/core/SceneID.h"
#include "game/core/SceneMaster.h"

namespace scene_master_test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The level content of the Gameplay scene; a reload replaces it by a new one.
class Level : public engine::Behaviour {};

// A screen controller built on the game's screen base class.
class HomeScreen : public ::Scene {
public:
    // Counts Start calls, so a test can tell that each opened copy was started exactly once.
    int starts = 0;

protected:
    void Start() override {
        ::Scene::Start();
        // Counted after the base class has run its own Start, which an override would otherwise
        // replace.
        ++starts;
    }
};

class ResultScreen : public ::Scene {};
class MainMenuScreen : public ::Scene {};

// Content of "Scenes/<name>": one root named after the scene, with `component` on it.
template <class C>
void RegisterScene(const std::string& name) {
    // The name is captured by value because the template is built later, when the scene loads and
    // the caller's string may be gone. For "Home" this registers "Scenes/Home", whose content has
    // a child "HomeRoot" carrying the component.
    engine::Resources::Register("Scenes/" + name, [name] {
        std::unique_ptr<engine::GameObject> content = engine::GameObject::CreateDetached(name);
        engine::GameObject::Create(name + "Root", content->transform())->AddComponent<C>();
        return content;
    });
}

// The game's build list, with Gameplay loaded as the only scene.
class SceneMasterTest : public ::testing::Test {
protected:
    SceneMasterTest() {
        RegisterScene<Level>("Gameplay");
        RegisterScene<HomeScreen>("Home");
        RegisterScene<ResultScreen>("Result");
        RegisterScene<MainMenuScreen>("MainMenu");
        // The build list and the populator must be in place before the first load: the list
        // decides which names can be loaded, and the populator fills the scene from the registered
        // template.
        world.SetBuildList(BuildList());
        world.SetScenePopulator(engine::PopulateSceneFromTemplate);
        world.LoadScene("Gameplay");
        world.Step();
    }

    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.sceneCount(); ++i) {
            names.push_back(world.GetSceneAt(i)->name());
        }
        return names;
    }

    engine::World world;
    // Declared after the world because members are initialized in order, and the service needs a
    // world to live in. It is created before the constructor body loads Gameplay, so it has to
    // survive that load too.
    SceneMaster* master = SceneMaster::Instance();
};

TEST_F(SceneMasterTest, ReloadAndCloseWithGameplayAndResultLoaded) {
    struct Case {
        const char* what;
        std::function<void(SceneMaster&)> calls;
        std::vector<std::string> scenes;
        bool freshGameplay;
    };
    // Each case starts from Gameplay with Result on top. The flag tells whether the Level seen
    // before the calls must have been replaced, which the scene names alone cannot show: a kept
    // and a reloaded Gameplay look the same there.
    const std::vector<Case> cases = {
        {"reloading Gameplay leaves only a fresh Gameplay",
         [](SceneMaster& m) { m.ReloadScene(SceneID::Gameplay); },
         {"Gameplay"},
         true},
        {"the Result screen's order: reload, then close itself",
         [](SceneMaster& m) {
             // Both requests fall in one frame. The reload already takes Result away, so the close
             // that follows must cope with that and raise no warning.
             m.ReloadScene(SceneID::Gameplay);
             m.CloseScene(SceneID::Result);
         },
         {"Gameplay"},
         true},
        {"close first, then reload",
         [](SceneMaster& m) {
             m.CloseScene(SceneID::Result);
             m.ReloadScene(SceneID::Gameplay);
         },
         {"Gameplay"},
         true},
        {"closing Result keeps the level underneath",
         [](SceneMaster& m) { m.CloseScene(SceneID::Result); },
         {"Gameplay"},
         false},
        {"closing or reloading scenes that are not loaded does nothing",
         [](SceneMaster& m) {
             m.CloseScene(SceneID::Home);
             m.CloseScene(SceneID::ChestRoom);
             m.ReloadScene(SceneID::Home);
             m.ReloadScene(SceneID::MainMenu);
         },
         {"Gameplay", "Result"},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Loading Gameplay afresh drops whatever scenes the previous case left behind, since all
        // cases share one world.
        world.LoadScene("Gameplay");
        world.Step();
        master->OpenScene(SceneID::Result);
        world.Step();
        ASSERT_THAT(SceneNames(), ElementsAre("Gameplay", "Result"));
        // The Ref turns false once its object is destroyed, so it can be tested after the step
        // where a raw pointer would dangle.
        const engine::Ref<Level> level = world.FindObjectOfType<Level>();
        ASSERT_TRUE(level);

        LogCapture log;
        test.calls(*master);
        EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Result")) << "nothing before a frame";
        world.Step();
        EXPECT_EQ(SceneNames(), test.scenes);
        // A reload destroys the old level and makes the reference false. Closing Result alone
        // leaves it true.
        EXPECT_EQ(!level, test.freshGameplay);
        EXPECT_EQ(world.FindObjectsOfType<Level>().size(), 1u);
        EXPECT_THAT(log.Warnings(), IsEmpty());
        EXPECT_EQ(SceneMaster::Instance(), master) << "the service survives every load";
    }
}

TEST_F(SceneMasterTest, OpeningHomeTwiceShowsTwoScreensAndClosingTakesBoth) {
    master->OpenScene(SceneID::Home);
    master->OpenScene(SceneID::Home);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "Home", "Home"));
    const std::vector<HomeScreen*> screens = world.FindObjectsOfType<HomeScreen>();
    ASSERT_EQ(screens.size(), 2u);
    // Two requests for the same identifier are not merged: each screen sits in a scene of its own,
    // even though both scenes are called Home.
    EXPECT_NE(screens[0]->gameObject()->scene(), screens[1]->gameObject()->scene());
    EXPECT_EQ(screens[0]->starts, 1);
    EXPECT_EQ(screens[1]->starts, 1);
    // Index 0 is Gameplay, so index 1 is the first Home. Its build index equals the numeric value
    // of the identifier, which ties the order of SceneID to the order of the build list.
    const engine::Scene* home = world.GetSceneAt(1);
    EXPECT_EQ(home->buildIndex(), static_cast<int>(SceneID::Home));

    // One close request removes both copies.
    master->CloseScene(SceneID::Home);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay"));
    EXPECT_THAT(world.FindObjectsOfType<HomeScreen>(), IsEmpty());
}

TEST_F(SceneMasterTest, OpenSceneLoadsTheSceneNamedAfterTheIdentifier) {
    master->OpenScene(SceneID::MainMenu);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "MainMenu"));

    // The login scene is listed as "FirebaseLogin", so its identifier's name opens nothing.
    LogCapture log;
    master->OpenScene(SceneID::LogIn);
    world.Step();
    EXPECT_THAT(SceneNames(), ElementsAre("Gameplay", "MainMenu"));
    EXPECT_THAT(log.Warnings(),
                ElementsAre("Scene 'LogIn' is not in the build list and cannot be loaded"));
}

}  // namespace scene_master_test
