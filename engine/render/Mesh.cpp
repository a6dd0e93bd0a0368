/*
 * Checks edits of triangle geometry and derives normals and bounds from it. Each setter validates
 * its whole input before moving it in, which is what leaves a refused mesh untouched. Vertices go
 * in first, because normals, texture coordinates and indices are checked against their count.
 * Setters and RecalculateNormals raise the version; RecalculateBounds does not, and no setter
 * refreshes the bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One past the highest index of any sub-mesh: the fewest vertices the mesh may have.
std::size_t VerticesNeeded(const std::vector<std::vector<std::uint32_t>>& subMeshes) {
    // Stays 0 while no sub-mesh has indices, so a vertex list of any length is then accepted.
    // Indices 0, 1 and 4 need 5 vertices.
    std::size_t needed = 0;
    for (const auto& indices : subMeshes) {
        for (const std::uint32_t index : indices) {
            needed = std::max(needed, std::size_t{index} + 1);
        }
    }
    return needed;
}

}  // namespace

bool Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    if (const std::size_t needed = VerticesNeeded(subMeshes_); vertices.size() < needed) {
        log::Error("mesh '{}': {} vertices are too few, the triangles use {}; set them first", name,
                   vertices.size(), needed);
        return false;
    }
    // A list of the same length keeps both arrays, so the normals stay as they were until set or
    // recalculated.
    if (vertices.size() != vertices_.size()) {
        normals_.clear();
        uv_.clear();
    }
    vertices_ = std::move(vertices);
    ++version_;
    return true;
}

bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        log::Error("mesh '{}': {} normals for {} vertices; give one per vertex", name,
                   normals.size(), vertices_.size());
        return false;
    }
    normals_ = std::move(normals);
    ++version_;
    return true;
}

bool Mesh::SetUv(std::vector<glm::vec2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        log::Error("mesh '{}': {} texture coordinates for {} vertices; give one per vertex", name,
                   uv.size(), vertices_.size());
        return false;
    }
    uv_ = std::move(uv);
    ++version_;
    return true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(std::size_t subMesh) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<std::uint32_t> none;
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : none;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles, std::size_t subMesh) {
    if (subMesh >= subMeshes_.size()) {
        log::Error("mesh '{}': sub-mesh {} does not exist (there are {}); raise the count first",
                   name, subMesh, subMeshes_.size());
        return false;
    }
    if (triangles.size() % 3 != 0) {
        log::Error("mesh '{}': {} indices do not make whole triangles", name, triangles.size());
        return false;
    }
    for (const std::uint32_t index : triangles) {
        // With 4 vertices, index 3 passes and 4 is refused. RecalculateNormals reads vertices by
        // index without checking and relies on this.
        if (index >= vertices_.size()) {
            log::Error("mesh '{}': index {} is past the {} vertices", name, index,
                       vertices_.size());
            return false;
        }
    }
    subMeshes_[subMesh] = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give centre
    // 3.5 and extent 1.5.
    glm::vec3 low = vertices_.front();
    glm::vec3 high = vertices_.front();
    for (const glm::vec3& vertex : vertices_) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3& a = vertices_[indices[i]];
            const glm::vec3& b = vertices_[indices[i + 1]];
            const glm::vec3& c = vertices_[indices[i + 2]];
            // Twice the area, pointing out of the front (clockwise) side.
            const glm::vec3 weighted = glm::cross(b - a, c - a);
            // Adding the cross product unnormalised is what weights by area: a triangle of area 2
            // adds a vector of length 4, one of area 0.5 a vector of length 1.
            sums[indices[i]] += weighted;
            sums[indices[i + 1]] += weighted;
            sums[indices[i + 2]] += weighted;
        }
    }
    for (glm::vec3& sum : sums) {
        const float length = glm::length(sum);
        // Dividing a zero sum by its length would give NaN.
        sum = length > 0.0f ? sum / length : glm::vec3(0.0f);
    }
    normals_ = std::move(sums);
    ++version_;
}

}  // namespace engine
