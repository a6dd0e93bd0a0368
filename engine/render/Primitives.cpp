#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// How finely round shapes are divided: corners around them and rings from pole to pole of a
// sphere (half of them per half sphere of a capsule; a cylinder and a cone have none).
struct Detail {
    int segments;
    int rings;
};
constexpr Detail kFine{16, 10};
constexpr Detail kMedium{12, 8};
constexpr Detail kCoarse{8, 6};
constexpr Detail kTiny{4, 4};

// The largest gap between a round shape of diameter 1 and its mesh at `detail`, which is as far
// as its outline can fall inside the true one: at the middle of a face, between two corners
// around and, where the shape is rounded from pole to pole, between two rings.
float OutlineError(Detail detail, bool rounded) {
    const float around = std::cos(kPi / static_cast<float>(detail.segments));
    const float across = rounded ? std::cos(kPi / static_cast<float>(2 * detail.rings)) : 1.0f;
    return 0.5f * (1.0f - around * across);
}

// Geometry being assembled, vertex by vertex.
class MeshBuilder {
public:
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal,
                            const glm::vec2& uv) {
        positions_.push_back(position);
        normals_.push_back(normal);
        uvs_.push_back(uv);
        return vertexCount() - 1;
    }
    [[nodiscard]] std::uint32_t vertexCount() const noexcept {
        return static_cast<std::uint32_t>(positions_.size());
    }

    // A triangle whose corners run clockwise seen from its front.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.insert(indices_.end(), {a, b, c});
    }
    // A quad given by its corners clockwise seen from its front: top-left, top-right,
    // bottom-right, bottom-left.
    void AddQuad(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomRight,
                 std::uint32_t bottomLeft) {
        AddTriangle(topLeft, topRight, bottomRight);
        AddTriangle(topLeft, bottomRight, bottomLeft);
    }

    [[nodiscard]] std::shared_ptr<Mesh> Build(std::string name) && {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetUv(std::move(uvs_));
        mesh->SetTriangles(std::move(indices_));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

// A flat grid of `cells` x `cells` quads; `right` and `up` are its half extents along its
// edges as seen from its front.
void AddGrid(MeshBuilder& builder, const glm::vec3& center, const glm::vec3& right,
             const glm::vec3& up, int cells) {
    const glm::vec3 normal = glm::normalize(glm::cross(up, right));
    const auto row = static_cast<std::uint32_t>(cells + 1);
    const std::uint32_t first = builder.vertexCount();
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(cells),
                               static_cast<float>(j) / static_cast<float>(cells));
            builder.AddVertex(center + right * (uv.x * 2.0f - 1.0f) + up * (uv.y * 2.0f - 1.0f),
                              normal, uv);
        }
    }
    for (std::uint32_t j = 0; j < row - 1; ++j) {
        for (std::uint32_t i = 0; i < row - 1; ++i) {
            const std::uint32_t bottomLeft = first + j * row + i;
            builder.AddQuad(bottomLeft + row, bottomLeft + row + 1, bottomLeft + 1, bottomLeft);
        }
    }
}

// A circle of vertices around the y axis: its height, radius and the normal there given by
// its outward (radial) and upward parts.
struct Ring {
    float y;
    float radius;
    glm::vec2 normal;
    // Texture coordinate along the profile.
    float v;
};

// A surface of revolution through rings given from the top down. Neighbouring rings are
// joined; a ring of radius 0 is a pole.
void AddLathe(MeshBuilder& builder, const std::vector<Ring>& rings, int segments) {
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    const std::uint32_t first = builder.vertexCount();
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            // Angle 0 faces -z; growing angles turn right as seen from there.
            const float angle = u * 2.0f * kPi;
            const glm::vec3 around(std::sin(angle), 0.0f, -std::cos(angle));
            builder.AddVertex(
                around * ring.radius + glm::vec3(0.0f, ring.y, 0.0f),
                glm::normalize(around * ring.normal.x + glm::vec3(0.0f, ring.normal.y, 0.0f)),
                {u, ring.v});
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t topLeft = first + static_cast<std::uint32_t>(r) * columns + j;
            const std::uint32_t bottomLeft = topLeft + columns;
            if (rings[r].radius == 0.0f) {
                builder.AddTriangle(topLeft, bottomLeft + 1, bottomLeft);
            } else if (rings[r + 1].radius == 0.0f) {
                builder.AddTriangle(topLeft, topLeft + 1, bottomLeft + 1);
            } else {
                builder.AddQuad(topLeft, topLeft + 1, bottomLeft + 1, bottomLeft);
            }
        }
    }
}

// The rings of a sphere of diameter 1 whose upper and lower halves are pulled apart by
// `stretch`, joined by a straight band (a capsule; a sphere without stretch).
std::vector<Ring> RoundRings(float stretch, int count) {
    std::vector<Ring> rings;
    const float height = 1.0f + stretch;
    for (int i = 0; i <= count; ++i) {
        const float latitude = kPi * (0.5f - static_cast<float>(i) / static_cast<float>(count));
        const bool upper = i < count / 2 || (i == count / 2 && stretch > 0.0f);
        const float offset = stretch * 0.5f * (upper ? 1.0f : -1.0f);
        const float radius = i == 0 || i == count ? 0.0f : 0.5f * std::cos(latitude);
        const glm::vec2 normal(std::cos(latitude), std::sin(latitude));
        const float y = 0.5f * std::sin(latitude) + offset;
        rings.push_back({y, radius, normal, 0.5f + y / height});
        if (i == count / 2 && stretch > 0.0f) {
            rings.push_back({y - stretch, radius, normal, 0.5f + (y - stretch) / height});
        }
    }
    return rings;
}

std::shared_ptr<Mesh> MakeCube() {
    MeshBuilder builder;
    // Each face: its normal and the direction that is up when looking at it.
    const std::array<std::pair<glm::vec3, glm::vec3>, 6> faces{{
        {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, -1}},
        {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}},
    }};
    for (const auto& [normal, up] : faces) {
        // Right as seen by someone in front of the face, looking at it.
        const glm::vec3 right = glm::cross(up, -normal);
        AddGrid(builder, normal * 0.5f, right * 0.5f, up * 0.5f, 1);
    }
    return std::move(builder).Build("Cube");
}

std::shared_ptr<Mesh> MakeSphere(Detail detail) {
    MeshBuilder builder;
    AddLathe(builder, RoundRings(0.0f, detail.rings), detail.segments);
    return std::move(builder).Build("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(Detail detail) {
    MeshBuilder builder;
    AddLathe(builder, RoundRings(1.0f, detail.rings), detail.segments);
    return std::move(builder).Build("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(Detail detail) {
    MeshBuilder builder;
    const glm::vec2 up(0.0f, 1.0f);
    const glm::vec2 out(1.0f, 0.0f);
    AddLathe(builder, {{1.0f, 0.0f, up, 1.0f}, {1.0f, 0.5f, up, 0.75f}}, detail.segments);
    AddLathe(builder, {{1.0f, 0.5f, out, 0.75f}, {-1.0f, 0.5f, out, 0.25f}}, detail.segments);
    AddLathe(builder, {{-1.0f, 0.5f, -up, 0.25f}, {-1.0f, 0.0f, -up, 0.0f}}, detail.segments);
    return std::move(builder).Build("Cylinder");
}

std::shared_ptr<Mesh> MakeCone(Detail detail) {
    MeshBuilder builder;
    // The side leans in by half the base diameter over the height of 1.
    const glm::vec2 side = glm::normalize(glm::vec2(1.0f, 0.5f));
    const glm::vec2 down(0.0f, -1.0f);
    AddLathe(builder, {{0.5f, 0.0f, side, 1.0f}, {-0.5f, 0.5f, side, 0.5f}}, detail.segments);
    AddLathe(builder, {{-0.5f, 0.5f, down, 0.5f}, {-0.5f, 0.0f, down, 0.0f}}, detail.segments);
    return std::move(builder).Build("Cone");
}

std::shared_ptr<Mesh> MakePlane() {
    MeshBuilder builder;
    // Seen from above, +z is up and +x is right.
    AddGrid(builder, glm::vec3(0.0f), {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, 10);
    return std::move(builder).Build("Plane");
}

// Shapes rounded from pole to pole, from the finest mesh down to the coarsest: the levels that
// content builds parts from, each followed by one with as many corners around and half the
// rings, which a renderer draws in its place where that gap is still small enough.
constexpr std::array<Detail, 6> kBallDetails{kFine, kMedium, kCoarse, {8, 4}, kTiny, {4, 2}};
// Shapes round only about their axis: one mesh per number of corners around.
constexpr std::array<Detail, 4> kAxialDetails{kFine, kMedium, kCoarse, kTiny};

// Where each level that content asks for sits in a shape's chain.
constexpr std::size_t IndexOf(RoundDetail level, bool rounded) {
    constexpr std::array<std::size_t, 4> kBall{0, 1, 2, 4};
    constexpr std::array<std::size_t, 4> kAxial{0, 1, 2, 3};
    return (rounded ? kBall : kAxial)[static_cast<std::size_t>(level)];
}

template <std::shared_ptr<Mesh> (*Make)(Detail), bool kRounded>
std::vector<PrimitiveDetail> RoundChain() {
    std::vector<PrimitiveDetail> chain;
    for (const Detail detail : kRounded ? std::span<const Detail>(kBallDetails)
                                        : std::span<const Detail>(kAxialDetails)) {
        chain.push_back({Make(detail), OutlineError(detail, kRounded)});
    }
    return chain;
}

bool IsRounded(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule;
}

// Every shape's meshes, finest first; a shape that is not round has only one.
std::span<const PrimitiveDetail> DetailsOf(PrimitiveType type) {
    static const std::array<std::vector<PrimitiveDetail>, 6> chains{
        std::vector<PrimitiveDetail>{{MakeCube(), 0.0f}},
        RoundChain<MakeSphere, true>(),
        RoundChain<MakeCylinder, false>(),
        RoundChain<MakeCapsule, true>(),
        RoundChain<MakeCone, false>(),
        std::vector<PrimitiveDetail>{{MakePlane(), 0.0f}},
    };
    return chains[static_cast<std::size_t>(type)];
}

// Chains of meshes that are not primitives. Each chain's own storage stays where it is when
// more are added, so spans into it stay valid.
std::vector<std::vector<PrimitiveDetail>>& RegisteredChains() {
    static std::vector<std::vector<PrimitiveDetail>> chains;
    return chains;
}

std::mutex& RegisteredMutex() {
    static std::mutex mutex;
    return mutex;
}

// The distance from the origin to the nearest of the planes of a convex mesh's triangles: the
// radius of the largest ball around the origin inside it.
float InnerRadius(const Mesh& mesh) {
    const std::span<const glm::vec3> vertices = mesh.vertices();
    const std::span<const std::uint32_t> triangles = mesh.GetTriangles(0);
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& a = vertices[triangles[i]];
        const glm::vec3 normal =
            glm::cross(vertices[triangles[i + 1]] - a, vertices[triangles[i + 2]] - a);
        const float length = glm::length(normal);
        if (length > 0.0f) {
            nearest = std::min(nearest, std::abs(glm::dot(normal, a)) / length);
        }
    }
    return std::isfinite(nearest) ? nearest : 0.0f;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    return DetailsOf(type).front().mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type, RoundDetail level) {
    const std::span<const PrimitiveDetail> chain = DetailsOf(type);
    if (chain.size() == 1) {
        return chain.front().mesh;
    }
    return chain[IndexOf(level, IsRounded(type))].mesh;
}

std::shared_ptr<Mesh> CoarsePrimitiveMesh(const Mesh& mesh) {
    for (const PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                     PrimitiveType::Capsule, PrimitiveType::Cone}) {
        if (PrimitiveMesh(type).get() == &mesh) {
            return PrimitiveMesh(type, RoundDetail::Coarse);
        }
    }
    return nullptr;
}

std::span<const PrimitiveDetail> PrimitiveDetails(const Mesh& mesh) {
    {
        const std::scoped_lock lock(RegisteredMutex());
        for (const std::vector<PrimitiveDetail>& chain : RegisteredChains()) {
            for (std::size_t i = 0; i < chain.size(); ++i) {
                if (chain[i].mesh.get() == &mesh) {
                    return std::span<const PrimitiveDetail>(chain).subspan(i);
                }
            }
        }
    }
    for (const PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                     PrimitiveType::Capsule, PrimitiveType::Cone}) {
        const std::span<const PrimitiveDetail> chain = DetailsOf(type);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (chain[i].mesh.get() == &mesh) {
                return chain.subspan(i);
            }
        }
    }
    return {};
}

float PrimitiveInnerRadius(const Mesh& mesh) {
    for (const PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
          PrimitiveType::Capsule, PrimitiveType::Cone}) {
        for (const PrimitiveDetail& detail : DetailsOf(type)) {
            if (detail.mesh.get() == &mesh) {
                return InnerRadius(mesh);
            }
        }
    }
    return 0.0f;
}

void RegisterMeshDetails(std::vector<PrimitiveDetail> chain) {
    const std::scoped_lock lock(RegisteredMutex());
    RegisteredChains().push_back(std::move(chain));
}

}  // namespace engine
