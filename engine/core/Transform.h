#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectStorage.h"

namespace engine {

// Placement of a game object (position, rotation, scale relative to its parent) and the
// owner of its child objects, in sibling order. The world matrix is cached and recomputed
// only after the placement of this transform or of one of its ancestors changed; every
// recomputation advances `worldStamp`. A change is not pushed down the tree: a transform
// keeps the stamp of its parent's matrix that it was composed from, so it knows itself stale
// when that matrix moved on, and moving a root costs the same however large its tree. The
// world rotation and the inverse, which a frame's walk through a rig never reads, are
// computed on demand and kept beside the transform.
//
// Axes: x right, y up, z forward.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // Transforms have a pool of their own (ObjectStorage.h), so that those of a tree built
    // together lie side by side with nothing else between them, each on its own three lines.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Placement relative to the parent (or to the world for a root).
    [[nodiscard]] const glm::vec3& localPosition() const noexcept { return localPosition_; }
    [[nodiscard]] const glm::quat& localRotation() const noexcept { return localRotation_; }
    [[nodiscard]] const glm::vec3& localScale() const noexcept { return localScale_; }
    void SetLocalPosition(const glm::vec3& position) {
        localPosition_ = position;
        MarkWorldDirty();
    }
    void SetLocalRotation(const glm::quat& rotation) {
        localRotation_ = rotation;
        MarkWorldDirty();
    }
    void SetLocalScale(const glm::vec3& scale) {
        localScale_ = scale;
        MarkWorldDirty();
    }

    // Placement in the world.
    [[nodiscard]] glm::vec3 position() const {
        if (WorldCurrent()) {
            return glm::vec3(localToWorld_[3]);
        }
        return parent_ == nullptr ? localPosition_ : StalePosition();
    }
    [[nodiscard]] glm::quat rotation() const {
        RefreshWorld();
        return CurrentRotation();
    }
    // World scale as the product of the scales up the chain (exact without rotated parents).
    [[nodiscard]] glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Both at once: the parent's placement is read and the subtree marked stale only once.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
        if (parent_ != nullptr) {
            SetPositionAndRotationUnderParent(position, rotation);
            return;
        }
        localPosition_ = position;
        localRotation_ = rotation;
        MarkWorldDirty();
    }

    // The rotated unit axes.
    [[nodiscard]] glm::vec3 forward() const;
    [[nodiscard]] glm::vec3 right() const;
    [[nodiscard]] glm::vec3 up() const;

    [[nodiscard]] const glm::mat4& localToWorldMatrix() const {
        RefreshWorld();
        return localToWorld_;
    }
    [[nodiscard]] glm::mat4 worldToLocalMatrix() const { return CachedInverse(); }
    // The world matrix and rotation together, brought up to date once for both: for a caller
    // that turns several points and directions of an object that stays put meanwhile.
    struct WorldPlacement {
        glm::mat4 matrix;
        glm::quat rotation;
    };
    [[nodiscard]] WorldPlacement worldPlacement() const {
        RefreshWorld();
        return {localToWorld_, CurrentRotation()};
    }
    // Advances each time the world matrix is recomputed, so a cache of anything derived from
    // the world placement (and the lossy scale) knows whether it is still current.
    [[nodiscard]] std::uint64_t worldStamp() const {
        RefreshWorld();
        return worldStamp_;
    }

    // Local point, direction (rotation only) and vector (rotation and scale) to world.
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& point) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& direction) const;
    [[nodiscard]] glm::vec3 TransformVector(const glm::vec3& vector) const;
    // World point, direction and vector to local.
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    [[nodiscard]] glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

    // Hierarchy. SetParent keeps the world placement when `worldPositionStays` is true and
    // keeps the local values otherwise. A null parent makes the object a root of its scene.
    [[nodiscard]] Transform* parent() const noexcept { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root() const noexcept;
    [[nodiscard]] std::size_t childCount() const noexcept {
        return children_ ? children_->size() : 0;
    }
    [[nodiscard]] Transform* GetChild(std::size_t index) const;
    // First direct child with that name, or null.
    [[nodiscard]] Transform* Find(std::string_view name) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
    // Takes a detached object (a fresh clone or a new object) as the last child.
    GameObject* AdoptChild(std::unique_ptr<GameObject> object);
    // Takes a child of a tree outside every scene out of it, detached, to be adopted elsewhere.
    std::unique_ptr<GameObject> ReleaseChild(std::size_t index);

    // Position among the siblings (the scene's roots for a root object).
    [[nodiscard]] std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    template <class V>
    void Fields(V& v) {
        v("localPosition", localPosition_);
        v("localRotation", localRotation_);
        v("localScale", localScale_);
    }
    // Marks the cached world placement stale after the fields were written.
    void FieldsChanged() { MarkWorldDirty(); }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    // The list that owns this transform's object: the parent's children or the scene's roots.
    ObjectList* OwnerList() const;
    // The children's list, made when the first child comes.
    ObjectList& Children();
    struct WorldDerived;
    WorldDerived& Derived() const;

    // The descendants find out for themselves, from the stamps.
    void MarkWorldDirty() const { parentStamp_ = kPlacementChanged; }
    // Whether the cached world matrix still follows from the placements up the chain: none
    // of them changed since, and each parent's matrix is the one its child was composed from.
    // A changed placement's parent stamp is one no matrix has, so below the root the stamps'
    // comparison finds it too.
    [[nodiscard]] bool WorldCurrent() const {
        for (const Transform* at = this;;) {
            const Transform* up = at->parent_;
            if (up == nullptr) {
                return at->parentStamp_ != kPlacementChanged;
            }
            if (at->parentStamp_ != up->worldStamp_) {
                return false;
            }
            at = up;
        }
    }
    void SetPositionAndRotationUnderParent(const glm::vec3& position, const glm::quat& rotation);
    void RefreshWorld() const {
        if (!WorldCurrent()) {
            ComposeWorld();
        }
    }
    // The world matrix from the parent's and the local placement.
    void ComposeWorld() const;
    // The world rotation of the current world matrix (it is current).
    [[nodiscard]] const glm::quat& CurrentRotation() const;
    // Whether the local rotation is other than none (a world rotation then is its parent's).
    [[nodiscard]] bool Turned() const {
        return localRotation_ != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    [[nodiscard]] const glm::mat4& CachedInverse() const;
    // The world position while the cached matrix is stale, from the parent's matrix alone
    // (there is a parent).
    [[nodiscard]] glm::vec3 StalePosition() const;

    // The parent stamp of a transform whose own placement changed since its matrix was
    // composed: `worldStamp_` counts up from 0 and never gets there.
    static constexpr std::uint64_t kPlacementChanged = ~std::uint64_t{0};

    // The blocks are 64-byte aligned, so a transform is three cache lines: the component
    // header with the children's list and what is derived on demand (reached through
    // pointers, as most transforms have neither), then everything a frame's walk through a rig
    // reads and writes but the world matrix: the parent link, the local placement and the
    // stamps, then the world matrix. The walk reads and writes the last two lines and leaves
    // the first alone; moving an object writes only the second.
    std::unique_ptr<ObjectList> children_;
    // Made on the first request for the world rotation or the inverse.
    mutable std::unique_ptr<WorldDerived> derived_;

    Transform* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The parent's `worldStamp_` when this matrix was composed (any other value than
    // kPlacementChanged for a root whose matrix is current).
    mutable std::uint64_t parentStamp_ = kPlacementChanged;
    mutable std::uint64_t worldStamp_ = 0;

    mutable glm::mat4 localToWorld_{1.0f};
};

}  // namespace engine
