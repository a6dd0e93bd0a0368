#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat3x4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/OcclusionGrid.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPrograms.h"
#include "engine/render/gl/ParticleInstances.h"
#include "engine/render/gl/SceneLighting.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::gl {

// The lit, fogged meshes of a frame: every live mesh renderer with a mesh filter, and the
// particles of playing bursts. Opaque sub-meshes are grouped by mesh so that each group is
// one instanced call, nearest first within a group and nearest group first, so that hidden
// pixels fail the depth test before they are shaded. Transparent ones are drawn back to
// front with blending, a run of the same mesh again drawn as one call. A round primitive, or
// a mesh with registered coarser ones (PrimitiveDetails), is drawn with the coarsest of its
// meshes whose outline stays within about two pixels of the true shape at the size it covers
// on screen. Meshes that nearer solid opaque ones surely hide are left out (OcclusionGrid):
// they would fail the depth test at every pixel, so the frame is the same without them.
class GlMeshPass {
public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // Needs a current context, drawing into the framebuffer it will draw into. The programs are
    // built on the first draw instead: a scene of only user interface (the login screen) shows its
    // first frame without waiting for them.
    void Init();

    // Gathers what the world draws this frame; uploads meshes into `cache` as needed.
    void Collect(World& world, GlMeshCache& cache);
    // Sorts what `camera` sees of what was gathered, leaving out meshes that lie wholly
    // outside its view or behind nearer opaque ones, and uploads their instances.
    void Prepare(const Camera& camera);
    // Draws the prepared opaque sub-meshes into the current viewport, writing depth.
    void DrawOpaque(const Camera& camera, const SceneLighting& lighting);
    // Draws the prepared transparent sub-meshes, blended, depth tested but not written.
    void DrawTransparent(const Camera& camera, const SceneLighting& lighting);

    // Flushes the calls issued so far each time at least `triangles` more have been drawn
    // (0, the default, never does). A software rasteriser bins a frame's triangles on the
    // calling thread and fills them on its own threads only after a flush: handing work over
    // in parts keeps those threads busy while the rest of the frame is still being submitted.
    void HandOffEvery(long triangles) noexcept { handOffTriangles_ = triangles; }

    // Whether meshes that nearer opaque ones hide are left out (the default) or drawn.
    void SetOcclusionTest(bool on) noexcept { occlusionTest_ = on; }

    // Instanced calls issued since the latest Collect: the frame's, every camera counted.
    [[nodiscard]] int drawCalls() const noexcept { return drawCalls_; }
    // Triangles those calls drew, every instance counted.
    [[nodiscard]] long triangles() const noexcept { return triangles_; }

private:
    // Per-instance data as the shader reads it.
    struct Instance {
        // The model matrix's top three rows (its bottom row is always 0, 0, 0, 1).
        glm::mat3x4 rows;
        glm::vec4 color;
        // See MaterialFill.
        glm::vec4 fill;
    };
    // One sub-mesh of one object.
    struct Item {
        const GlMesh* mesh;
        // Its coarser stand-ins, coarsest last: `coarserCount` of them from `firstCoarser`
        // in the pass's list, with their outline errors.
        std::size_t firstCoarser;
        std::size_t coarserCount;
        std::size_t subMesh;
        // The largest of the object's scales along its axes: world units per mesh unit.
        float scale;
        glm::vec3 position;
        Instance instance;
        int layer;
        bool transparent;
    };
    // An item in the camera's view: the mesh chosen for it, its squared distance, whether it
    // is a filling silhouette and whether nearer meshes hide it.
    struct Visible {
        const Item* item;
        const GlMesh* mesh;
        GlMesh::Range range;
        float distance;
        bool fills;
        bool hidden;
    };
    // Consecutive instances in the instance buffer that are drawn with one call.
    struct Run {
        const GlMesh* mesh;
        GlMesh::Range range;
        std::size_t first;
        GLsizei count;
        // Squared distance of its first instance.
        float distance;
        bool fills;
    };

    void CollectParticles(World& world, GlMeshCache& cache);
    void AddItem(const GlMesh& mesh, const Mesh& source, std::size_t subMesh,
                 const Instance& instance, int layer, bool transparent, GlMeshCache& cache);
    // Marks the visible items that nearer opaque ones surely hide.
    void HideOccluded(const Camera& camera);
    // Appends the items in `order` that are not hidden to the instances, one run per stretch of
    // the same mesh; a stretch of hidden items only leaves an empty run.
    void AppendRuns(const std::vector<Visible>& order, std::vector<Run>& runs);
    void DrawRuns(const std::vector<Run>& runs, const Camera& camera,
                  const SceneLighting& lighting);
    // Counts `drawn` triangles towards the next flush.
    void HandOff(long drawn);

    GlMeshPrograms programs_;
    GLuint instanceBuffer_ = 0;
    OcclusionGrid occlusion_;
    // Where each of opaque_ and then transparent_ lies before the camera.
    std::vector<OcclusionGrid::Placed> placed_;
    bool occlusionTest_ = true;
    // The bits of the framebuffer's depth, 0 without one.
    int depthBits_ = 0;

    std::vector<Particle> particles_;
    std::vector<Item> items_;
    struct Coarser {
        const GlMesh* mesh;
        float outlineError;
    };
    std::vector<Coarser> coarser_;
    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
    std::vector<Instance> instances_;
    std::vector<Run> opaqueRuns_;
    std::vector<Run> transparentRuns_;
    int drawCalls_ = 0;
    long triangles_ = 0;
    long handOffTriangles_ = 0;
    long unflushedTriangles_ = 0;
};

}  // namespace engine::gl
