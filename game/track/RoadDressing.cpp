#include "game/track/RoadDressing.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"
#include "game/track/LevelPart.h"
#include "game/track/ThemeLook.h"

namespace {

constexpr const char* kDressingName = "Dressing";
// How far the paint floats above the surface, so that it never fights with it for depth.
constexpr float kPaintLift = 0.02f;

// Flat-shaded boxes and quads gathered into one mesh.
class PaintMesh {
public:
    // A quad a-b-c-d (in order round its edge) facing `normal`.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& normal) {
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        for (const glm::vec3& corner : {a, b, c, d}) {
            vertices_.push_back(corner);
            normals_.push_back(normal);
        }
        // A triangle's front is the side from which it runs clockwise: flip the order when the
        // corners run the other way round `normal`.
        const bool clockwise = glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f;
        const std::uint32_t second = clockwise ? 1 : 3;
        const std::uint32_t fourth = clockwise ? 3 : 1;
        for (const std::uint32_t corner : {0u, second, 2u, 0u, 2u, fourth}) {
            triangles_.push_back(first + corner);
        }
    }

    // A block over the surface between two cross-sections: `from` and `to` are the centres
    // of its bottom at each end, `side` the unit sideways vector, `up` the surface normal.
    void Block(const glm::vec3& from, const glm::vec3& to, const glm::vec3& side,
               const glm::vec3& up, float halfWidth, float height) {
        const glm::vec3 w = side * halfWidth;
        const glm::vec3 h = up * height;
        const glm::vec3 along = glm::normalize(to - from);
        Quad(from - w + h, to - w + h, to + w + h, from + w + h, up);
        Quad(from + w, to + w, to + w + h, from + w + h, side);
        Quad(from - w, from - w + h, to - w + h, to - w, -side);
        Quad(from - w, from + w, from + w + h, from - w + h, -along);
    }

    [[nodiscard]] std::shared_ptr<engine::Mesh> Build(const std::string& name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(std::move(vertices_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetTriangles(std::move(triangles_));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<std::uint32_t> triangles_;
};

// The cross-section of the road at one sample, as the slab is built: its centre, the unit
// sideways vector and the surface normal.
struct Section {
    glm::vec3 centre;
    glm::vec3 side;
    glm::vec3 up;
};

std::vector<Section> SectionsOf(const RoadCreator::GroupPath& road) {
    const std::vector<glm::vec3>& s = road.evenlySpacedPoints;
    std::vector<Section> sections;
    sections.reserve(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        glm::vec3 forward(0.0f);
        if (k + 1 < s.size()) {
            forward += s[k + 1] - s[k];
        }
        if (k > 0) {
            forward += s[k] - s[k - 1];
        }
        const float length = glm::length(forward);
        forward = length > 1e-5f ? forward / length : glm::vec3(0.0f, 0.0f, 1.0f);
        glm::vec3 side = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
        side = glm::length(side) > 1e-5f ? glm::normalize(side) : glm::vec3(-1.0f, 0.0f, 0.0f);
        const glm::vec3 up =
            k < road.normals.size() ? road.normals[k] : glm::vec3(0.0f, 1.0f, 0.0f);
        sections.push_back({s[k], side, up});
    }
    return sections;
}

// The child that holds one mesh of the dressing, made on first use.
engine::GameObject& PaintChild(engine::Transform& dressing, const char* name) {
    engine::Transform* found = dressing.Find(name);
    engine::GameObject* child =
        found != nullptr ? found->gameObject() : engine::GameObject::Create(name, &dressing);
    if (child->GetComponent<engine::MeshFilter>() == nullptr) {
        child->AddComponent<engine::MeshFilter>();
        child->AddComponent<engine::MeshRenderer>();
    }
    return *child;
}

void Show(engine::Transform& dressing, const char* name, std::shared_ptr<engine::Mesh> mesh,
          const glm::vec4& color) {
    engine::GameObject& child = PaintChild(dressing, name);
    child.GetComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    child.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(std::string("Road ") + name, color));
}

}  // namespace

void RoadDressing::LateUpdate() {
    const auto* road = GetComponent<RoadCreator::GroupPath>();
    if (road != nullptr && road->Initialized() && road->evenlySpacedPoints.size() >= 2 &&
        road->evenlySpacedPoints.size() != dressedSamples_) {
        Dress();
    }
}

void RoadDressing::Dress() {
    const auto& road = *GetComponent<RoadCreator::GroupPath>();
    const Level* level = GetComponentInParent<Level>(true);
    const ThemeLook& look = LookOf(level != nullptr ? level->theme : EnvironmentTheme::BlueCity);
    if (auto* slab = GetComponent<engine::MeshRenderer>()) {
        const auto& materials = slab->materials();
        if (materials.size() >= 2) {
            materials[0]->color = look.roadSurface;
            materials[1]->color = look.roadSide;
        }
    }

    const std::vector<Section> sections = SectionsOf(road);
    const float halfWidth = LevelPart::Width();
    PaintMesh kerbs;
    PaintMesh stripes;
    PaintMesh bands;
    const std::size_t kerbSamples =
        static_cast<std::size_t>(kKerbLength / RoadCreator::GroupPath::SPACING);
    const std::size_t bandSamples =
        static_cast<std::size_t>(kBandLength / RoadCreator::GroupPath::SPACING);
    for (std::size_t k = 0; k + 1 < sections.size(); k += kerbSamples) {
        const Section& a = sections[k];
        const Section& b = sections[std::min(k + kerbSamples, sections.size() - 1)];
        PaintMesh& paint = (k / kerbSamples) % 2 == 0 ? kerbs : stripes;
        for (const float edge : {-1.0f, 1.0f}) {
            const float offset = edge * (halfWidth - kKerbWidth * 0.5f);
            paint.Block(a.centre + a.side * offset, b.centre + b.side * offset, a.side, a.up,
                        kKerbWidth * 0.5f, kKerbHeight);
        }
    }
    const float bandHalf = halfWidth - kKerbWidth;
    for (std::size_t k = 0; k + 1 < sections.size(); k += 2 * bandSamples) {
        const Section& a = sections[k];
        const Section& b = sections[std::min(k + bandSamples, sections.size() - 1)];
        const glm::vec3 liftA = a.up * kPaintLift;
        const glm::vec3 liftB = b.up * kPaintLift;
        bands.Quad(a.centre + a.side * bandHalf + liftA, b.centre + b.side * bandHalf + liftB,
                   b.centre - b.side * bandHalf + liftB, a.centre - a.side * bandHalf + liftA,
                   a.up);
    }

    // The front of the slab where a stretch begins: seen from behind the chain it faces away
    // from the light, so a facing painted in the side colour and shaded as the top is keeps it
    // from reading as a dark wall.
    PaintMesh front;
    const Section& first = sections.front();
    const glm::vec3 back = glm::normalize(sections[0].centre - sections[1].centre) * kPaintLift;
    const glm::vec3 down = -first.up * road.thickness;
    const glm::vec3 w = first.side * halfWidth;
    front.Quad(first.centre - w + back, first.centre + w + back, first.centre + w + down + back,
               first.centre - w + down + back, glm::normalize(back));
    std::shared_ptr<engine::Mesh> facing = front.Build("Front");
    std::vector<glm::vec3> lit(facing->vertexCount(), first.up);
    facing->SetNormals(std::move(lit));

    engine::Transform* existing = transform()->Find(kDressingName);
    engine::Transform& dressing =
        existing != nullptr ? *existing
                            : *engine::GameObject::Create(kDressingName, transform())->transform();
    Show(dressing, "Kerb", kerbs.Build("Kerb"), look.kerb);
    Show(dressing, "Kerb Stripe", stripes.Build("Kerb Stripe"), look.kerbStripe);
    Show(dressing, "Bands", bands.Build("Bands"), look.roadBand);
    Show(dressing, "Front", std::move(facing), look.roadSide);
    dressedSamples_ = road.evenlySpacedPoints.size();
}
