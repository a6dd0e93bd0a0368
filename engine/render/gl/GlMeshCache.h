#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

// Per-vertex attribute slots shared by every mesh upload and the programs that draw them.
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
// Per-instance slots: the top three rows of the model matrix, then the colour and the fill.
inline constexpr GLuint kModelAttribute = 2;
inline constexpr GLuint kColorAttribute = 5;
inline constexpr GLuint kFillAttribute = 6;

// A mesh as uploaded: one vertex array with positions and normals, one index buffer holding
// every sub-mesh back to back.
struct GlMesh {
    // Where a sub-mesh's indices sit in the index buffer.
    struct Range {
        std::size_t offset;
        GLsizei count;
    };

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<Range> subMeshes;
    // The box around its vertices, in the mesh's own units.
    Bounds bounds;
    // The radius of a ball around its origin that its solid surely holds, in its own units; 0
    // for a mesh not known to be solid (PrimitiveInnerRadius), which hides nothing.
    float innerRadius = 0.0f;
    // The radius of a ball around its origin that holds all of it, in its own units.
    float outerRadius = 0.0f;
};

// Uploads of meshes, one per Mesh object, redone when the mesh's version moves on and dropped
// once the mesh is gone. A mesh without normals is drawn with normals recalculated from its
// triangles. Needs its GL context current whenever it is used or destroyed.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The upload of `mesh`, made or refreshed now if needed.
    const GlMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the uploads of meshes that no longer exist.
    void DropExpired();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t version = 0;
        GlMesh upload;
    };

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
