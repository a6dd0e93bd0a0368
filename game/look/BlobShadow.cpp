#include "game/look/BlobShadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {

// The discs from the rim inwards: radius (the widest is half a unit) and segments round it, at
// each level of detail from the finest. Each darkens what lies under it by the material's alpha,
// so the shadow is darkest in the middle and fades in steps towards its rim. The coarser levels,
// for shadows a few pixels across, keep every disc and cut its corners.
constexpr std::size_t kLevels = 4;
struct Disc {
    float radius;
    std::array<int, kLevels> segments;
};
constexpr Disc kDiscs[] = {{0.5f, {16, 12, 8, 6}}, {0.38f, {16, 12, 8, 6}}, {0.25f, {12, 8, 6, 4}}};
// How far each disc lies above the one before it, so that none hides another.
constexpr float kStep = 0.002f;

void AddDisc(float radius, int segments, float height, std::vector<glm::vec3>& vertices,
             std::vector<std::uint32_t>& triangles) {
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.emplace_back(0.0f, height, 0.0f);
    for (int k = 0; k < segments; ++k) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
        vertices.emplace_back(radius * std::cos(angle), height, radius * std::sin(angle));
    }
    const auto corners = static_cast<std::uint32_t>(segments);
    for (std::uint32_t k = 0; k < corners; ++k) {
        // Counter-clockwise seen from above, so the discs face up.
        triangles.push_back(centre);
        triangles.push_back(centre + 1 + (k + 1) % corners);
        triangles.push_back(centre + 1 + k);
    }
}

// The shadow at one level, with the widest gap between a disc's corners and its circle.
engine::PrimitiveDetail MakeBlob(std::size_t level) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    float height = kStep;
    float outlineError = 0.0f;
    for (const Disc& disc : kDiscs) {
        const int segments = disc.segments[level];
        AddDisc(disc.radius, segments, height, vertices, triangles);
        outlineError =
            std::max(outlineError, disc.radius * (1.0f - std::cos(std::numbers::pi_v<float> /
                                                                  static_cast<float>(segments))));
        height += kStep;
    }
    auto mesh = std::make_shared<engine::Mesh>("Shadow");
    std::vector<glm::vec3> normals(vertices.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return {std::move(mesh), outlineError};
}

// The finest shadow, its coarser levels registered for the renderer to draw where it is small.
std::shared_ptr<engine::Mesh> MakeBlobWithDetails() {
    std::vector<engine::PrimitiveDetail> chain;
    for (std::size_t level = 0; level < kLevels; ++level) {
        chain.push_back(MakeBlob(level));
    }
    std::shared_ptr<engine::Mesh> finest = chain.front().mesh;
    engine::RegisterMeshDetails(std::move(chain));
    return finest;
}

}  // namespace

const std::shared_ptr<engine::Mesh>& BlobShadowMesh() {
    static const auto mesh = MakeBlobWithDetails();
    return mesh;
}

const std::shared_ptr<engine::Material>& BlobShadowMaterial() {
    static const auto material = [] {
        auto shadow =
            std::make_shared<engine::Material>("Shadow", glm::vec4(0.0f, 0.0f, 0.05f, 0.13f));
        shadow->renderingMode = engine::RenderingMode::Transparent;
        return shadow;
    }();
    return material;
}

engine::GameObject* AddBlobShadow(engine::Transform& parent, const glm::vec3& localPosition,
                                  const glm::vec2& footprint) {
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", &parent);
    shadow->SetLayer(parent.gameObject()->layer());
    shadow->transform()->SetLocalPosition(localPosition);
    shadow->transform()->SetLocalScale(glm::vec3(footprint.x, 1.0f, footprint.y) /
                                       parent.lossyScale());
    shadow->AddComponent<engine::MeshFilter>()->sharedMesh = BlobShadowMesh();
    shadow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(BlobShadowMaterial());
    return shadow;
}
