/*
 * Keeps a tree of placements whose world matrices are worked out on demand. A setter writes local
 * values and marks only its own transform; a later read compares stamps up the parent chain and,
 * where one differs, composes the matrix from the parent's, going up as far as needed. World
 * rotation and inverse are derived from that matrix on request and kept with the stamp they belong
 * to. The hierarchy half moves the owning pointers of objects between child lists and scene roots,
 * and a change of parent always marks the placement stale, because stamps of two different parents
 * can be equal by chance.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Component-wise a / b that leaves a component alone where b is zero.
glm::vec3 DivideScale(const glm::vec3& a, const glm::vec3& b) {
    // For example (6, 6, 6) / (2, 0, 3) gives (3, 6, 2). Dividing by the zero would put infinity
    // or NaN into a local scale.
    glm::vec3 result = a;
    for (int i = 0; i < 3; ++i) {
        if (b[i] != 0.0f) {
            result[i] = a[i] / b[i];
        }
    }
    return result;
}

}  // namespace

// Three whole cache lines, so that every transform of the pool starts on one.
static_assert(sizeof(Transform) == 192);

// What follows from the world matrix, each as it was at its stamp. A composed matrix has a
// stamp of at least 1, so a new block always computes what it is asked for.
struct Transform::WorldDerived {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t rotationStamp = 0;
    glm::mat4 inverse{1.0f};
    std::uint64_t inverseStamp = 0;
};

// Constructor and destructor are defined here because `derived_` can only be deleted where
// WorldDerived is a complete type.
Transform::Transform() = default;

Transform::~Transform() {
    // Later children go first, mirroring the order they were added in.
    if (children_) {
        // Each pop deletes one child with its whole subtree before the sibling in front of it is
        // touched.
        while (!children_->empty()) {
            children_->pop_back();
        }
    }
}

void* Transform::operator new(std::size_t size) {
    return AllocateTransformStorage(size);
}

void Transform::operator delete(void* block, std::size_t size) noexcept {
    FreeTransformStorage(block, size);
}

ObjectList& Transform::Children() {
    if (!children_) {
        children_ = std::make_unique<ObjectList>();
    }
    return *children_;
}

Transform::WorldDerived& Transform::Derived() const {
    // The method is const and the block mutable, so read-only queries can create it.
    if (!derived_) {
        derived_ = std::make_unique<WorldDerived>();
    }
    return *derived_;
}

const glm::quat& Transform::CurrentRotation() const {
    WorldDerived& derived = Derived();
    // Needs a current world matrix. The recursion up the chain ends at the first ancestor whose
    // rotation already carries its matrix's stamp, so with a stamp of 5 and a rotation kept at 4,
    // only the outdated links are multiplied again.
    if (derived.rotationStamp != worldStamp_) {
        // The parent is current too, with the matrix this one was composed from.
        if (parent_ == nullptr) {
            derived.rotation = localRotation_;
        } else if (Turned()) {
            derived.rotation = parent_->CurrentRotation() * localRotation_;
        } else {
            derived.rotation = parent_->CurrentRotation();
        }
        derived.rotationStamp = worldStamp_;
    }
    return derived.rotation;
}

glm::vec3 Transform::lossyScale() const {
    // Reads local scales only and so needs no current matrix: (1, 3, 1) under a parent of (2, 2,
    // 2) gives (2, 6, 2).
    glm::vec3 scale = localScale_;
    for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
        scale *= at->localScale_;
    }
    return scale;
}

void Transform::SetPosition(const glm::vec3& position) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) becomes
    // the local position (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent * local, so the parent's inverse has to stand on the left;
    // quaternion products do not commute.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotationUnderParent(const glm::vec3& position,
                                                  const glm::quat& rotation) {
    // Bringing the inverse up to date brings the parent's world matrix with it.
    const glm::mat4& toParent = parent_->CachedInverse();
    localPosition_ = glm::vec3(toParent * glm::vec4(position, 1.0f));
    localRotation_ = glm::inverse(parent_->CurrentRotation()) * rotation;
    MarkWorldDirty();
}

glm::vec3 Transform::forward() const {
    // Turning a unit axis, rather than reading a matrix column, keeps the object's scale out of
    // the result.
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

const glm::mat4& Transform::CachedInverse() const {
    // Must come before the comparison below, since composing the matrix advances `worldStamp_`.
    RefreshWorld();
    WorldDerived& derived = Derived();
    if (derived.inverseStamp != worldStamp_) {
        derived.inverse = glm::inverse(localToWorld_);
        derived.inverseStamp = worldStamp_;
    }
    return derived.inverse;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    // With w = 1 the translation counts, with w = 0 it drops out. For an unrotated object at (5,
    // 0, 0) with scale 2, the point (1, 0, 0) becomes (7, 0, 0), while the same vector becomes (2,
    // 0, 0).
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(CachedInverse() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(CachedInverse() * glm::vec4(vector, 0.0f));
}

void Transform::ComposeWorld() const {
    // Affine throughout: the last row is always (0, 0, 0, 1), so each column is the parent's
    // first three columns weighted by the local one (plus its position for the last), summed
    // in the order of a 4x4 product. Most objects of a rig are not turned against their
    // parent; the identity's columns and product are exact, so they are skipped there.
    const bool turned = Turned();
    const glm::mat3 turn = turned ? glm::mat3_cast(localRotation_) : glm::mat3(1.0f);
    const glm::vec3 x = turn[0] * localScale_.x;
    const glm::vec3 y = turn[1] * localScale_.y;
    const glm::vec3 z = turn[2] * localScale_.z;
    if (parent_ == nullptr) {
        localToWorld_ = glm::mat4(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f),
                                  glm::vec4(localPosition_, 1.0f));
        // For a root, any value but kPlacementChanged means current.
        parentStamp_ = 0;
    } else {
        // A copy, so the compiler knows that writing this matrix cannot change the parent's.
        const glm::mat4 up = parent_->localToWorldMatrix();
        // Read after the parent's matrix was fetched, because fetching may recompose it and
        // advance its stamp. An earlier reading would leave this matrix stale from the start.
        parentStamp_ = parent_->worldStamp_;
        const glm::vec4 position =
            up[0] * localPosition_.x + up[1] * localPosition_.y + up[2] * localPosition_.z + up[3];
        if (turned) {
            localToWorld_ = glm::mat4(up[0] * x.x + up[1] * x.y + up[2] * x.z,
                                      up[0] * y.x + up[1] * y.y + up[2] * y.z,
                                      up[0] * z.x + up[1] * z.y + up[2] * z.z, position);
        } else {
            // Without a turn each local axis has one nonzero component, so the three-term sums
            // shrink to one scaled parent column each.
            localToWorld_ = glm::mat4(up[0] * localScale_.x, up[1] * localScale_.y,
                                      up[2] * localScale_.z, position);
        }
    }
    // Children that recorded the previous stamp now differ from it and find themselves stale at
    // their next read.
    ++worldStamp_;
}

glm::vec3 Transform::StalePosition() const {
    // The same sum as the position in ComposeWorld. This transform's matrix stays stale and its
    // stamp unchanged, so reading a position between moves costs no full composition.
    const glm::mat4& up = parent_->localToWorldMatrix();
    return glm::vec3(up[0] * localPosition_.x + up[1] * localPosition_.y +
                     up[2] * localPosition_.z + up[3]);
}

// --- Hierarchy ------------------------------------------------------------------------------

ObjectList* Transform::OwnerList() const {
    // Null means a root outside every scene; callers must handle that case.
    if (parent_ != nullptr) {
        return &parent_->Children();
    }
    Scene* scene = gameObject()->scene();
    return scene != nullptr ? &scene->roots_ : nullptr;
}

GameObject* Transform::AdoptChild(std::unique_ptr<GameObject> object) {
    GameObject* adopted = object.get();
    // The parent link, the owning list and the scene are all set before the world is told, because
    // that call can run Awake and OnEnable of the adopted behaviours.
    adopted->transform()->parent_ = this;
    adopted->transform()->MarkWorldDirty();
    Children().push_back(std::move(object));
    adopted->SetSceneInSubtree(gameObject()->scene());
    if (World* world = World::Current()) {
        world->OnHierarchyChanged(*adopted);
    } else {
        adopted->RefreshActiveInHierarchy();
    }
    return adopted;
}

std::unique_ptr<GameObject> Transform::ReleaseChild(std::size_t index) {
    if (gameObject()->scene() != nullptr || index >= childCount()) {
        log::Error("'{}' can only release children of a tree outside every scene", name());
        return nullptr;
    }
    std::unique_ptr<GameObject> released = std::move((*children_)[index]);
    // Later siblings move down by one, so releasing all children from the front means asking for
    // index 0 repeatedly.
    children_->erase(children_->begin() + static_cast<std::ptrdiff_t>(index));
    released->transform()->parent_ = nullptr;
    // A root counts as current with any stamp except the changed mark, so without this the object
    // could keep the matrix composed under its old parent.
    released->transform()->MarkWorldDirty();
    return released;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make the walks up the parent chain endless and leave the objects owning each
    // other.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        log::Error("'{}' cannot become a child of its own descendant '{}'", name(), parent->name());
        return;
    }
    auto* from = OwnerList();
    if (from == nullptr) {
        log::Error("'{}' is the root of a template and cannot be moved", name());
        return;
    }
    // Taken before the parent link changes; afterwards the same calls would answer for the new
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    const auto found = std::find_if(from->begin(), from->end(),
                                    [&](const auto& owned) { return owned.get() == gameObject(); });
    // `moving` is the sole owner until the object is pushed into its new list. The search relies
    // on an object being present in its owner list.
    std::unique_ptr<GameObject> moving = std::move(*found);
    from->erase(found);

    if (parent != nullptr) {
        parent_ = parent;
        parent->Children().push_back(std::move(moving));
        gameObject()->SetSceneInSubtree(parent->gameObject()->scene());
    } else {
        Scene* scene = gameObject()->scene();
        parent_ = nullptr;
        // A child from a tree outside every scene has no scene to become a root of, so the active
        // scene takes it.
        if (scene == nullptr) {
            scene = &World::Require().activeScene();
            gameObject()->SetSceneInSubtree(scene);
        }
        scene->roots_.push_back(std::move(moving));
    }

    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
        // World scale 6 under a parent scale of 2 becomes 3. Where the parent's scale is zero, the
        // world scale is taken over as it is.
        localScale_ = parent_ ? DivideScale(worldScale, parent_->lossyScale()) : worldScale;
    }
    MarkWorldDirty();
    // Told last, so callbacks run by the world see the final parent and placement.
    if (World* world = World::Current()) {
        world->OnHierarchyChanged(*gameObject());
    } else {
        gameObject()->RefreshActiveInHierarchy();
    }
}

Transform* Transform::root() const noexcept {
    const Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < childCount() ? (*children_)[index]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view name) const {
    if (children_) {
        for (const auto& child : *children_) {
            if (child->name() == name) {
                return child->transform();
            }
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    // Starts at this transform itself, so a transform counts as a child of itself.
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    const auto* list = OwnerList();
    if (list == nullptr) {
        return 0;
    }
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&](const auto& owned) { return owned.get() == gameObject(); });
    return static_cast<std::size_t>(found - list->begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto* list = OwnerList();
    if (list == nullptr) {
        return;
    }
    const std::size_t from = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 does not wrap around.
    const std::size_t to = std::min(index, list->size() - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<GameObject> moving = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    // `to` is the final position and needs no correction for the erase: moving A to 2 in A B C D
    // leaves B C D, then gives B C A D.
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
    if (World* world = World::Current()) {
        // Sibling order decides the order of updates, so the world has to rebuild its list.
        world->OnHierarchyChanged(*gameObject());
    }
}

void Transform::SetAsLastSibling() {
    if (const auto* list = OwnerList(); list != nullptr && !list->empty()) {
        SetSiblingIndex(list->size() - 1);
    }
}

}  // namespace engine
