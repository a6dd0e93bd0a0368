/*
 * Checks how a road stretch turns its control points into samples 0.5 apart, builds a mesh from
 * them and answers lookups by a fraction of its length. The build tests go through CreateRoad,
 * which fills the samples, tangents, normals and pieces and leaves its mesh in the object's
 * MeshFilter. The lookup tests skip the build and write the sample arrays by hand, so that each
 * expected value can be worked out from three samples. The element tests put children under the
 * road and let Init or InitEditor place them with the same lookups. Expected positions are in the
 * road's own frame in the build tests and in world space in the lookup tests.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"
#include "game/track/CurvePath.h"
#include "game/track/GroupPath.h"
#include "game/track/LinearPath.h"

namespace group_path_test {

using glm::vec3;
using RoadCreator::GroupPath;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::SizeIs;

constexpr vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr vec3 kForward{0.0f, 0.0f, 1.0f};

// An element that counts its preparations.
class Probe : public Element {
public:
    // Counted rather than flagged, so that a second preparation of the same element would show.
    int inits = 0;
    void Init() override { ++inits; }
    void OnHit(engine::GameObject& /*collider*/) override {}
};

// The forward axis of a rotation.
vec3 ForwardOf(const glm::quat& rotation) {
    return rotation * kForward;
}

// A road stretch with its mesh holder, as the level data makes it.
class GroupPathTest : public ::testing::Test {
protected:
    // The road leaves its mesh in the MeshFilter on its own object, which is where Mesh() reads
    // it.
    GroupPathTest() {
        roadObject->AddComponent<engine::MeshFilter>();
        road = roadObject->AddComponent<GroupPath>();
    }

    // Dereferences the shared mesh without a check, so call it only after CreateRoad. Even a build
    // with too few points has to leave a mesh there, an empty one.
    [[nodiscard]] const engine::Mesh& Mesh() const {
        return *roadObject->GetComponent<engine::MeshFilter>()->sharedMesh;
    }

    // Declared before the objects: members are initialised in this order, so the world exists when
    // roadObject's initialiser runs, and it is destroyed after the members below.
    engine::World world;
    engine::GameObject* roadObject = engine::GameObject::Create("Road");
    GroupPath* road = nullptr;
};

// --- Samples ---

TEST_F(GroupPathTest, TwoControlPointsGiveOneStraightPieceFromTheFirstToTheLast) {
    // 4.5 units at a spacing of 0.5 make nine steps, and the start adds the tenth sample.
    road->points = {{0, 0, 0}, {0, 0, 4.5f}};
    road->CreateRoad();

    ASSERT_THAT(road->evenlySpacedPoints, SizeIs(10));
    for (std::size_t k = 0; k < 10; ++k) {
        ExpectNear(road->evenlySpacedPoints[k], {0.0f, 0.0f, 0.5f * static_cast<float>(k)});
    }
    EXPECT_THAT(road->tangents, SizeIs(10));
    EXPECT_THAT(road->tangents, Each(kForward));
    // Every sample counts: ten samples make 5, not 4.5.
    EXPECT_FLOAT_EQ(road->Length(), 5.0f);
    ASSERT_THAT(road->paths, SizeIs(1));
    // The pieces are held through a common base, so the cast tells which kind the build chose.
    EXPECT_NE(dynamic_cast<RoadCreator::LinearPath*>(road->paths[0].get()), nullptr);
}

TEST_F(GroupPathTest, AnLCornerIsStraightToEightyPercentThenACurveThenStraightToTheEnd) {
    // The corner share stays at its default here. The expected curve shows its effect: the first
    // straight stops 20 % before the corner, and the curve ends 20 % into the second segment, at x
    // = 2.
    road->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    road->CreateRoad();
    const std::vector<vec3>& s = road->evenlySpacedPoints;

    ASSERT_THAT(road->paths, SizeIs(3));
    EXPECT_NE(dynamic_cast<RoadCreator::LinearPath*>(road->paths[0].get()), nullptr);
    const auto* curve = dynamic_cast<RoadCreator::CurvePath*>(road->paths[1].get());
    ASSERT_NE(curve, nullptr);
    EXPECT_NE(dynamic_cast<RoadCreator::LinearPath*>(road->paths[2].get()), nullptr);
    // The curve's control points are its start, the corner and its end. The start is z = 8.5
    // rather than 8, because sample 16 already stands on z = 8.
    EXPECT_THAT(curve->points, ElementsAre(vec3(0, 0, 8.5f), vec3(0, 0, 10), vec3(2, 0, 10)));

    // The first piece runs to 80 % of the first segment, z = 8.
    for (std::size_t k = 0; k <= 16; ++k) {
        ExpectNear(s[k], {0.0f, 0.0f, 0.5f * static_cast<float>(k)});
    }
    // The curve starts one spacing further and stays inside its corner.
    const std::size_t curveCount = curve->evenlySpacedPoints.size();
    // The curve fills the indices 17 to 16 + curveCount. More than two samples are needed so that
    // the pair taken below for its last direction, 15 + curveCount and 16 + curveCount, both
    // belong to the curve.
    ASSERT_GT(curveCount, 2u);
    ExpectNear(s[17], {0.0f, 0.0f, 8.5f});
    for (std::size_t k = 17; k < 17 + curveCount; ++k) {
        EXPECT_GE(s[k].x, -1e-5f) << k;
        EXPECT_LE(s[k].x, 2.0f) << k;
        EXPECT_GE(s[k].z, 8.5f - 1e-5f) << k;
        EXPECT_LE(s[k].z, 10.0f + 1e-5f) << k;
    }
    // The last piece starts one spacing past the curve along its last direction and ends on P[2].
    const vec3 curveEnd = s[16 + curveCount];
    const vec3 direction = glm::normalize(curveEnd - s[15 + curveCount]);
    ExpectNear(s[17 + curveCount], curveEnd + direction * 0.5f, 1e-4f);
    ExpectNear(s.back(), {10.0f, 0.0f, 10.0f});
    // The last piece starts half a unit past the curve's end and aims at the last control point,
    // so its direction is taken from its own two ends and not assumed to be exactly +x.
    const vec3 lastPiece = glm::normalize(s.back() - s[17 + curveCount]);
    for (std::size_t k = 17 + curveCount; k < s.size(); ++k) {
        ExpectNear(road->tangents[k], lastPiece);
    }

    // Covers the joints between the pieces as well as their insides: no step may be longer than
    // one spacing.
    for (std::size_t k = 1; k < s.size(); ++k) {
        EXPECT_LE(glm::distance(s[k - 1], s[k]), 0.5f + 1e-4f) << k;
    }
    EXPECT_THAT(road->tangents, SizeIs(s.size()));
    // The length follows from the sample count alone, as on the straight road, and not from the
    // distances measured along the corner.
    EXPECT_FLOAT_EQ(road->Length(), 0.5f * static_cast<float>(s.size()));
}

TEST_F(GroupPathTest, CornerShareOutsideZeroToOneActsAsItsNearestEnd) {
    const struct {
        float given;
        float acts;
    } cases[] = {{-0.5f, 0.0f}, {1.5f, 1.0f}};
    // Fresh stretches each: the build state carries over from one build to the next.
    const auto samples = [](float share) {
        // These objects get no MeshFilter, because only the samples are calculated and no mesh is
        // built.
        auto* built = engine::GameObject::Create("Corner")->AddComponent<GroupPath>();
        built->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
        built->turnCurvePercent = share;
        built->CalculateEvenlySpacedPoints();
        return built->evenlySpacedPoints;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Compared exactly and not within a tolerance: a share of -0.5 has to run through the very
        // same numbers as 0, and 1.5 through those of 1.
        EXPECT_EQ(samples(c.given), samples(c.acts));
    }
}

// The second build starts the samples and normals afresh, so they stay at ten, while the list of
// pieces grows by one with each build. This is the state that the corner share test avoids by
// using new stretches.
TEST_F(GroupPathTest, RebuildingReplacesTheSamplesAndKeepsEveryPiece) {
    road->points = {{0, 0, 0}, {0, 0, 4.5f}};
    road->CreateRoad();
    road->CreateRoad();
    EXPECT_THAT(road->evenlySpacedPoints, SizeIs(10));
    EXPECT_THAT(road->normals, SizeIs(10));
    EXPECT_THAT(road->paths, SizeIs(2));
}

// --- Mesh ---

TEST_F(GroupPathTest, StraightRoadOfTenSamplesIsASlabSixWideAndFiveDeep) {
    road->points = {{0, 0, 0}, {0, 0, 4.5f}};
    road->CreateRoad();
    const engine::Mesh& mesh = Mesh();
    constexpr std::size_t kSamples = 10;

    // Each sample has a cross-section of four corners, stored twice: vertices 0 to 3 for the top
    // and bottom and 4 to 7 for the side walls, because the two faces that meet at an edge need
    // different normals. Ten samples give 80, and the cap adds 4.
    ASSERT_EQ(mesh.vertexCount(), 8 * kSamples + 4);
    ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
    ASSERT_EQ(mesh.uv().size(), mesh.vertexCount());
    EXPECT_THAT(road->normals, SizeIs(kSamples));
    EXPECT_THAT(road->normals, Each(kUp));

    const std::vector<vec3>& v = mesh.vertices();
    const std::vector<vec3>& n = mesh.normals();
    for (std::size_t k = 0; k < kSamples; ++k) {
        SCOPED_TRACE(k);
        const std::size_t i = 8 * k;
        const float z = 0.5f * static_cast<float>(k);
        // The side vector of a road along +z points to -x.
        ExpectNear(v[i], {-3.0f, 0.0f, z});
        ExpectNear(v[i + 1], {3.0f, 0.0f, z});
        ExpectNear(v[i + 2], {-3.0f, -5.0f, z});
        ExpectNear(v[i + 3], {3.0f, -5.0f, z});
        for (std::size_t c = 0; c < 4; ++c) {
            // The wall copies lie at the same places as the corners; only their normals differ.
            ExpectNear(v[i + 4 + c], v[i + c]);
        }
        // Divided by the sample count and not by the count less one, so the last row of ten reads
        // 0.9 and never reaches 1.
        const float row = static_cast<float>(k) / static_cast<float>(kSamples);
        EXPECT_EQ(mesh.uv()[i], glm::vec2(0.0f, row));
        EXPECT_EQ(mesh.uv()[i + 1], glm::vec2(1.0f, row));
        EXPECT_EQ(mesh.uv()[i + 2], glm::vec2(0.0f));
        ExpectNear(n[i], kUp);
        ExpectNear(n[i + 1], kUp);
        ExpectNear(n[i + 2], -kUp);
        ExpectNear(n[i + 3], -kUp);
        ExpectNear(n[i + 4], {-1, 0, 0});
        ExpectNear(n[i + 5], {1, 0, 0});
        ExpectNear(n[i + 6], {-1, 0, 0});
        ExpectNear(n[i + 7], {1, 0, 0});
    }
    // The cap repeats the first cross-section, facing along the road.
    for (std::size_t c = 0; c < 4; ++c) {
        ExpectNear(v[80 + c], v[c]);
        ExpectNear(n[80 + c], kForward);
    }

    // The box ends at the last sample, z = 4.5, although the road's Length() is 5.
    ExpectNear(mesh.bounds().min(), {-3, -5, 0});
    ExpectNear(mesh.bounds().max(), {3, 0, 4.5f});
}

TEST_F(GroupPathTest, SubMeshesHoldTheSurfaceWithItsCapTheWallsAndSixZeros) {
    road->points = {{0, 0, 0}, {0, 0, 4.5f}};
    road->CreateRoad();
    const engine::Mesh& mesh = Mesh();
    ASSERT_EQ(mesh.subMeshCount(), 3u);

    const std::vector<std::uint32_t>& surface = mesh.GetTriangles(0);
    // Nine gaps between ten samples take two triangles each, 54 indices, and the cap's two
    // triangles add 6.
    ASSERT_THAT(surface, SizeIs(60));
    // One cross-section is 8 vertices on from the one before, so the quad after sample k joins 8k
    // and 8k + 1 with 8k + 8 and 8k + 9.
    EXPECT_THAT(std::vector<std::uint32_t>(surface.begin(), surface.begin() + 12),
                ElementsAre(0, 8, 1, 1, 8, 9, 8, 16, 9, 9, 16, 17));
    // Index 48 is where the ninth and last quad begins, after eight quads of 6 indices. It joins
    // the vertices of sample 8, from 64, to those of sample 9, from 72.
    EXPECT_THAT(std::vector<std::uint32_t>(surface.begin() + 48, surface.begin() + 54),
                ElementsAre(64, 72, 65, 65, 72, 73));
    EXPECT_THAT(std::vector<std::uint32_t>(surface.end() - 6, surface.end()),
                ElementsAre(80, 81, 82, 81, 83, 82));

    const std::vector<std::uint32_t>& walls = mesh.GetTriangles(1);
    // Each of the nine gaps has a wall on both sides, four triangles or 12 indices, which makes
    // 108. Six more indices follow at the end.
    ASSERT_THAT(walls, SizeIs(114));
    EXPECT_THAT(std::vector<std::uint32_t>(walls.begin(), walls.begin() + 12),
                ElementsAre(4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5));
    EXPECT_THAT(std::vector<std::uint32_t>(walls.begin() + 96, walls.begin() + 108),
                ElementsAre(68, 70, 78, 76, 68, 78, 69, 79, 71, 77, 79, 69));
    // The trailing triangles name vertex 0 three times, so they have no area and draw nothing. The
    // whole third sub-mesh below is of the same kind.
    EXPECT_THAT(std::vector<std::uint32_t>(walls.end() - 6, walls.end()), Each(0u));

    EXPECT_THAT(mesh.GetTriangles(2), ElementsAre(0, 0, 0, 0, 0, 0));
}

// One point gives no segment to sample. The build still has to finish and replace the mesh by an
// empty one, so that Mesh() has something to return.
TEST_F(GroupPathTest, TooFewControlPointsBuildNoGeometry) {
    road->points = {{1, 2, 3}};
    road->CreateRoad();
    EXPECT_EQ(Mesh().vertexCount(), 0u);
    EXPECT_FLOAT_EQ(road->Length(), 0.0f);
}

// --- Lookups ---

// Three hand-made samples with three different tangents, on a stretch at x = 10 turned a
// quarter to the right, so that world conversion and the index of each lookup show.
class GroupPathLookupTest : public GroupPathTest {
protected:
    // The quarter turn takes local +z to world +x and local +x to world -z. The samples are
    // unevenly spaced, 1 and then about 2.83 apart, so a lookup that went by distance instead of
    // by index would give other points.
    GroupPathLookupTest() {
        roadObject->transform()->SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));
        road->evenlySpacedPoints = {{0, 0, 0}, {0, 0, 1}, {2, 0, 3}};
        road->tangents = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
        road->normals = {kUp, kUp, kUp};
    }

    [[nodiscard]] vec3 World(const vec3& local) const {
        return roadObject->transform()->TransformPoint(local);
    }
    [[nodiscard]] vec3 WorldDirection(const vec3& local) const {
        return roadObject->transform()->TransformDirection(local);
    }
};

// The fraction is spread over the steps between samples: 0.25 of two steps is 0.5, halfway from
// the first sample to the second, and 0.75 is 1.5, halfway from the second to the third.
TEST_F(GroupPathLookupTest, PointLookupWalksTheSamplesInWorldSpace) {
    const struct {
        float t;
        vec3 local;
    } cases[] = {
        {0.0f, {0, 0, 0}},
        {0.25f, {0, 0, 0.5f}},
        {0.5f, {0, 0, 1}},
        {0.75f, {1, 0, 2}},
        {1.0f, {2, 0, 3}},
        // Outside [0, 1] the nearest end; NaN the start.
        {-0.5f, {0, 0, 0}},
        {1.5f, {2, 0, 3}},
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(road->GetPointAtTime(c.t), World(c.local));
    }
    // Pins World() itself to a known place, since the expected values above are all made with it.
    ExpectNear(World({0, 0, 0}), {10, 0, 0});
}

TEST_F(GroupPathLookupTest, DirectionLookupIsTakenAboutOneSampleAhead) {
    const struct {
        float t;
        vec3 localForward;
    } cases[] = {
        // ceil(0 · 3) = 0 with weight 1: tangent 1.
        {0.0f, {1, 0, 0}},
        // ceil(0.2 · 3) = 1, weight 0.6 towards tangent 2.
        {0.2f, glm::normalize(glm::mix(vec3(1, 0, 0), vec3(0, 0, -1), 0.6f))},
        // ceil(1.5) = 2, lowered to 1; weight 1.5 clamped to 1.
        {0.5f, {0, 0, -1}},
        {1.0f, {0, 0, -1}},
        {-1.0f, {1, 0, 0}},
        {2.0f, {0, 0, -1}},
    };
    // The direction scales the fraction by the sample count, 3, where the point lookup uses the
    // two steps between samples. The weight is 1 plus the scaled fraction less the index: 1 + 0.6
    // - 1 = 0.6 for the second case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const glm::quat rotation = road->GetDirectionAtTime(c.t);
        ExpectNear(ForwardOf(rotation), WorldDirection(c.localForward));
        // The stretch is turned only about the vertical and its normals all point up, so the up
        // axis must not lean.
        ExpectNear(rotation * kUp, kUp);
    }
}

TEST_F(GroupPathLookupTest, SurfaceIsThePointAndTheUpAxisOfTheDirection) {
    // A banked middle sample, so that the up axis leans away from the blended normal.
    road->normals = {kUp, glm::normalize(vec3(0, 1, 1)), glm::normalize(vec3(1, 1, 0))};
    // Measures the surface against the two separate lookups and not against fixed numbers:
    // whatever they answer, the combined lookup has to give the same.
    const auto expectSurface = [this](float t) {
        SCOPED_TRACE(t);
        const LevelPart::Surface surface = road->SurfaceAtTime(t);
        ExpectNear(surface.point, road->GetPointAtTime(t));
        ExpectNear(surface.up, road->GetDirectionAtTime(t) * kUp);
    };
    for (const float t : {0.0f, 0.2f, 0.4f, 0.5f, 0.9f, 1.0f, -1.0f, 2.0f}) {
        expectSurface(t);
    }
    // Without a direction (a zero tangent, a tangent along the normal) the rotation decides.
    road->tangents = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    expectSurface(0.5f);
    road->tangents = {kUp, kUp, kUp};
    road->normals = {kUp, kUp, kUp};
    expectSurface(0.5f);
}

TEST_F(GroupPathLookupTest, FewerThanTwoSamplesAnswerWithTheStretchItself) {
    // A lone sample is still a place, so the point lookup returns it, but the direction ignores
    // its tangent and gives the stretch's own rotation.
    road->evenlySpacedPoints = {{0, 0, 2}};
    road->tangents = {{1, 0, 0}};
    ExpectNear(road->GetPointAtTime(0.5f), World({0, 0, 2}));
    const glm::quat own = roadObject->transform()->rotation();
    EXPECT_EQ(road->GetDirectionAtTime(0.5f), own);
    ExpectNear(road->SurfaceAtTime(0.5f).up, own * kUp);

    road->evenlySpacedPoints.clear();
    road->tangents.clear();
    // With no sample left, the point is the stretch's own position.
    ExpectNear(road->GetPointAtTime(0.5f), {10, 0, 0});
    EXPECT_EQ(road->GetDirectionAtTime(0.5f), own);
}

// Both answers come from the control points and not from the samples, which end at (2, 0, 3) here.
// Local z = 10 adds 10 to world x, and local x = 10 takes 10 from world z, which gives (20, 0,
// -10).
TEST_F(GroupPathLookupTest, EndAndOutDirectionFollowTheLastControlSegmentInWorldSpace) {
    road->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    // Turned right, local +x is world -z.
    ExpectNear(road->EndPoint(), {20, 0, -10});
    ExpectNear(road->OutDirection(), {0, 0, -1});

    road->points = {{1, 0, 0}};
    // A single point has no last segment. The answer is then world +z, although the stretch itself
    // is turned.
    ExpectNear(road->OutDirection(), kForward);
}

// --- Elements ---

TEST_F(GroupPathTest, InitPlacesEachElementAtItsDistanceAndPreparesItOnce) {
    road->points = {{0, 0, 0}, {0, 0, 4.5f}};
    // The probes are children of the road, which is how Init finds them; nothing registers them
    // with it.
    auto add = [this](float position) {
        auto* probe =
            engine::GameObject::Create("Probe", roadObject->transform())->AddComponent<Probe>();
        probe->SetPosition(position);
        return probe;
    };
    Probe* middle = add(2.5f);
    Probe* beyond = add(100.0f);
    Probe* hidden = add(1.0f);
    // An inactive element is left out entirely: it is not prepared, and the road's list holds only
    // the other two.
    hidden->gameObject()->SetActive(false);

    road->Init();

    EXPECT_TRUE(road->Initialized());
    // The distance is divided by Length(), so 2.5 of 5 is the fraction 0.5. Since the ten samples
    // span only 4.5, the element stands at z = 2.25 and not at 2.5.
    ExpectNear(middle->transform()->position(), road->GetPointAtTime(0.5f));
    // Past the end of the road the element stands on its last sample.
    ExpectNear(beyond->transform()->position(), {0, 0, 4.5f});
    ExpectNear(ForwardOf(beyond->transform()->rotation()), kForward);
    EXPECT_EQ(middle->inits, 1);
    EXPECT_EQ(beyond->inits, 1);
    EXPECT_EQ(hidden->inits, 0);
    EXPECT_THAT(road->elements, SizeIs(2));
}

TEST_F(GroupPathTest, ElementsOfAGroupArePlacedAtTheGroupsDistancePlusTheirOwn) {
    road->points = {{0, 0, 0}, {0, 0, 9.5f}};
    auto* group =
        engine::GameObject::Create("Group", roadObject->transform())->AddComponent<GroupElement>();
    group->SetPosition(4.0f);
    auto* probe = engine::GameObject::Create("Probe", group->transform())->AddComponent<Probe>();
    probe->SetPosition(1.0f);

    road->InitEditor();

    // Twenty samples make a length of 10. The distances 4 and 1 add up to 5, the fraction 0.5,
    // which falls on z = 4.75 of the 9.5 that the samples span.
    ExpectNear(probe->transform()->position(), {0, 0, 5.0f * 9.5f / 10.0f});
    // InitEditor places the elements without preparing them, unlike Init.
    EXPECT_EQ(probe->inits, 0);
}

}  // namespace group_path_test
