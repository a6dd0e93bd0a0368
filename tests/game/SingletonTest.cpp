/*
 * Pins down the life cycle of the game's singleton services: created on first access, kept across
 * scene loads, and gone for good once destroyed or once the app quits. Each test has its own world
 * with one loaded scene, and two small services show what the base class does by itself and what
 * an override changes. Access after shutdown yields null and a warning instead of a new object, so
 * callers must be ready for null.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/World.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"

// Services of these tests live in the global namespace, as the game's own do, so their
// names read as they do in the game.
class Service : public Singleton<Service> {
public:
    // Counts the awakenings, so that an accidental second creation or awakening would be noticed.
    int awakenings = 0;

protected:
    void Awake() override { ++awakenings; }
};

// Handles the quit notification itself, and so stays reachable while the app quits.
class QuitAware : public Singleton<QuitAware> {
protected:
    void OnApplicationQuit() override {}
};

namespace {

using ::testing::ElementsAre;

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // Scenes are loaded by name from the build list, so the list has to be set first.
        world.SetBuildList({"Gameplay"});
        world.LoadScene("Gameplay");
        world.Step();
    }

    engine::World world;
};

TEST_F(SingletonTest, FirstAccessCreatesOneSurvivingObject) {
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->name(), "Service (Singleton)");
    EXPECT_EQ(service->awakenings, 1);
    // Living in the persistent scene is what lets the service outlast the reload below.
    EXPECT_EQ(service->gameObject()->scene(), world.persistentScene());

    world.LoadScene("Gameplay");
    world.Step();
    EXPECT_EQ(Service::Instance(), service) << "the service survives a reload";
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SingletonTest, AnInstancePlacedInASceneIsFoundAndKeepsItsScene) {
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    Service* service = placed->AddComponent<Service>();
    // Access adopts the instance already in the scene. It is neither renamed nor moved to the
    // persistent scene, which is why the reload further down destroys it.
    EXPECT_EQ(Service::Instance(), service);
    EXPECT_EQ(placed->name(), "Placed");
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);

    // Its scene goes away with a reload, and the service is shut down for good.
    world.LoadScene("Gameplay");
    world.Step();
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 0u) << "none is created after shutdown";
    EXPECT_THAT(log.Warnings(),
                ElementsAre("[Singleton] Instance 'Service' already destroyed. Returning null."));
}

TEST_F(SingletonTest, AfterQuitEveryAccessReturnsNullAndWarns) {
    Service::Instance();
    QuitAware* quitAware = QuitAware::Instance();
    world.Quit();
    LogCapture log;
    EXPECT_EQ(Service::Instance(), nullptr);
    // The second access shows that the warning is repeated on each call rather than given once.
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(QuitAware::Instance(), quitAware) << "its own quit handler replaces the base one";
}

TEST_F(SingletonTest, ShutdownOfOneTypeLeavesOthersAlone) {
    Service* service = Service::Instance();
    // The shutdown is recorded per service type: Service stays null from here on, while GameConfig
    // and GameManager are still created on demand.
    engine::Destroy(service->gameObject());
    world.Step();
    EXPECT_EQ(Service::Instance(), nullptr);
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->InterstitialIntervalTime, 45);
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(SingletonTest, EachWorldStartsWithFreshClassState) {
    world.Quit();
    // The second world is built while the first, already quit, still exists. Being a local, it is
    // also destroyed before the fixture's world.
    engine::World next;
    EXPECT_NE(Service::Instance(), nullptr);
}

}  // namespace
