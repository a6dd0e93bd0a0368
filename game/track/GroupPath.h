#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/elements/Element.h"
#include "game/elements/ElementPath.h"
#include "game/track/LevelPart.h"
#include "game/track/Path.h"

namespace RoadCreator {

// The ordinary road stretch of a level: a polyline of control points with rounded corners,
// resampled into points half a unit apart, shown as one slab mesh of three sub-meshes
// (surface with the cap over the first cross-section, side walls, an empty third), and
// answering where the road is and which way it points at a fraction of its length. Places
// the elements among its descendants by their distance along it.
class GroupPath : public LevelPart, public ElementPath {
public:
    // Sampling density of the corner curves.
    static constexpr float RESOLUTION = 10.0f;
    // Distance between neighbouring samples.
    static constexpr float SPACING = 0.5f;
    // Kept with the stretch's constants; nothing reads it.
    static constexpr float scaleUpSize = 1.5f;

    // Control points of the centre line in local space, in travel order.
    std::vector<glm::vec3> points;
    // Fraction of each neighbouring segment a corner curve takes; limited to [0, 1] where used.
    float turnCurvePercent = 0.2f;
    // Depth of the slab below its surface.
    float thickness = 5.0f;
    // The pieces of every build, in creation order (never cleared).
    std::vector<std::unique_ptr<Path>> paths;
    // Road length for the time lookups: sample count times the spacing.
    float length = 0.0f;
    // Samples of the centre line, local space.
    std::vector<glm::vec3> evenlySpacedPoints;
    // One direction per sample, local space.
    std::vector<glm::vec3> tangents;
    // One surface normal per sample, local space; filled by the mesh build.
    std::vector<glm::vec3> normals;
    // Build state: start and end of the current corner curve.
    glm::vec3 leftPoint{0.0f};
    glm::vec3 rightPoint{0.0f};
    // Build state: the segment being built is the first, the last.
    bool startPoint = true;
    bool endPoint = false;
    // Build state: direction of the last two samples.
    glm::vec3 currentDirection{0.0f};
    // Shows the road mesh; found on the same object.
    engine::Ref<engine::MeshFilter> meshFilter;
    // The elements found by the last RefreshElements.
    std::vector<engine::Ref<Element>> elements;
    // Scratch values of the last time lookup.
    float segmentLength = 0.0f;
    float percentBetweenIndices = 0.0f;
    int indexAtTime = 0;
    // Kept with the stretch's data; nothing reads them.
    glm::vec3 _dirStart{0.0f};
    glm::vec3 _dirEnd{0.0f};

    // True once the road is built and its elements placed.
    [[nodiscard]] bool Initialized() const override { return initialized_; }

    // Builds the road, places and prepares its elements.
    void Init() override;
    // World point of the centre line at fraction t; t outside [0, 1] counts as its nearest end.
    [[nodiscard]] glm::vec3 GetPointAtTime(float t) override;
    // World rotation of the road at fraction t, taken about one sample ahead of the point;
    // t outside [0, 1] counts as its nearest end.
    [[nodiscard]] glm::quat GetDirectionAtTime(float t) override;
    // GetPointAtTime and the up axis of GetDirectionAtTime, the axis found without the rotation.
    [[nodiscard]] Surface SurfaceAtTime(float t) override;
    // The same with the road's world placement read once by the caller.
    [[nodiscard]] Surface SurfaceAtTimeWith(
        float t, const engine::Transform::WorldPlacement& placement) override;
    // The road length.
    [[nodiscard]] float Length() const override { return length; }
    // The last control point in world space.
    [[nodiscard]] glm::vec3 EndPoint() const override;
    // World direction of the last control segment; world forward without two control points.
    [[nodiscard]] glm::vec3 OutDirection() const override;
    // A road is never airborne.
    [[nodiscard]] bool IsAirLine() const override { return false; }

    // Rebuilds the samples, tangents and length from the control points and empties the
    // normals; does nothing with fewer than two control points.
    void CalculateEvenlySpacedPoints();
    // Resamples the road and gives the mesh holder a new road mesh.
    void CreateRoad();
    // Builds the road and places its elements without preparing them, for level generation.
    void InitEditor();
    // Places every active element among the descendants at its distance along the road.
    void RefreshElements();

    template <class V>
    void Fields(V& v) {
        LevelPart::Fields(v);
        v("points", points);
        v("turnCurvePercent", turnCurvePercent);
        v("thickness", thickness);
        v("length", length);
        v("evenlySpacedPoints", evenlySpacedPoints);
        v("tangents", tangents);
        v("normals", normals);
        v("leftPoint", leftPoint);
        v("rightPoint", rightPoint);
        v("startPoint", startPoint);
        v("endPoint", endPoint);
        v("currentDirection", currentDirection);
        v("meshFilter", meshFilter);
        v("elements", elements);
        v("segmentLength", segmentLength);
        v("percentBetweenIndices", percentBetweenIndices);
        v("indexAtTime", indexAtTime);
        v("_dirStart", _dirStart);
        v("_dirEnd", _dirEnd);
    }

protected:
    void Awake() override;

private:
    // The point of GetPointAtTime in the road's own space; needs a sample. Records the scratch
    // values where it blends two samples.
    [[nodiscard]] glm::vec3 LocalPointAtTime(float t);
    // Where the direction lookup at t falls: the sample before the blend and the weight of the
    // one after it. Needs two tangents; records the scratch values.
    struct DirectionBlend {
        std::size_t at;
        float weight;
    };
    [[nodiscard]] DirectionBlend DirectionBlendAt(float t);
    // The blended tangent and surface normal of `blend`, local space.
    [[nodiscard]] glm::vec3 LocalForward(const DirectionBlend& blend) const;
    [[nodiscard]] glm::vec3 LocalUp(const DirectionBlend& blend) const;
    // Appends a built piece's samples and tangents and keeps the piece.
    void Append(std::unique_ptr<Path> path);
    // Where the next piece starts: one spacing past the last sample along the current direction.
    [[nodiscard]] glm::vec3 NextPieceStart() const;
    // The slab mesh over the samples; fills `normals`.
    [[nodiscard]] std::shared_ptr<engine::Mesh> CreateRoadMesh();

    bool initialized_ = false;
};

}  // namespace RoadCreator
