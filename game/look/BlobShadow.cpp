#include "game/look/BlobShadow.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

// The discs from the rim inwards: radius (the widest is half a unit) and segments round it.
// Each darkens what lies under it by the material's alpha, so the shadow is darkest in the
// middle and fades in steps towards its rim.
struct Disc {
    float radius;
    int segments;
};
constexpr Disc kDiscs[] = {{0.5f, 16}, {0.38f, 16}, {0.25f, 12}};
// How far each disc lies above the one before it, so that none hides another.
constexpr float kStep = 0.002f;

void AddDisc(const Disc& disc, float height, std::vector<glm::vec3>& vertices,
             std::vector<std::uint32_t>& triangles) {
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.emplace_back(0.0f, height, 0.0f);
    for (int k = 0; k < disc.segments; ++k) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) /
                            static_cast<float>(disc.segments);
        vertices.emplace_back(disc.radius * std::cos(angle), height, disc.radius * std::sin(angle));
    }
    const auto segments = static_cast<std::uint32_t>(disc.segments);
    for (std::uint32_t k = 0; k < segments; ++k) {
        // Counter-clockwise seen from above, so the discs face up.
        triangles.push_back(centre);
        triangles.push_back(centre + 1 + (k + 1) % segments);
        triangles.push_back(centre + 1 + k);
    }
}

std::shared_ptr<engine::Mesh> MakeBlob() {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    float height = kStep;
    for (const Disc& disc : kDiscs) {
        AddDisc(disc, height, vertices, triangles);
        height += kStep;
    }
    auto mesh = std::make_shared<engine::Mesh>("Shadow");
    std::vector<glm::vec3> normals(vertices.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

const std::shared_ptr<engine::Mesh>& BlobShadowMesh() {
    static const auto mesh = MakeBlob();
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
