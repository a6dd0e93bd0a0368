/*
 * Checks the data that rendering works from: meshes, materials, lights, particle bursts, animator
 * triggers, fog settings and the hook that draws a frame. Meshes and materials are shared by
 * pointer until a component is asked for its own, and several tests follow that path from shared
 * asset to private copy to clone. Components live in a World on the stack, and time moves only
 * when a test calls Step, so frame counts and durations can be worked out exactly. Render settings
 * and the installed renderer belong to the world and end with it.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "VectorExpect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fields/JsonFields.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TemplateJson.h"

namespace engine::render_data_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// A unit quad in the xy plane whose front faces -z (clockwise seen from there), and one
// vertex no triangle uses.
Mesh Quad() {
    Mesh mesh("Quad");
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a Mesh. Vertices come before triangles, since indices are checked
    // against the vertices already there.
    EXPECT_TRUE(mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}}));
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

TEST(MeshTest, RefusesChangesThatBreakConsistency) {
    struct Case {
        const char* what;
        std::function<bool(Mesh&)> change;
        const char* message;
    };
    // Quad has five vertices, so index 5 is the first one out of range. Cutting the vertices down
    // to one is refused because the triangles still use indices up to 3.
    const std::vector<Case> cases = {
        {"partial triangle",
         [](Mesh& m) {
             return m.SetTriangles({0, 1});
         },
         "whole triangles"},
        {"index past vertices",
         [](Mesh& m) {
             return m.SetTriangles({0, 1, 5});
         },
         "past the"},
        {"missing sub-mesh",
         [](Mesh& m) {
             return m.SetTriangles({0, 1, 2}, 1);
         },
         "sub-mesh 1"},
        {"too few vertices",
         [](Mesh& m) {
             return m.SetVertices({{0, 0, 0}});
         },
         "too few"},
        {"normals count",
         [](Mesh& m) {
             return m.SetNormals({{0, 0, 1}});
         },
         "normals"},
        {"uv count",
         [](Mesh& m) {
             return m.SetUv({{0, 0}, {1, 1}});
         },
         "texture coordinates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // A new mesh and a new log for each case keep one refusal from hiding another. The checks
        // below hold for all cases alike: the change returns false, the mesh is as it was, and
        // exactly one warning gives the reason.
        Mesh mesh = Quad();
        EXPECT_FALSE(c.change(mesh));
        EXPECT_THAT(mesh.vertices(), SizeIs(5));
        EXPECT_THAT(mesh.GetTriangles(0), ElementsAre(0, 1, 2, 0, 2, 3));
        EXPECT_THAT(mesh.normals(), IsEmpty());
        EXPECT_THAT(mesh.uv(), IsEmpty());
        EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr(c.message)));
    }
}

TEST(MeshTest, SubMeshesAndVertexChannels) {
    Mesh mesh = Quad();
    EXPECT_EQ(mesh.subMeshCount(), 1u);
    mesh.SetSubMeshCount(2);
    EXPECT_TRUE(mesh.SetTriangles({2, 3, 4}, 1));
    EXPECT_THAT(mesh.GetTriangles(1), ElementsAre(2, 3, 4));
    // Reading a sub-mesh that does not exist gives an empty list, whereas writing to one is
    // refused, as the test above shows.
    EXPECT_THAT(mesh.GetTriangles(7), IsEmpty());

    EXPECT_TRUE(mesh.SetUv(std::vector<glm::vec2>(5)));
    mesh.RecalculateNormals();
    // Same count: the channels still describe the vertices.
    EXPECT_TRUE(mesh.SetVertices(std::vector<glm::vec3>(5, glm::vec3(1.0f))));
    EXPECT_THAT(mesh.uv(), SizeIs(5));
    EXPECT_THAT(mesh.normals(), SizeIs(5));
    // Another count drops them.
    EXPECT_TRUE(mesh.SetVertices(std::vector<glm::vec3>(6)));
    EXPECT_THAT(mesh.uv(), IsEmpty());
    EXPECT_THAT(mesh.normals(), IsEmpty());
}

TEST(MeshTest, BoundsCoverEveryVertexAfterRecalculation) {
    Mesh mesh;
    mesh.RecalculateBounds();
    // With no vertices the result is the default Bounds, not the inverted infinite box that a
    // plain minimum and maximum loop would leave behind.
    EXPECT_EQ(mesh.bounds(), Bounds{});

    EXPECT_TRUE(mesh.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}}));
    EXPECT_EQ(mesh.bounds(), Bounds{}) << "bounds change only when recalculated";
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds().min(), {-1, -5, -7});
    ExpectNear(mesh.bounds().max(), {4, 2, 6});
    // The corner itself counts as inside, so Contains includes its limits.
    EXPECT_TRUE(mesh.bounds().Contains({4, 2, 6}));
    EXPECT_FALSE(mesh.bounds().Contains({4.1f, 0, 0}));
}

TEST(MeshTest, NormalsPointOutOfTheClockwiseSide) {
    Mesh mesh = Quad();
    mesh.RecalculateNormals();
    ASSERT_THAT(mesh.normals(), SizeIs(5));
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(mesh.normals()[i], {0, 0, -1});
    }
    // No triangle uses this vertex, so its sum of face normals is zero. It must stay zero, because
    // normalizing a zero vector divides by zero and gives NaN.
    ExpectNear(mesh.normals()[4], {0, 0, 0});

    // A vertex shared by two perpendicular faces of equal area takes the average.
    Mesh corner;
    EXPECT_TRUE(corner.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}));
    // Triangle 0, 1, 2 gives (0,1,0) x (1,0,0) = (0,0,-1), and triangle 0, 3, 1 gives (0,0,1) x
    // (0,1,0) = (-1,0,0). Both have length 1, so they weigh the same, and their sum is (-1,0,-1)
    // before normalizing.
    EXPECT_TRUE(corner.SetTriangles({0, 1, 2, 0, 3, 1}));
    corner.RecalculateNormals();
    ExpectNear(corner.normals()[0], glm::normalize(glm::vec3(-1, 0, -1)));
}

class MeshRendererTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the world and both materials are ready
    // here. The null slot in the middle checks that a gap keeps its place, and the second renderer
    // shares red so that a change leaking out of the first one can be seen.
    MeshRendererTest() {
        first = GameObject::Create("First")->AddComponent<MeshRenderer>();
        first->sharedMaterials = {red, nullptr, blue};
        second = GameObject::Create("Second")->AddComponent<MeshRenderer>();
        second->sharedMaterials = {red};
    }

    World world;
    std::shared_ptr<Material> red = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    std::shared_ptr<Material> blue = std::make_shared<Material>("Blue", glm::vec4(0, 0, 1, 1));
    // Plain pointers to components that belong to the world's objects; they are valid while world
    // lives and must not be deleted here.
    MeshRenderer* first;
    MeshRenderer* second;
};

TEST_F(MeshRendererTest, MaterialsCopyTheSharedOnesOnce) {
    red->SetFloat("_FillAmount", 0.25f);
    const auto own = first->materials();
    ASSERT_THAT(own, SizeIs(3));
    EXPECT_NE(own[0], red);
    EXPECT_EQ(own[1], nullptr);
    EXPECT_EQ(own[0]->name, "Red (copy)");
    EXPECT_FLOAT_EQ(own[0]->GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(first->sharedMaterials, own) << "the copies take the shared slots";

    // Changing the copy must leave red alone, both in its colour and in its named floats, so the
    // copy may not share the float storage.
    own[0]->color = glm::vec4(0, 1, 0, 1);
    own[0]->SetFloat("_FillAmount", 0.75f);
    EXPECT_EQ(red->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(red->GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(second->sharedMaterial(), red);

    EXPECT_EQ(first->materials(), own) << "a second call copies nothing";
    EXPECT_EQ(first->material(), own[0]);

    // A material put in later is copied on the next call; the copies already made stay.
    first->sharedMaterials[1] = blue;
    const auto again = first->materials();
    EXPECT_EQ(again[0], own[0]);
    EXPECT_NE(again[1], blue);
    EXPECT_EQ(again[1]->name, "Blue (copy)");
}

TEST_F(MeshRendererTest, MaterialFloatsDefaultToZero) {
    EXPECT_FALSE(red->HasFloat("_Missing"));
    EXPECT_FLOAT_EQ(red->GetFloat("_Missing"), 0.0f);
    red->SetFloat("_Glow", 2.0f);
    // Setting a name again replaces its value, so one entry remains and not two.
    red->SetFloat("_Glow", 3.0f);
    EXPECT_TRUE(red->HasFloat("_Glow"));
    EXPECT_EQ(red->floats().size(), 1u);
    EXPECT_FLOAT_EQ(red->GetFloat("_Glow"), 3.0f);
}

TEST_F(MeshRendererTest, ClonesShareAssetsButNotInstances) {
    auto mesh = std::make_shared<Mesh>(Quad());
    first->gameObject()->AddComponent<MeshFilter>()->sharedMesh = mesh;
    const std::shared_ptr<Material> instance = first->material();

    // Instantiating a component clones its whole object, which is why the copy also has the
    // MeshFilter.
    auto* copy = Instantiate(*first);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, mesh);
    EXPECT_EQ(copy->sharedMaterials, first->sharedMaterials);
    // Right after cloning, both renderers point at the same private material. Which copies a
    // renderer owns is not carried over, so the first material() call on the clone makes another
    // one.
    EXPECT_EQ(copy->sharedMaterial(), instance);
    // The original's copy is not the clone's own.
    EXPECT_NE(copy->material(), instance);
    EXPECT_EQ(first->material(), instance);
}

TEST_F(MeshRendererTest, MeshFilterCopiesTheSharedMeshOnce) {
    auto* filter = first->gameObject()->AddComponent<MeshFilter>();
    auto shared = std::make_shared<Mesh>(Quad());
    filter->sharedMesh = shared;
    const std::shared_ptr<Mesh> own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Quad (copy)");
    EXPECT_EQ(filter->mesh(), own);
    // Emptying the private mesh leaves the shared one with its 6 indices.
    EXPECT_TRUE(own->SetTriangles({}));
    EXPECT_THAT(shared->GetTriangles(0), SizeIs(6));

    auto* empty = second->gameObject()->AddComponent<MeshFilter>();
    // With no shared mesh to copy, mesh() makes an empty one, so code that builds geometry at run
    // time can fill it without a null check.
    ASSERT_NE(empty->mesh(), nullptr);
    EXPECT_EQ(empty->mesh()->vertexCount(), 0u);
}

TEST(RenderDataTest, TemplatesCarryPlainFieldsAndLeaveAssetsOut) {
    World world;
    RegisterRenderComponents();
    std::unique_ptr<GameObject> root = GameObject::CreateDetached("Effect");
    auto* camera = root->AddComponent<Camera>();
    camera->fieldOfView = 35.0f;
    camera->cullingMask = 5;
    camera->clearFlags = CameraClearFlags::SolidColor;
    auto* light = root->AddComponent<DirectionalLight>();
    light->intensity = 0.5f;
    auto* label = root->AddComponent<TextMesh>();
    label->text = "+5";
    label->anchor = TextAnchor::MiddleCenter;
    auto* burst = root->AddComponent<ParticleBurst>();
    burst->count = 42;
    burst->playOnAwake = false;
    root->AddComponent<Animator>()->controllerName = "Baby";
    root->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(Quad());
    root->AddComponent<MeshRenderer>()->sharedMaterials = {std::make_shared<Material>()};

    const Json written = WriteTemplate(*root);
    const std::string text = written.dump();
    // Meshes and materials are held by pointer and have no plain value to write, so their fields
    // are missing from the text. Reading it back therefore yields both components with their asset
    // fields empty.
    EXPECT_THAT(text, Not(HasSubstr("sharedMesh")));
    EXPECT_THAT(text, Not(HasSubstr("sharedMaterials")));

    std::unique_ptr<GameObject> read;
    ASSERT_TRUE(ReadTemplate(written, read).ok());
    EXPECT_FLOAT_EQ(read->GetComponent<Camera>()->fieldOfView, 35.0f);
    EXPECT_EQ(read->GetComponent<Camera>()->cullingMask, 5);
    EXPECT_EQ(read->GetComponent<Camera>()->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(read->GetComponent<DirectionalLight>()->intensity, 0.5f);
    EXPECT_EQ(read->GetComponent<TextMesh>()->text, "+5");
    EXPECT_EQ(read->GetComponent<TextMesh>()->anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(read->GetComponent<ParticleBurst>()->count, 42);
    EXPECT_FALSE(read->GetComponent<ParticleBurst>()->playOnAwake);
    EXPECT_EQ(read->GetComponent<Animator>()->controllerName, "Baby");
    EXPECT_EQ(read->GetComponent<MeshFilter>()->sharedMesh, nullptr);
    EXPECT_THAT(read->GetComponent<MeshRenderer>()->sharedMaterials, IsEmpty());
}

TEST(RenderDataTest, DirectionalLightShinesAlongItsForward) {
    World world;
    auto* light = GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    // A turn of +90 degrees about x carries +z to -y, so forward is the +z axis and this light
    // shines straight down.
    light->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    ExpectNear(light->direction(), {0, -1, 0});
}

TEST(RenderDataTest, ParticleBurstPlaysForItsDurationInScaledTime) {
    World world;
    // Moves the clock to 0.5 before the burst exists, so the play time checked below is a reading
    // of the world's clock and not a default of 0.
    world.Step(0.5f);
    auto* burst = GameObject::Create("Sparkle")->AddComponent<ParticleBurst>();
    EXPECT_TRUE(burst->isPlaying()) << "plays on awake";
    EXPECT_FLOAT_EQ(burst->playTime(), 0.5f);
    // Set after the burst has started and still honoured. 0.2 of 0.3 seconds have passed after the
    // first step, the paused second adds nothing, and the last step brings it to 0.4, past the
    // end.
    burst->duration = 0.3f;
    world.Step(0.2f);
    EXPECT_TRUE(burst->isPlaying());
    Time::SetTimeScale(0.0f);
    world.Step(1.0f);
    EXPECT_TRUE(burst->isPlaying()) << "paused time does not run it out";
    Time::SetTimeScale(1.0f);
    world.Step(0.2f);
    EXPECT_FALSE(burst->isPlaying());

    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    // One start on awake and one by hand. Being deactivated ends the second play, and the count
    // staying at 2 below shows that reactivation starts no new one while playOnAwake is off.
    EXPECT_EQ(burst->playCount(), 2);
    burst->gameObject()->SetActive(false);
    EXPECT_FALSE(burst->isPlaying()) << "an inactive effect stops";
    burst->playOnAwake = false;
    burst->gameObject()->SetActive(true);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->playCount(), 2);
}

TEST(RenderDataTest, AnimatorTriggersWaitUntilTaken) {
    World world;
    auto* animator = GameObject::Create("Baby")->AddComponent<Animator>();
    EXPECT_EQ(animator->lastTrigger(), "");
    animator->SetTrigger("Run");
    animator->SetTrigger("Jump");
    animator->SetTrigger("Run");
    // Setting Run again while it is pending does not add it twice or move it behind Jump, yet it
    // does become the last trigger.
    EXPECT_THAT(animator->pendingTriggers(), ElementsAre("Run", "Jump"));
    EXPECT_EQ(animator->lastTrigger(), "Run");

    animator->ResetTrigger("Run");
    EXPECT_FALSE(animator->IsTriggerSet("Run"));
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->SetTrigger("Fall");
    // Taking the triggers returns them in the order they were set and clears them together, so
    // none acts twice. lastTrigger is a record of what was set and stays.
    EXPECT_THAT(animator->ConsumeTriggers(), ElementsAre("Jump", "Fall"));
    EXPECT_THAT(animator->pendingTriggers(), IsEmpty());
    EXPECT_EQ(animator->lastTrigger(), "Fall");

    animator->SetTrigger("Cheer");
    EXPECT_TRUE(animator->ConsumeTrigger("Cheer"));
    // The first call took the trigger, so the second finds nothing.
    EXPECT_FALSE(animator->ConsumeTrigger("Cheer"));
}

// Notes what the frame had done when it drew.
class FrameRecorder final : public Renderer {
public:
    explicit FrameRecorder(std::vector<std::string>& log) : log_(log) {}
    // Writing to the log on destruction lets a test see exactly when a replaced or abandoned
    // renderer is released.
    ~FrameRecorder() override { log_.push_back("destroyed"); }
    void Render(World& world) override {
        log_.push_back("render " + std::to_string(world.clock().frameCount));
    }

private:
    // Held by reference, so the log must outlive the renderer. The test below declares it outside
    // the block that holds the world for this reason.
    std::vector<std::string>& log_;
};

class LateNote : public Behaviour {
public:
    // Has to be set before the first frame, because LateUpdate uses it without a null check.
    std::vector<std::string>* log = nullptr;

protected:
    void LateUpdate() override { log->push_back("late"); }
};

TEST(RenderDataTest, InstalledRendererDrawsAtTheEndOfEachFrame) {
    std::vector<std::string> log;
    {
        World world;
        EXPECT_EQ(InstalledRenderer(world), nullptr);
        GameObject::Create("Note")->AddComponent<LateNote>()->log = &log;
        Renderer* recorder = InstallRenderer(world, std::make_unique<FrameRecorder>(log));
        EXPECT_EQ(InstalledRenderer(world), recorder);
        world.Step();
        world.Step();
        // In both frames late comes first: drawing happens after LateUpdate, so changes made there
        // are visible in the same frame.
        EXPECT_THAT(log, ElementsAre("late", "render 1", "late", "render 2"));

        log.clear();
        // Installing a renderer destroys the one before it, which leaves "destroyed" in the log.
        // The cast is valid because InstallRenderer returns the object just passed in.
        auto* null =
            static_cast<NullRenderer*>(InstallRenderer(world, std::make_unique<NullRenderer>()));
        EXPECT_THAT(log, ElementsAre("destroyed"));
        world.Step();
        world.Step();
        EXPECT_EQ(null->framesRendered(), 2);

        // Installing null takes the renderer away, and frames go on without drawing.
        EXPECT_EQ(InstallRenderer(world, nullptr), nullptr);
        world.Step();
        InstallRenderer(world, std::make_unique<FrameRecorder>(log));
        log.clear();
        world.Step();
        // Frames 1 and 2 went to the first recorder, 3 and 4 to the null renderer, and 5 ran with
        // none, so this one is 6. If each install added its own hook, the line would appear more
        // than once.
        EXPECT_THAT(log, ElementsAre("late", "render 6")) << "one hook, however often installed";
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("destroyed")) << "the world owns its renderer";
}

TEST(RenderSettingsTest, SettingsArePerWorldAndReadBack) {
    {
        World world;
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor({0.1f, 0.2f, 0.3f, 1.0f});
        RenderSettings::SetFogStartDistance(80.0f);
        RenderSettings::SetFogEndDistance(120.0f);
        RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.5f, 1.0f});
        // A whole frame passes before reading back, so the settings must last beyond the frame in
        // which they were made.
        world.Step();
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 80.0f);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 120.0f);
        EXPECT_EQ(RenderSettings::ambientLight(), glm::vec4(0.4f, 0.4f, 0.5f, 1.0f));
        // The text uses the shortest decimals, 0.1 and not the longer expansion of the float
        // nearest to it, and keeps the fields in a fixed order.
        EXPECT_EQ(ToJson(RenderSettings::state()),
                  R"({"fog":true,"fogColor":[0.1,0.2,0.3,1.0],"fogStartDistance":80.0,)"
                  R"("fogEndDistance":120.0,"ambientLight":[0.4,0.4,0.5,1.0]})");
    }
    // The first world has ended by now, so the values must be the defaults again; settings kept in
    // a plain global would still show fog.
    World fresh;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), RenderSettingsState{}.fogStartDistance);
}

TEST(RenderSettingsTest, LinearFogFactor) {
    World world;
    // With fog off the factor is 1 at a distance far past any end, so 1 means the object's own
    // colour and 0 means full fog.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(1000.0f), 1.0f) << "fog off";
    RenderSettings::SetFog(true);
    RenderSettings::SetFogStartDistance(80.0f);
    RenderSettings::SetFogEndDistance(120.0f);
    // Between the two distances the factor is (end - distance) / (end - start): at 110 that is 10
    // / 40 = 0.25. Before the start it is held at 1 and past the end at 0.
    const std::vector<std::pair<float, float>> ramp = {{0.0f, 1.0f},   {80.0f, 1.0f},
                                                       {100.0f, 0.5f}, {110.0f, 0.25f},
                                                       {120.0f, 0.0f}, {500.0f, 0.0f}};
    for (const auto& [distance, factor] : ramp) {
        EXPECT_FLOAT_EQ(RenderSettings::FogFactor(distance), factor) << distance;
    }
    // Start and end are now equal, so the formula would divide by zero. The ramp becomes a step
    // instead: clear at 79 and full fog from 80 on.
    RenderSettings::SetFogEndDistance(80.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(79.0f), 1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(80.0f), 0.0f);
}

}  // namespace
}  // namespace engine::render_data_test
