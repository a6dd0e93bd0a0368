#include <cmath>
#include <cstddef>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "engine/render/Primitives.h"

namespace engine::primitives_test {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    std::string name;
    glm::vec3 extents;
    // Closed shapes around the origin: every normal points away from it.
    bool closed;
};

// Bounds as stated, unit normals pointing away from the shape, and triangles whose fronts
// (the side their corners run clockwise from) face their normals, so that back-face culling
// keeps the outside.
void ExpectWellFormed(const Mesh& mesh, const PrimitiveCase& shape) {
    ExpectNear(mesh.bounds().center, glm::vec3(0.0f));
    ExpectNear(mesh.bounds().extents, shape.extents);
    ASSERT_EQ(mesh.normals().size(), mesh.vertexCount());
    ASSERT_EQ(mesh.uv().size(), mesh.vertexCount());
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3& normal = mesh.normals()[i];
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f) << "vertex " << i;
        if (shape.closed) {
            EXPECT_GT(glm::dot(normal, mesh.vertices()[i]), 0.0f) << "vertex " << i;
        } else {
            ExpectNear(normal, {0.0f, 1.0f, 0.0f});
        }
    }
    const auto& indices = mesh.GetTriangles(0);
    ASSERT_FALSE(indices.empty());
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 front =
            glm::cross(v[indices[i + 1]] - v[indices[i]], v[indices[i + 2]] - v[indices[i]]);
        ASSERT_GT(glm::length(front), 0.0f) << "degenerate triangle " << i / 3;
        const glm::vec3 normals = n[indices[i]] + n[indices[i + 1]] + n[indices[i + 2]];
        EXPECT_GT(glm::dot(front, normals), 0.0f) << "triangle " << i / 3;
    }
}

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShapes, AreWellFormed) {
    const auto mesh = PrimitiveMesh(GetParam().type);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, GetParam().name);
    ExpectWellFormed(*mesh, GetParam());
}

// Round shapes have a coarser stand-in of the same size for objects drawn small.
TEST_P(PrimitiveShapes, CoarseStandInsAreWellFormedAndSmaller) {
    const auto mesh = PrimitiveMesh(GetParam().type);
    const auto coarse = CoarsePrimitiveMesh(*mesh);
    const bool round =
        GetParam().type != PrimitiveType::Cube && GetParam().type != PrimitiveType::Plane;
    ASSERT_EQ(coarse != nullptr, round);
    if (round) {
        ExpectWellFormed(*coarse, GetParam());
        EXPECT_LT(coarse->GetTriangles(0).size(), mesh->GetTriangles(0).size());
    }
}

// Each level of detail of a round shape is a well-formed mesh with fewer triangles and a larger
// outline error than the one before; the chain of a coarser mesh starts at that mesh.
TEST_P(PrimitiveShapes, DetailsGrowCoarserFromTheMeshAsked) {
    const auto mesh = PrimitiveMesh(GetParam().type);
    const auto details = PrimitiveDetails(*mesh);
    const bool round =
        GetParam().type != PrimitiveType::Cube && GetParam().type != PrimitiveType::Plane;
    ASSERT_EQ(details.empty(), !round);
    if (!round) {
        return;
    }
    ASSERT_GE(details.size(), 3u);
    EXPECT_EQ(details.front().mesh, mesh);
    EXPECT_GT(details.front().outlineError, 0.0f);
    for (std::size_t i = 1; i < details.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectWellFormed(*details[i].mesh, GetParam());
        EXPECT_LT(details[i].mesh->GetTriangles(0).size(),
                  details[i - 1].mesh->GetTriangles(0).size());
        EXPECT_GT(details[i].outlineError, details[i - 1].outlineError);
    }
    const auto coarse = CoarsePrimitiveMesh(*mesh);
    const auto fromCoarse = PrimitiveDetails(*coarse);
    ASSERT_FALSE(fromCoarse.empty());
    EXPECT_EQ(fromCoarse.front().mesh, coarse);
    EXPECT_EQ(fromCoarse.back().mesh, details.back().mesh);
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, PrimitiveShapes,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, "Cube", {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Cone, "Cone", {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Plane, "Plane", {5.0f, 0.0f, 5.0f}, false}),
    [](const auto& shape) { return shape.param.name; });

TEST(PrimitiveMeshes, AreSharedPerShapeAndCopiesHaveNoStandIn) {
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Cube), PrimitiveMesh(PrimitiveType::Cube));
    EXPECT_NE(PrimitiveMesh(PrimitiveType::Cube), PrimitiveMesh(PrimitiveType::Sphere));
    // A copy may be edited, so the shape it had no longer says what it looks like.
    const Mesh copy = *PrimitiveMesh(PrimitiveType::Sphere);
    EXPECT_EQ(CoarsePrimitiveMesh(copy), nullptr);
    EXPECT_TRUE(PrimitiveDetails(copy).empty());
}

}  // namespace
}  // namespace engine::primitives_test
