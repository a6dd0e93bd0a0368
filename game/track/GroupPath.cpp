#include "game/track/GroupPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "game/elements/GroupElement.h"
#include "game/track/CurvePath.h"
#include "game/track/LinearPath.h"

namespace RoadCreator {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// The lookups answer only for fractions of the road: a time outside [0, 1] counts as its
// nearest end, and NaN as the start.
float ClampTime(float t) noexcept {
    return !(t > 0.0f) ? 0.0f : (t < 1.0f ? t : 1.0f);
}

// floor and ceil of a sample position, which is never negative and never beyond the sample
// count: there the conversion's truncation is the floor, without a call to the library.
int WholePart(float position) noexcept {
    return static_cast<int>(position);
}
int RoundedUp(float position) noexcept {
    const int whole = static_cast<int>(position);
    return static_cast<float>(whole) < position ? whole + 1 : whole;
}

std::size_t Index(int index) noexcept {
    return static_cast<std::size_t>(index);
}

std::uint32_t Vertex(std::size_t index) noexcept {
    return static_cast<std::uint32_t>(index);
}

}  // namespace

void GroupPath::Awake() {
    meshFilter = GetComponent<engine::MeshFilter>();
}

void GroupPath::Init() {
    CreateRoad();
    RefreshElements();
    for (const engine::Ref<Element>& element : elements) {
        if (element) {
            element->Init();
        }
    }
    initialized_ = true;
}

void GroupPath::InitEditor() {
    CreateRoad();
    initialized_ = true;
    RefreshElements();
}

glm::vec3 GroupPath::EndPoint() const {
    return points.empty() ? transform()->position() : transform()->TransformPoint(points.back());
}

glm::vec3 GroupPath::OutDirection() const {
    if (points.size() < 2) {
        return kForward;
    }
    const glm::quat rotation = transform()->rotation();
    return engine::Normalized(rotation * points[points.size() - 1] -
                              rotation * points[points.size() - 2]);
}

void GroupPath::CalculateEvenlySpacedPoints() {
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    const float p = engine::Scalar::Clamp01(turnCurvePercent);
    evenlySpacedPoints.clear();
    tangents.clear();
    normals.clear();
    // Each build walks afresh: a direction left from an earlier build would move the samples
    // after a first piece too short to give one.
    currentDirection = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        startPoint = i == 0;
        endPoint = i + 2 == n;
        rightPoint = engine::LerpUnclamped(points[i], points[i + 1], p);
        if (i > 0) {
            // The corner at P[i]: from just past the incoming piece to p into the outgoing one.
            leftPoint = NextPieceStart();
            auto corner = std::make_unique<CurvePath>();
            corner->Create({leftPoint, points[i], rightPoint}, SPACING, RESOLUTION);
            Append(std::move(corner));
        }
        const glm::vec3 from = startPoint ? points[0] : NextPieceStart();
        const glm::vec3 to =
            endPoint ? points[i + 1] : engine::LerpUnclamped(points[i + 1], points[i], p);
        auto straight = std::make_unique<LinearPath>();
        straight->Create({from, to}, SPACING, RESOLUTION);
        Append(std::move(straight));
    }
    // Every sample counts, so the length is N spacings rather than N - 1.
    length = static_cast<float>(evenlySpacedPoints.size()) * SPACING;
}

glm::vec3 GroupPath::NextPieceStart() const {
    return evenlySpacedPoints.back() + currentDirection * SPACING;
}

void GroupPath::Append(std::unique_ptr<Path> path) {
    evenlySpacedPoints.insert(evenlySpacedPoints.end(), path->evenlySpacedPoints.begin(),
                              path->evenlySpacedPoints.end());
    tangents.insert(tangents.end(), path->tangents.begin(), path->tangents.end());
    paths.push_back(std::move(path));
    const std::size_t count = evenlySpacedPoints.size();
    if (count >= 2) {
        currentDirection =
            engine::Normalized(evenlySpacedPoints[count - 1] - evenlySpacedPoints[count - 2]);
    }
}

void GroupPath::CreateRoad() {
    CalculateEvenlySpacedPoints();
    if (!meshFilter) {
        meshFilter = GetComponent<engine::MeshFilter>();
    }
    std::shared_ptr<engine::Mesh> mesh = CreateRoadMesh();
    if (meshFilter) {
        meshFilter->sharedMesh = std::move(mesh);
    }
}

std::shared_ptr<engine::Mesh> GroupPath::CreateRoadMesh() {
    auto mesh = std::make_shared<engine::Mesh>("Road");
    normals.clear();
    const std::vector<glm::vec3>& s = evenlySpacedPoints;
    const std::size_t count = s.size();
    // Without samples there is no cross-section to cap: the road has no geometry.
    if (count == 0) {
        return mesh;
    }
    const float halfWidth = std::abs(Width());
    std::vector<glm::vec3> vertices(8 * count + 4, glm::vec3(0.0f));
    std::vector<glm::vec2> uv(vertices.size(), glm::vec2(0.0f));
    std::vector<glm::vec3> vertexNormals(vertices.size(), glm::vec3(0.0f));
    std::vector<std::uint32_t> surface(6 * count, 0);
    std::vector<std::uint32_t> walls(12 * count - 6, 0);
    std::vector<std::uint32_t> unused(6, 0);

    constexpr std::uint32_t kSurfaceGap[] = {0, 8, 1, 1, 8, 9};
    constexpr std::uint32_t kWallGap[] = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = 8 * k;
        glm::vec3 along(0.0f);
        if (k + 1 < count) {
            along += s[k + 1] - s[k];
        }
        if (k > 0) {
            along += s[k] - s[k - 1];
        }
        const glm::vec3 forward = engine::Normalized(along);
        const glm::vec3 side = engine::Normalized(glm::cross(forward, kUp));
        const glm::vec3 down = engine::Normalized(glm::cross(forward, side));
        normals.push_back(-down);

        vertices[i] = s[k] + side * halfWidth;
        vertices[i + 1] = s[k] - side * halfWidth;
        vertices[i + 2] = vertices[i] + down * thickness;
        vertices[i + 3] = vertices[i + 1] + down * thickness;
        for (std::size_t c = 0; c < 4; ++c) {
            vertices[i + 4 + c] = vertices[i + c];
        }

        const float v = static_cast<float>(k) / static_cast<float>(count);
        uv[i] = {0.0f, v};
        uv[i + 1] = {1.0f, v};

        vertexNormals[i] = vertexNormals[i + 1] = -down;
        vertexNormals[i + 2] = vertexNormals[i + 3] = down;
        vertexNormals[i + 4] = vertexNormals[i + 6] = side;
        vertexNormals[i + 5] = vertexNormals[i + 7] = -side;

        if (k + 1 < count) {
            for (std::size_t e = 0; e < 6; ++e) {
                surface[6 * k + e] = Vertex(i) + kSurfaceGap[e];
            }
            for (std::size_t e = 0; e < 12; ++e) {
                walls[12 * k + e] = Vertex(i) + kWallGap[e];
            }
        }
    }

    // The cap over the first cross-section: its four corners again, facing along the road.
    const std::size_t cap = 8 * count;
    const glm::vec3 capNormal = engine::Normalized(vertices[8] - vertices[0]);
    for (std::size_t c = 0; c < 4; ++c) {
        vertices[cap + c] = vertices[c];
        vertexNormals[cap + c] = capNormal;
    }
    const std::uint32_t capTriangles[] = {0, 1, 2, 1, 3, 2};
    for (std::size_t e = 0; e < 6; ++e) {
        surface[6 * count - 6 + e] = Vertex(cap) + capTriangles[e];
    }

    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetNormals(std::move(vertexNormals));
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(std::move(surface), 0);
    mesh->SetTriangles(std::move(walls), 1);
    mesh->SetTriangles(std::move(unused), 2);
    mesh->RecalculateBounds();
    return mesh;
}

glm::vec3 GroupPath::GetPointAtTime(float t) {
    if (evenlySpacedPoints.empty()) {
        return transform()->position();
    }
    return transform()->TransformPoint(LocalPointAtTime(t));
}

glm::vec3 GroupPath::LocalPointAtTime(float t) {
    const std::vector<glm::vec3>& s = evenlySpacedPoints;
    const std::size_t count = s.size();
    if (count == 1) {
        return s.front();
    }
    t = ClampTime(t);
    if (t == 1.0f) {
        return s.back();
    }
    segmentLength = 1.0f / static_cast<float>(count - 1);
    indexAtTime = std::min(WholePart(t / segmentLength), static_cast<int>(count) - 2);
    percentBetweenIndices = (t - segmentLength * static_cast<float>(indexAtTime)) / segmentLength;
    const std::size_t at = Index(indexAtTime);
    return engine::LerpUnclamped(s[at], s[at + 1], engine::Scalar::Clamp01(percentBetweenIndices));
}

GroupPath::DirectionBlend GroupPath::DirectionBlendAt(float t) {
    const std::size_t count = tangents.size();
    t = ClampTime(t);
    // A segment of 1 / M and the ceiling: the rotation is taken about one sample ahead of the
    // point at the same time.
    segmentLength = 1.0f / static_cast<float>(count);
    indexAtTime = std::min(RoundedUp(t / segmentLength), static_cast<int>(count) - 2);
    percentBetweenIndices =
        (t - segmentLength * static_cast<float>(indexAtTime - 1)) / segmentLength;
    return {Index(indexAtTime), engine::Scalar::Clamp01(percentBetweenIndices)};
}

glm::vec3 GroupPath::LocalForward(const DirectionBlend& blend) const {
    // Tangents are blended without renormalising, as the look rotation takes any length.
    return engine::LerpUnclamped(tangents[blend.at], tangents[blend.at + 1], blend.weight);
}

glm::vec3 GroupPath::LocalUp(const DirectionBlend& blend) const {
    // Normals come from the mesh build; where there are none yet the road counts as level.
    const auto normalAt = [this](std::size_t k) { return k < normals.size() ? normals[k] : kUp; };
    return engine::LerpUnclamped(normalAt(blend.at), normalAt(blend.at + 1), blend.weight);
}

glm::quat GroupPath::GetDirectionAtTime(float t) {
    if (tangents.size() < 2) {
        return transform()->rotation();
    }
    const DirectionBlend blend = DirectionBlendAt(t);
    const glm::quat turn = transform()->rotation();
    return engine::LookRotation(turn * LocalForward(blend), turn * LocalUp(blend));
}

LevelPart::Surface GroupPath::SurfaceAtTime(float t) {
    return SurfaceAtTimeWith(t, transform()->worldPlacement());
}

LevelPart::Surface GroupPath::SurfaceAtTimeWith(
    float t, const engine::Transform::WorldPlacement& placement) {
    // GetPointAtTime, turned by the placement given.
    const glm::vec3 point =
        evenlySpacedPoints.empty()
            ? glm::vec3(placement.matrix[3])
            : glm::vec3(placement.matrix * glm::vec4(LocalPointAtTime(t), 1.0f));
    if (tangents.size() >= 2) {
        // The look rotation's up axis, built in local space and turned once: the blended
        // normal without its part along the blended tangent (what crossing it with the
        // tangent and back again leaves), to unit length.
        const DirectionBlend blend = DirectionBlendAt(t);
        const glm::vec3 forward = LocalForward(blend);
        const float forwardSquared = glm::dot(forward, forward);
        if (forwardSquared >= engine::kFloatNormalizeLow &&
            forwardSquared <= engine::kFloatNormalizeHigh) {
            const glm::vec3 normal = LocalUp(blend);
            const glm::vec3 up = normal - forward * (glm::dot(normal, forward) / forwardSquared);
            const float upSquared = glm::dot(up, up);
            if (upSquared >= engine::kFloatNormalizeLow &&
                upSquared <= engine::kFloatNormalizeHigh) {
                return {point, placement.rotation * (up / std::sqrt(upSquared))};
            }
        }
    }
    // No tangent, or too little direction to say where up is: the rotation itself says.
    return {point, GetDirectionAtTime(t) * kUp};
}

void GroupPath::RefreshElements() {
    if (Length() == 0.0f) {
        return;
    }
    for (GroupElement* group : GetComponentsInChildren<GroupElement>()) {
        group->Init();
    }
    elements.clear();
    for (Element* element : GetComponentsInChildren<Element>()) {
        elements.emplace_back(element);
    }
    for (const engine::Ref<Element>& element : elements) {
        const float t = engine::Scalar::Clamp01(element->Position() / Length());
        element->transform()->SetPositionAndRotation(GetPointAtTime(t), GetDirectionAtTime(t));
    }
}

}  // namespace RoadCreator
