#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// The built-in shapes that content made in code is assembled from.
enum class PrimitiveType : std::uint8_t {
    // 1 x 1 x 1, centred on the origin.
    Cube,
    // Diameter 1, centred on the origin.
    Sphere,
    // Height 2 along y, diameter 1, centred on the origin, with flat caps.
    Cylinder,
    // Height 2 along y (half spheres included), diameter 1, centred on the origin.
    Capsule,
    // Height 1 along y with its tip up, base diameter 1, centred on the origin.
    Cone,
    // 10 x 10 in the XZ plane through the origin, its front facing up (+y).
    Plane,
};

// The mesh of a primitive shape, with normals, texture coordinates and bounds. One mesh per
// shape is shared by the whole process; code that changes it changes every user, so ask a
// MeshFilter for its own copy (MeshFilter::mesh()) before editing.
[[nodiscard]] std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);

// The levels of detail that content builds round parts from: corners around a shape, 16, 12, 8
// and 4 (between them, coarser meshes only a renderer draws).
enum class RoundDetail : std::uint8_t { Fine, Medium, Coarse, Tiny };

// The mesh of a round primitive at `level` (Fine is PrimitiveMesh(type)); the only mesh of any
// other shape.
[[nodiscard]] std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type, RoundDetail level);

// A coarser mesh of the same round primitive (sphere, cylinder, capsule, cone), for a renderer
// to draw in its place where it covers few pixels; null for any other mesh, a copy included.
[[nodiscard]] std::shared_ptr<Mesh> CoarsePrimitiveMesh(const Mesh& mesh);

// One mesh of a round primitive at one level of detail, with how far its outline can fall
// inside the true shape (the widest gap between the two), in the shape's own units (its round
// part has diameter 1).
struct PrimitiveDetail {
    std::shared_ptr<Mesh> mesh;
    float outlineError;
};

// The meshes of the round primitive that `mesh` is one of, from `mesh` itself down to the
// coarsest, each coarser than the one before, or of a chain registered with mesh details; empty
// for any other mesh, a copy included.
[[nodiscard]] std::span<const PrimitiveDetail> PrimitiveDetails(const Mesh& mesh);

// The radius of a ball around the origin of `mesh` that its solid surely holds, in the mesh's own
// units, for a solid primitive (cube, sphere, cylinder, capsule, cone) at any of its levels: what
// a renderer may count on the mesh to hide. 0 for any other mesh, a copy or a plane included.
[[nodiscard]] float PrimitiveInnerRadius(const Mesh& mesh);

// Makes `chain`, finest first with growing outline errors, the levels of detail of the meshes in
// it, as PrimitiveDetails reports them: for a mesh assembled from primitives, such as several
// small parts merged into one. The chain's meshes are kept for the rest of the process.
void RegisterMeshDetails(std::vector<PrimitiveDetail> chain);

}  // namespace engine
