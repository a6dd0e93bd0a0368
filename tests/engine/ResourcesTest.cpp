/*
 * Checks how an asset path becomes a template: an object tree that belongs to no scene and never
 * wakes, read from a JSON file under the asset root or made by a registered builder. Each test
 * body runs with the fixture's World as the current one, because Resources::Load takes no world
 * argument and keeps its loaded trees per world. The later tests follow the copies made from a
 * template, as a prefab child through ReadTemplate or as scene roots through
 * PopulateSceneFromTemplate, and check that the original stays unchanged. LogCapture objects are
 * created before the calls whose warnings they have to see.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateJson.h"

// Named (not anonymous) so the type names the asset files use are stable and cannot collide
// with components of other test files.
namespace engine::resources_test {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The component the test assets use.
class Spawner : public Behaviour {
public:
    int count = 0;
    // An asset file writes a handle as a path of names that starts below the root of its document,
    // such as "B1/Eye" inside "Level".
    Ref<GameObject> target;
    Ref<GameObject> eyes;
    // Not listed: how often the lifecycle woke this copy.
    int awakeCalls = 0;

    // The strings are the keys under "fields" in an asset. A key that an entry leaves out keeps
    // the value already there, which is how a prefab entry can change count and leave eyes alone.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("target", target);
        v("eyes", eyes);
    }

protected:
    // Tells a template from a live copy: the count stays 0 on a template and becomes 1 on the copy
    // placed in a scene.
    void Awake() override { ++awakeCalls; }
};

// Keeps the scene's own root order and repeats equal names, so a test can check both order and
// duplicates.
std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const GameObject* root : scene.GetRootGameObjects()) {
        names.push_back(root->name());
    }
    return names;
}

// Points the asset root at tests/engine/assets for the test and back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    // The asset root is static state shared by all tests, so the old value has to be read before
    // the body replaces it.
    ResourcesTest() : previousRoot_(Resources::assetRoot()) {
        RegisterComponent<Spawner>();
        Resources::SetAssetRoot(BRAMO_TEST_ASSET_DIR);
    }
    ~ResourcesTest() override { Resources::SetAssetRoot(previousRoot_); }

    // Current until a test constructs another World, and current again once that one is destroyed.
    World world;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(ResourcesTest, JsonTemplateIsLoadedOnceAsAnInertTreeOutsideEveryScene) {
    GameObject* level = Resources::Load("Levels/Sample");
    ASSERT_NE(level, nullptr);
    // The second load has to give the same pointer, not an equal tree.
    EXPECT_EQ(Resources::Load("Levels/Sample"), level);

    EXPECT_EQ(level->name(), "Sample");
    EXPECT_EQ(level->tag(), "Level");
    EXPECT_EQ(level->layer(), 2);
    ASSERT_EQ(level->transform()->childCount(), 1u);
    const GameObject* lane = level->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(lane->transform()->localPosition(), glm::vec3(0.0f, 0.0f, 12.5f));
    ASSERT_EQ(lane->transform()->childCount(), 1u);
    const GameObject* spot = lane->transform()->GetChild(0)->gameObject();

    // The typed load looks up the component on the template's root and creates nothing, hence the
    // same pointer as GetComponent below.
    auto* spawner = Resources::Load<Spawner>("Levels/Sample");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner, level->GetComponent<Spawner>());
    EXPECT_EQ(spawner->count, 3);
    EXPECT_FALSE(spawner->enabled());
    EXPECT_EQ(spawner->target.get(), spot);

    // Gives the lifecycle a chance to wake the tree. Without a step, awakeCalls would be 0 even
    // for an object that was merely waiting for its Awake.
    world.Step();
    EXPECT_EQ(level->scene(), nullptr);
    EXPECT_FALSE(level->activeInHierarchy());
    EXPECT_FALSE(spot->activeInHierarchy());
    EXPECT_EQ(spawner->awakeCalls, 0);
    // Inactive objects are included so that the null result shows the template is outside the
    // world, not just filtered out for being inactive.
    EXPECT_EQ(world.FindObjectOfType<Spawner>(/*includeInactive=*/true), nullptr);
}

TEST_F(ResourcesTest, EveryWorldLoadsItsOwnCopy) {
    GameObject* outer = Resources::Load("Levels/Sample");
    ASSERT_NE(outer, nullptr);
    {
        // Becomes the current world, so the same path is loaded afresh here instead of returning
        // outer's tree.
        World inner;
        GameObject* own = Resources::Load("Levels/Sample");
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, outer);
        EXPECT_EQ(Resources::Load("Levels/Sample"), own);
    }
    // With inner gone, the first world is current again and still holds the tree it loaded before.
    EXPECT_EQ(Resources::Load("Levels/Sample"), outer);
}

TEST_F(ResourcesTest, BuilderRunsOncePerWorldAndWinsOverAFile) {
    int builds = 0;
    Resources::Register("ResourcesTest/Shadowed", [&builds] {
        ++builds;
        auto root = GameObject::CreateDetached("FromBuilder");
        // Parenting to the detached root puts the part into the template's tree.
        GameObject::Create("Part", root->transform());
        root->AddComponent<Spawner>();
        return root;
    });

    GameObject* built = Resources::Load("ResourcesTest/Shadowed");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name(), "FromBuilder");
    EXPECT_EQ(Resources::Load("ResourcesTest/Shadowed"), built);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(built->scene(), nullptr);
    EXPECT_EQ(built->GetComponent<Spawner>()->awakeCalls, 0);
    {
        World other;
        EXPECT_NE(Resources::Load("ResourcesTest/Shadowed"), nullptr);
        // The other world has no tree for this path yet, so the builder runs again and the count
        // goes from 1 to 2.
        EXPECT_EQ(builds, 2);
    }
    // Later registrations replace earlier ones, for the worlds that load after them.
    Resources::Register("ResourcesTest/Shadowed",
                        [] { return GameObject::CreateDetached("Replacement"); });
    // A new world is needed here: the fixture's world has already loaded the old builder's tree
    // and would return that one.
    World fresh;
    ASSERT_NE(Resources::Load("ResourcesTest/Shadowed"), nullptr);
    EXPECT_EQ(Resources::Load("ResourcesTest/Shadowed")->name(), "Replacement");
}

// A child entry naming a template starts as a copy of it: the entry's keys override the
// copy's, its component entries fill the copy's components, and its handles stay inside it.
TEST_F(ResourcesTest, PrefabChildIsACopyOfItsTemplateWithTheEntryOnTop) {
    Resources::Register("ResourcesTest/Balloon", [] {
        auto root = GameObject::CreateDetached("Balloon");
        GameObject* eye = GameObject::Create("Eye", root->transform());
        auto* spawner = root->AddComponent<Spawner>();
        spawner->count = 3;
        // A handle within the template. Each copy has to turn it into a handle to its own Eye.
        spawner->eyes = eye;
        return root;
    });
    // The first Spawner entry fills the copied component, taking count from 3 to 7. The second
    // finds no copied Spawner left and adds one. Extra is appended after the copied Eye, which
    // gives B1 two children.
    const Json document = Json::parse(R"({"name": "Level", "children": [
        {"prefab": "ResourcesTest/Balloon", "name": "B1",
         "transform": {"localPosition": [1, 2, 3]},
         "components": [{"type": "resources_test::Spawner", "fields": {"count": 7}},
                        {"type": "resources_test::Spawner", "fields": {"target": "B1/Eye"}}],
         "children": [{"name": "Extra"}]}]})");

    std::unique_ptr<GameObject> level;
    ASSERT_TRUE(ReadTemplate(document, level).ok());
    Transform* b1 = level->transform()->Find("B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(b1->childCount(), 2u);
    EXPECT_EQ(b1->GetChild(0)->gameObject()->name(), "Eye");
    EXPECT_EQ(b1->GetChild(1)->gameObject()->name(), "Extra");
    const auto spawners = b1->gameObject()->GetComponents<Spawner>();
    ASSERT_EQ(spawners.size(), 2u);
    EXPECT_EQ(spawners[0]->count, 7);
    // The entry never mentions eyes, so this handle came from the template and was redirected to
    // the copy's child.
    EXPECT_EQ(spawners[0]->eyes.get(), b1->GetChild(0)->gameObject());
    EXPECT_EQ(spawners[1]->target.get(), b1->GetChild(0)->gameObject());
    // Changing the copy's count to 7 must not write through to the template.
    EXPECT_EQ(Resources::Load<Spawner>("ResourcesTest/Balloon")->count, 3);

    const Json missing =
        Json::parse(R"({"name": "L", "children": [{"prefab": "ResourcesTest/None"}]})");
    std::unique_ptr<GameObject> none;
    const Status status = ReadTemplate(missing, none);
    EXPECT_FALSE(status.ok());
    EXPECT_THAT(status.message(), HasSubstr("no template 'ResourcesTest/None'"));
}

// Broken or missing templates load as null with one message naming the path; asking again
// gives null without repeating it.
TEST_F(ResourcesTest, BrokenAndMissingTemplatesAreNullAndReportedOnce) {
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Broken/NotJson", "not JSON"},        {"Broken/Empty", "not JSON"},
        {"Broken/TooDeep", "deeper than 64"},  {"Broken/UnknownType", "'NoSuchComponent'"},
        {"Broken/WrongShape", "\"children\""}, {"Levels/Missing", "not found"},
    };
    for (const Case& c : cases) {
        // A new capture for each path, so the counts below include only this path's warnings.
        LogCapture log;
        EXPECT_EQ(Resources::Load(c.path), nullptr) << c.path;
        // ElementsAre with one matcher demands exactly one warning, and that one must hold both
        // the path and the reason.
        EXPECT_THAT(log.Warnings(), ElementsAre(AllOf(HasSubstr(c.path), HasSubstr(c.reason))))
            << c.path;
        EXPECT_EQ(Resources::Load(c.path), nullptr) << c.path;
        // A typed load of a failed path has to stay silent too, so the count below is still 1
        // after three loads.
        EXPECT_EQ(Resources::Load<Spawner>(c.path), nullptr) << c.path;
        EXPECT_EQ(log.Warnings().size(), 1u) << c.path;
    }
}

// Each of these names a file that exists; none of them may reach it.
TEST_F(ResourcesTest, PathsThatAreNotPlainAndRelativeAreRefused) {
    const std::string absolute = std::string(BRAMO_TEST_ASSET_DIR) + "/Levels/Sample";
    // Proves the target is there, so the refusal below comes from the form of the path and not
    // from a missing file.
    ASSERT_TRUE(std::filesystem::exists(absolute + ".json"));
    // The explicit length 15 counts the 13 characters of Levels/Sample, the embedded null and the
    // x. Without it the string would stop at the null and become the valid path.
    const std::string paths[] = {
        absolute,
        "../assets/Levels/Sample",
        "Levels/../Levels/Sample",
        "Levels/..",
        "./Levels/Sample",
        "Levels/./Sample",
        "Levels//Sample",
        "Levels/Sample/",
        "Levels\\Sample",
        std::string("Levels/Sample\0x", 15),
        "",
    };
    for (const std::string& path : paths) {
        LogCapture log;
        EXPECT_EQ(Resources::FindFile(path, ".json"), std::nullopt) << path;
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        // Contains asks for at least one such warning, since two calls were made with the path.
        EXPECT_THAT(log.Warnings(), Contains(HasSubstr("not a plain relative path"))) << path;
    }
    EXPECT_EQ(Resources::FindFile("Levels/Sample", ".json"),
              std::filesystem::path(BRAMO_TEST_ASSET_DIR) / "Levels/Sample.json");
    // Levels is an existing directory, but a directory does not count as the file Levels.json.
    EXPECT_EQ(Resources::FindFile("Levels", ".json"), std::nullopt);
}

TEST_F(ResourcesTest, SceneTemplateChildrenBecomeTheSceneRoots) {
    world.SetBuildList({"Arena", "Void"});
    world.SetScenePopulator(PopulateSceneFromTemplate);
    ASSERT_TRUE(world.LoadScene("Arena"));
    world.Step();

    Scene* scene = world.GetSceneByName("Arena");
    ASSERT_NE(scene, nullptr);
    // Two roots share a name and both survive, in template order.
    EXPECT_THAT(RootNames(*scene), ElementsAre("Floor", "Player", "Floor"));
    const std::vector<GameObject*> roots = scene->GetRootGameObjects();
    EXPECT_EQ(roots[0]->transform()->localPosition(), glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_TRUE(roots[0]->activeInHierarchy());
    // An inactive child still becomes a root and keeps its own inactive flag.
    EXPECT_FALSE(roots[2]->activeSelf());
    EXPECT_EQ(roots[1]->scene(), scene);

    auto* spawner = roots[1]->GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->count, 1);
    EXPECT_EQ(spawner->awakeCalls, 1);
    ASSERT_EQ(roots[1]->transform()->childCount(), 1u);
    EXPECT_EQ(spawner->eyes.get(), roots[1]->transform()->GetChild(0)->gameObject());
    // A handle from one root to another points into the scene, not into the template.
    EXPECT_EQ(spawner->target.get(), roots[2]);

    // The template stays as it was, outside the scene.
    const GameObject* content = Resources::Load("Scenes/Arena");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->transform()->childCount(), 3u);
    const auto* original = content->transform()->GetChild(1)->gameObject()->GetComponent<Spawner>();
    EXPECT_EQ(original->awakeCalls, 0);
    EXPECT_EQ(original->target.get(), content->transform()->GetChild(2)->gameObject());
    // Even with inactive objects included, the search finds the scene's copy and not the
    // template's Spawner.
    EXPECT_EQ(world.FindObjectsOfType<Spawner>(/*includeInactive=*/true),
              std::vector<Spawner*>{spawner});
}

TEST_F(ResourcesTest, SceneWithoutATemplateOpensEmpty) {
    world.SetBuildList({"Arena", "Void"});
    world.SetScenePopulator(PopulateSceneFromTemplate);
    LogCapture log;
    // A missing template is no failure of the load: the scene opens without roots and a warning
    // names it.
    ASSERT_TRUE(world.LoadScene("Void"));
    world.Step();
    Scene* scene = world.GetSceneByName("Void");
    ASSERT_NE(scene, nullptr);
    EXPECT_THAT(RootNames(*scene), IsEmpty());
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("'Void' has no content template")));
}

}  // namespace engine::resources_test
