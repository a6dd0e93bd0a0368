#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// Triangle geometry, shared by every renderer that draws it (held by std::shared_ptr). Each
// sub-mesh is a list of vertex indices, three per triangle, drawn with the material of the
// same position. A triangle's front is the side from which its vertices run clockwise.
//
// The setters keep the mesh consistent: indices never point past the vertices, and normals
// and texture coordinates are either absent or one per vertex. A refused change is logged
// and leaves the mesh as it was.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    [[nodiscard]] const std::vector<glm::vec3>& vertices() const noexcept { return vertices_; }
    [[nodiscard]] std::size_t vertexCount() const noexcept { return vertices_.size(); }
    // Refused when a sub-mesh indexes past the new list. A different count drops the
    // normals and texture coordinates, which described the old vertices.
    bool SetVertices(std::vector<glm::vec3> vertices);

    [[nodiscard]] const std::vector<glm::vec3>& normals() const noexcept { return normals_; }
    // Refused unless empty or one per vertex.
    bool SetNormals(std::vector<glm::vec3> normals);

    [[nodiscard]] const std::vector<glm::vec2>& uv() const noexcept { return uv_; }
    // Refused unless empty or one per vertex.
    bool SetUv(std::vector<glm::vec2> uv);

    // A new mesh has one (empty) sub-mesh.
    [[nodiscard]] std::size_t subMeshCount() const noexcept { return subMeshes_.size(); }
    // New sub-meshes are empty; sub-meshes past the count are dropped.
    void SetSubMeshCount(std::size_t count) {
        subMeshes_.resize(count);
        ++version_;
    }
    // The indices of a sub-mesh; empty for a sub-mesh that does not exist.
    [[nodiscard]] const std::vector<std::uint32_t>& GetTriangles(std::size_t subMesh) const;
    // Refused for a sub-mesh past the count, a count that is not a multiple of three, or an
    // index past the vertices.
    bool SetTriangles(std::vector<std::uint32_t> triangles, std::size_t subMesh = 0);

    // The box around every vertex, as of the last RecalculateBounds.
    [[nodiscard]] const Bounds& bounds() const noexcept { return bounds_; }
    void RecalculateBounds();
    // Each vertex gets the area-weighted average of the front normals of the triangles that
    // use it; a vertex no triangle uses (or only degenerate ones) gets a zero normal.
    void RecalculateNormals();

    // Goes up with every accepted change of the geometry, so a renderer that keeps an upload
    // of the mesh knows when to redo it.
    [[nodiscard]] std::uint64_t version() const noexcept { return version_; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<std::vector<std::uint32_t>> subMeshes_ = std::vector<std::vector<std::uint32_t>>(1);
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
