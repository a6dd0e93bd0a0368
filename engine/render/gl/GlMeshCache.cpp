/*
 * Keeps GL copies of meshes, keyed by the mesh's address, and refills a copy when the mesh behind
 * it has changed. Get finds or creates the entry and calls Upload, which keeps the same GL names
 * across refills. A returned reference stays usable while other entries are added, because the map
 * does not move its elements, but it dies when DropExpired erases that entry.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Primitives.h"

namespace engine::gl {
namespace {

// One vertex as the shaders read it.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

void Release(const GlMesh& upload) {
    glDeleteVertexArrays(1, &upload.vertexArray);
    glDeleteBuffers(1, &upload.vertexBuffer);
    glDeleteBuffers(1, &upload.indexBuffer);
}

// Fills the buffers of `upload` from `mesh` (made on first use) and records the sub-meshes.
void Upload(const Mesh& mesh, GlMesh& upload) {
    if (upload.vertexArray == 0) {
        glGenVertexArrays(1, &upload.vertexArray);
        glGenBuffers(1, &upload.vertexBuffer);
        glGenBuffers(1, &upload.indexBuffer);
    }
    Mesh withNormals;
    const Mesh* source = &mesh;
    // Missing normals are worked out in a local copy, so the caller's mesh is left as it was.
    if (mesh.normals().size() != mesh.vertexCount()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    std::vector<Vertex> vertices(source->vertexCount());
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    float farthest = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {source->vertices()[i], source->normals()[i]};
        // The first vertex starts the box. Starting from zero would pull the origin in: a mesh
        // spanning x 2 to 3 would get a box from 0 to 3. Without vertices both corners stay at
        // zero.
        low = i == 0 ? vertices[i].position : glm::min(low, vertices[i].position);
        high = i == 0 ? vertices[i].position : glm::max(high, vertices[i].position);
        farthest = std::max(farthest, glm::dot(vertices[i].position, vertices[i].position));
    }
    upload.bounds = Bounds::FromMinMax(low, high);
    upload.innerRadius = PrimitiveInnerRadius(mesh);
    upload.outerRadius = std::sqrt(farthest);
    std::vector<std::uint32_t> indices;
    upload.subMeshes.clear();
    for (std::size_t subMesh = 0; subMesh < source->subMeshCount(); ++subMesh) {
        const auto& triangles = source->GetTriangles(subMesh);
        // The offset is in bytes, as glDrawElements takes it, and is read before the indices are
        // appended: sub-meshes of 36 and 12 indices get offsets 0 and 144.
        upload.subMeshes.push_back(
            {indices.size() * sizeof(std::uint32_t), static_cast<GLsizei>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }

    glBindVertexArray(upload.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, upload.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // The vertex array remembers this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, upload.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) {
        Release(entry.upload);
    }
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    Entry& entry = entries_[mesh.get()];
    // A new entry, or one left by an earlier mesh at the same address.
    const bool stale = entry.mesh.lock() != mesh;
    // The version alone is not enough: a new mesh at a reused address may carry the same number. A
    // fresh entry's weak pointer locks to null, so it counts as stale too.
    if (stale || entry.version != mesh->version() || entry.upload.vertexArray == 0) {
        entry.mesh = mesh;
        entry.version = mesh->version();
        Upload(*mesh, entry.upload);
    }
    return entry.upload;
}

void GlMeshCache::DropExpired() {
    std::erase_if(entries_, [](const auto& item) {
        if (!item.second.mesh.expired()) {
            return false;
        }
        // The GL names go before the entry does, since erasing a GlMesh frees nothing in GL.
        Release(item.second.upload);
        return true;
    });
}

}  // namespace engine::gl
