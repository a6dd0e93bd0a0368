/*
 * Turns the world's renderers and particles into instanced draw calls. Init runs once; Collect
 * then gathers a frame's items, and Prepare picks, for one camera, the mesh detail, drops what is
 * out of view or hidden, sorts the rest and uploads the instances as runs. DrawOpaque and
 * DrawTransparent replay those runs, so they must follow the Prepare of their own camera, before
 * the next one replaces the shared lists and buffer. Visible entries point into the item list, and
 * items point into the mesh cache, so both must stay unchanged from Collect until the last draw.
 */
#include "engine/render/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/MaterialFill.h"
#include "engine/render/gl/ParticleInstances.h"

namespace engine::gl {
namespace {

// How far, in pixels, a round primitive's outline may fall inside its true shape, the most
// that a choice by the gap between two corners alone let through: a sphere takes its coarse
// mesh (eight corners around) where it covers fewer than about 40 pixels across, eight around
// with half the rings below 29, four around below 12 and four with two rings below 8. A baby's
// limbs a few metres away are that small.
constexpr float kOutlineErrorPixels = 2.1f;

// The top three rows of a placement's matrix, as the instances carry it.
glm::mat3x4 Rows(const glm::mat4& model) {
    // A glm::mat3x4 has three columns of four values, so after the transpose each column holds one
    // row of the model matrix.
    return glm::mat3x4(glm::transpose(model));
}

// The model matrix whose top three rows are `rows`.
glm::mat4 Model(const glm::mat3x4& rows) {
    // Widening to a mat4 fills the fourth column with 0, 0, 0, 1, which the transpose turns back
    // into the bottom row.
    return glm::transpose(glm::mat4(rows));
}

// The world box around `box` of a mesh placed by the top three rows of its model matrix.
Bounds Placed(const Bounds& box, const glm::mat3x4& rows) {
    Bounds placed;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec4& row = rows[axis];
        // The centre moves as a point, while the extents add up the absolute share of each mesh
        // axis, which gives the tightest axis-aligned box around the turned one. A cube with
        // extents of 0.5 turned 45 degrees about y gets 0.71 along x and z.
        placed.center[axis] = glm::dot(glm::vec3(row), box.center) + row.w;
        placed.extents[axis] = glm::dot(glm::abs(glm::vec3(row)), box.extents);
    }
    return placed;
}

// Renderers that draw: live, on a live object, with a mesh to draw.
bool Draws(MeshRenderer& renderer, MeshFilter*& filter) {
    if (!renderer.isActiveAndEnabled()) {
        return false;
    }
    filter = renderer.GetComponent<MeshFilter>();
    return filter != nullptr && filter->sharedMesh && filter->sharedMesh->vertexCount() > 0;
}

}  // namespace

GlMeshPass::~GlMeshPass() {
    if (instanceBuffer_ != 0) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
}

void GlMeshPass::Init() {
    glGenBuffers(1, &instanceBuffer_);
    // Whether the framebuffer has depth, and how finely: a mesh is left out only where the
    // depth test surely fails it.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    GLint bits = 0;
    // The default framebuffer names its depth GL_DEPTH, while a framebuffer object names it
    // GL_DEPTH_ATTACHMENT; the wrong name raises an error instead of giving a size.
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
                                          bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    // Older errors were drained above, so an error here comes from these queries and counts as
    // having no depth.
    depthBits_ = glGetError() == GL_NO_ERROR ? bits : 0;
}

void GlMeshPass::Collect(World& world, GlMeshCache& cache) {
    items_.clear();
    // Items refer to this list by index, so the two are emptied together.
    coarser_.clear();
    drawCalls_ = 0;
    triangles_ = 0;
    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        MeshFilter* filter = nullptr;
        if (!Draws(*renderer, filter)) {
            continue;
        }
        const GlMesh& mesh = cache.Get(filter->sharedMesh);
        const Mesh& source = *filter->sharedMesh;
        const glm::mat4& model = renderer->transform()->localToWorldMatrix();
        const int layer = renderer->gameObject()->layer();
        const auto& materials = renderer->sharedMaterials;
        // Materials and sub-meshes pair up by index and the surplus of either is not drawn: three
        // materials on a mesh with one sub-mesh give one item.
        const std::size_t slots = std::min(materials.size(), mesh.subMeshes.size());
        for (std::size_t i = 0; i < slots; ++i) {
            if (materials[i] && mesh.subMeshes[i].count > 0) {
                AddItem(mesh, source, i,
                        {Rows(model), materials[i]->color,
                         MaterialFill(*materials[i], source.bounds())},
                        layer, materials[i]->transparent(), cache);
            }
        }
    }
    CollectParticles(world, cache);
}

void GlMeshPass::AddItem(const GlMesh& mesh, const Mesh& source, std::size_t subMesh,
                         const Instance& instance, int layer, bool transparent,
                         GlMeshCache& cache) {
    // A position in the list is kept rather than a pointer, because coarser_ may move its storage
    // as it grows.
    const std::size_t firstCoarser = coarser_.size();
    const std::span<const PrimitiveDetail> details = PrimitiveDetails(source);
    for (std::size_t i = 1; i < details.size(); ++i) {
        coarser_.push_back({&cache.Get(details[i].mesh), details[i].outlineError});
    }
    // The placement's columns are its axes: world units per mesh unit along each.
    const glm::mat3 linear = glm::transpose(glm::mat3(instance.rows));
    // The longest axis is taken so that the outline error on screen is not underestimated: scales
    // of 1, 3 and 2 give 3.
    const float scale =
        std::sqrt(std::max({glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                            glm::dot(linear[2], linear[2])}));
    const glm::vec3 position(instance.rows[0].w, instance.rows[1].w, instance.rows[2].w);
    items_.push_back({&mesh, firstCoarser, coarser_.size() - firstCoarser, subMesh, scale, position,
                      instance, layer, transparent});
}

void GlMeshPass::CollectParticles(World& world, GlMeshCache& cache) {
    const std::shared_ptr<Mesh>& cubeMesh = PrimitiveMesh(PrimitiveType::Cube);
    const GlMesh* cube = nullptr;
    const auto now = static_cast<float>(world.clock().time);
    for (ParticleBurst* burst : world.FindObjectsOfType<ParticleBurst>()) {
        if (!burst->isActiveAndEnabled() || !burst->isPlaying()) {
            continue;
        }
        // The cube is fetched at the first playing burst, so a world without one does not upload
        // it here.
        if (cube == nullptr) {
            cube = &cache.Get(cubeMesh);
        }
        particles_.clear();
        AppendBurstParticles(*burst, now - burst->playTime(), particles_);
        const int layer = burst->gameObject()->layer();
        for (const Particle& particle : particles_) {
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), particle.position),
                                               glm::vec3(particle.size));
            // A fill of zero keeps particles out of the silhouette program, and they count as
            // transparent whatever their alpha.
            AddItem(*cube, *cubeMesh, 0, {Rows(model), particle.color, glm::vec4(0.0f)}, layer,
                    true, cache);
        }
    }
}

void GlMeshPass::Prepare(const Camera& camera) {
    opaque_.clear();
    transparent_.clear();
    const glm::vec3 eye = camera.transform()->position();
    const Frustum frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
    // Pixels per world unit at distance 1, across the camera's height.
    const float pixelsPerUnit =
        camera.pixelHeight() / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    for (const Item& item : items_) {
        if (!camera.IsLayerVisible(item.layer)) {
            continue;
        }
        const glm::vec3 offset = item.position - eye;
        const float distance = glm::dot(offset, offset);
        // Pixels across one unit of the mesh, times the distance.
        const float pixels = item.scale * pixelsPerUnit;
        const float allowed = kOutlineErrorPixels * kOutlineErrorPixels * distance;
        const GlMesh* mesh = item.mesh;
        for (std::size_t i = 0; i < item.coarserCount; ++i) {
            const Coarser& stand = coarser_[item.firstCoarser + i];
            const float error = stand.outlineError * pixels;
            if (error * error >= allowed) {
                break;
            }
            if (item.subMesh < stand.mesh->subMeshes.size()) {
                mesh = stand.mesh;
            }
        }
        // The chosen mesh's box is tested, as that is the one to be drawn.
        if (!frustum.MayShow(Placed(mesh->bounds, item.instance.rows))) {
            continue;
        }
        const bool fills = item.instance.fill.x > 0.5f;
        (item.transparent ? transparent_ : opaque_)
            .push_back({&item, mesh, mesh->subMeshes[item.subMesh], distance, fills, false});
    }
    // Mesh, index range and fill come before distance, so that instances that can share a call end
    // up side by side. std::less gives a consistent order even for pointers to unrelated objects,
    // which a plain < does not promise.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        if (a.mesh != b.mesh) {
            return std::less<>()(a.mesh, b.mesh);
        }
        if (a.range.offset != b.range.offset) {
            return a.range.offset < b.range.offset;
        }
        if (a.fills != b.fills) {
            return b.fills;
        }
        return a.distance < b.distance;
    });
    // A stable sort keeps items at equal distances in the order they were collected, so their
    // blending order does not depend on the sort.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
    // This comes after sorting and before the runs are built: placed_ matches the lists by
    // position, and AppendRuns reads the hidden flags.
    if (occlusionTest_) {
        HideOccluded(camera);
    }

    instances_.clear();
    opaqueRuns_.clear();
    transparentRuns_.clear();
    // Both lists share one instance buffer, opaque first, and each run's `first` counts from the
    // buffer's start. The transparent runs are not sorted again, as that could break their
    // back-to-front order.
    AppendRuns(opaque_, opaqueRuns_);
    AppendRuns(transparent_, transparentRuns_);
    // Runs left empty by hidden items stay in until the order is settled, so that the runs
    // drawn keep the order they have with every item drawn.
    std::sort(opaqueRuns_.begin(), opaqueRuns_.end(),
              [](const Run& a, const Run& b) { return a.distance < b.distance; });
    const auto empty = [](const Run& run) { return run.count == 0; };
    std::erase_if(opaqueRuns_, empty);
    std::erase_if(transparentRuns_, empty);
    // Without instances both run lists are empty by now, so the draw methods return before
    // touching the buffer.
    if (instances_.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each time, filled in the same call, so calls of an earlier camera that
    // still read the old contents do not hold this one up.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void GlMeshPass::DrawOpaque(const Camera& camera, const SceneLighting& lighting) {
    if (opaqueRuns_.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    DrawRuns(opaqueRuns_, camera, lighting);
}

void GlMeshPass::DrawTransparent(const Camera& camera, const SceneLighting& lighting) {
    if (transparentRuns_.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces leave the depth alone, so one does not cut out another that is blended
    // later.
    glDepthMask(GL_FALSE);
    DrawRuns(transparentRuns_, camera, lighting);
    // Depth writes are turned back on because glClear obeys the mask too, and would otherwise
    // leave the old depth in place.
    glDepthMask(GL_TRUE);
}

void GlMeshPass::HideOccluded(const Camera& camera) {
    occlusion_.Begin(camera.ViewMatrix(), camera.ProjectionMatrix(), camera.pixelWidth(),
                     camera.pixelHeight(), camera.nearClipPlane, camera.farClipPlane, depthBits_);
    // Placements are stored for opaque_ first and transparent_ after it, so placed_[i] belongs to
    // opaque_[i] in the next loop and the running index `next` matches in the last one.
    placed_.clear();
    for (const std::vector<Visible>* order : {&opaque_, &transparent_}) {
        for (const Visible& visible : *order) {
            placed_.push_back(occlusion_.Place(visible.mesh->bounds, visible.mesh->outerRadius,
                                               Model(visible.item->instance.rows)));
        }
    }
    for (std::size_t i = 0; i < opaque_.size(); ++i) {
        const Visible& visible = opaque_[i];
        // Only opaque items are offered as occluders, and just those with a known solid core. They
        // are all added before the first Hides call, so the answers do not depend on which item is
        // tested first.
        if (visible.mesh->innerRadius > 0.0f) {
            occlusion_.AddOccluder(placed_[i], visible.mesh->innerRadius);
        }
    }
    std::size_t next = 0;
    for (std::vector<Visible>* order : {&opaque_, &transparent_}) {
        for (Visible& visible : *order) {
            visible.hidden = occlusion_.Hides(placed_[next++]);
        }
    }
}

void GlMeshPass::AppendRuns(const std::vector<Visible>& order, std::vector<Run>& runs) {
    const Visible* previous = nullptr;
    for (const Visible& visible : order) {
        // A new run starts when the mesh, the range or the fill changes from the item before.
        // Transparent items in the order A, A, B, A therefore make three runs, since joining the
        // last A to the first two would draw it before B.
        if (previous == nullptr || previous->mesh != visible.mesh ||
            previous->range.offset != visible.range.offset || previous->fills != visible.fills) {
            runs.push_back({visible.mesh, visible.range, instances_.size(), 0, visible.distance,
                            visible.fills});
        }
        // Hidden items still count as the previous one, so they do not split a run: A, hidden A, A
        // gives one run of two instances. The run's distance comes from its first item even when
        // that one is hidden.
        previous = &visible;
        if (visible.hidden) {
            continue;
        }
        instances_.push_back(visible.item->instance);
        ++runs.back().count;
    }
}

void GlMeshPass::HandOff(long drawn) {
    if (handOffTriangles_ <= 0) {
        return;
    }
    // The count carries over between draw methods and cameras. With a limit of 10000, two calls of
    // 6000 triangles flush after the second, and the 2000 in excess are dropped rather than
    // carried on.
    unflushedTriangles_ += drawn;
    if (unflushedTriangles_ >= handOffTriangles_) {
        glFlush();
        unflushedTriangles_ = 0;
    }
}

void GlMeshPass::DrawRuns(const std::vector<Run>& runs, const Camera& camera,
                          const SceneLighting& lighting) {
    const MeshFog fog = FogOf(lighting);
    // Whether a program is in use, and whether it draws filling silhouettes.
    bool inUse = false;
    bool inUseFills = false;
    for (const Run& run : runs) {
        if (!inUse || inUseFills != run.fills) {
            // The program changes only when the fill does. If it cannot be used, the run is
            // skipped and the next one asks again.
            inUse = programs_.Use(fog, run.fills, camera, lighting);
            inUseFills = run.fills;
            if (!inUse) {
                continue;
            }
        }
        // The instance attributes are stored in the mesh's own vertex array, which several runs
        // may share, so they are pointed anew for each run.
        glBindVertexArray(run.mesh->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The draw call takes no first instance, so the run's start is built into the attribute
        // pointers: with instances of 80 bytes, a run starting at instance 10 reads from byte 800.
        const std::size_t base = run.first * sizeof(Instance);
        for (GLuint row = 0; row < 3; ++row) {
            const GLuint attribute = kModelAttribute + row;
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + row * sizeof(glm::vec4)));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(attribute, 1);
        }
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribDivisor(kColorAttribute, 1);
        glEnableVertexAttribArray(kFillAttribute);
        glVertexAttribPointer(kFillAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, fill)));
        glVertexAttribDivisor(kFillAttribute, 1);
        glDrawElementsInstanced(GL_TRIANGLES, run.range.count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(run.range.offset), run.count);
        ++drawCalls_;
        // A range of 36 indices drawn for 5 instances counts as 60 triangles.
        const long drawn = static_cast<long>(run.range.count / 3) * run.count;
        triangles_ += drawn;
        HandOff(drawn);
    }
    // Unbinding keeps later attribute or index buffer changes from altering the last mesh's vertex
    // array.
    glBindVertexArray(0);
}

}  // namespace engine::gl
