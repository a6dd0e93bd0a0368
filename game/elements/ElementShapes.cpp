/*
 * Builds the gem and ramp meshes in code from flat facets. The shape functions work out corner
 * points and pass them to a FacetBuilder, which collects triangles and finally turns them into a
 * mesh. Corner order matters throughout, as it decides which side of a facet is its front. The two
 * public functions build their mesh on the first call and hand out that same mesh afterwards.
 */
#include "game/elements/ElementShapes.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace {

constexpr int kGemSides = 8;
constexpr float kGirdleRadius = 0.5f;
constexpr float kGirdleHeight = 0.15f;
constexpr float kTableRadius = 0.28f;
constexpr float kTableHeight = 0.4f;
constexpr float kTipHeight = -0.5f;

// Flat-shaded triangles: each gets its own three vertices so that its facet shows.
class FacetBuilder {
public:
    // A triangle whose front is the side its corners run clockwise from.
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        // Index of the first corner added below, so it must be read before the insertion; the
        // second triangle gets 3, 4 and 5.
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), {a, b, c});
        indices_.insert(indices_.end(), {first, first + 1, first + 2});
    }
    // Splits the quad along the diagonal from `a` to `c`. The corners go round the edge in the
    // same sense as for Triangle and should lie in one plane, or the two halves get different
    // normals.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the collected data into the mesh and so uses the builder up, which is why it is called
    // on an rvalue. Normals and bounds come last because they are computed from the vertices and
    // triangles.
    [[nodiscard]] std::shared_ptr<engine::Mesh> Build(std::string name) && {
        auto mesh = std::make_shared<engine::Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices_));
        mesh->SetTriangles(std::move(indices_));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

// `turn` counts sides, not radians, and may be fractional: 0 points along +z, 2 is a quarter
// circle and points along +x, and 0.5 lies midway between two corners.
glm::vec3 OnRing(float radius, float height, float turn) {
    const float angle = turn * glm::two_pi<float>() / static_cast<float>(kGemSides);
    return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

std::shared_ptr<engine::Mesh> MakeGem() {
    FacetBuilder gem;
    const glm::vec3 tip{0.0f, kTipHeight, 0.0f};
    const glm::vec3 tableCentre{0.0f, kTableHeight, 0.0f};
    // Each step adds one slice: a piece of the flat top, two crown facets and one facet down to
    // the tip, so 8 steps give 32 triangles. The last step closes the ring, as turn 8 is a full
    // circle.
    for (int i = 0; i < kGemSides; ++i) {
        const auto here = static_cast<float>(i);
        const glm::vec3 girdle0 = OnRing(kGirdleRadius, kGirdleHeight, here);
        const glm::vec3 girdle1 = OnRing(kGirdleRadius, kGirdleHeight, here + 1.0f);
        // The table's corners sit between the girdle's, so the crown's facets alternate.
        const glm::vec3 table0 = OnRing(kTableRadius, kTableHeight, here + 0.5f);
        // The same corner as the previous step's `table0`, so neighbouring slices meet.
        const glm::vec3 tableBack = OnRing(kTableRadius, kTableHeight, here - 0.5f);
        gem.Triangle(tableCentre, table0, tableBack);
        gem.Triangle(girdle0, tableBack, table0);
        gem.Triangle(girdle0, table0, girdle1);
        gem.Triangle(tip, girdle0, girdle1);
    }
    return std::move(gem).Build("Gem");
}

std::shared_ptr<engine::Mesh> MakeRamp() {
    FacetBuilder ramp;
    const glm::vec3 lowLeft{-0.5f, 0.0f, -0.5f};
    const glm::vec3 lowRight{0.5f, 0.0f, -0.5f};
    const glm::vec3 backLeft{-0.5f, 0.0f, 0.5f};
    const glm::vec3 backRight{0.5f, 0.0f, 0.5f};
    const glm::vec3 topLeft{-0.5f, 1.0f, 0.5f};
    const glm::vec3 topRight{0.5f, 1.0f, 0.5f};
    // The slope comes first, then the upright back, the two sides and the underside. The sides
    // list their corners in opposite senses so that both face outwards.
    ramp.Quad(lowLeft, topLeft, topRight, lowRight);
    ramp.Quad(backRight, topRight, topLeft, backLeft);
    ramp.Triangle(lowLeft, backLeft, topLeft);
    ramp.Triangle(lowRight, topRight, backRight);
    ramp.Quad(lowLeft, lowRight, backRight, backLeft);
    return std::move(ramp).Build("Ramp");
}

}  // namespace

std::shared_ptr<engine::Mesh> GemMesh() {
    // The static keeps a reference until the process ends. Callers share the mesh, so a change
    // made through one pointer shows for all of them.
    static const std::shared_ptr<engine::Mesh> mesh = MakeGem();
    return mesh;
}

std::shared_ptr<engine::Mesh> RampMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = MakeRamp();
    return mesh;
}
