/*
 * Shared building steps for the element prefabs. A root is created detached and given the element
 * layer; groups added below it copy their parent's layer, and bursts and labels are built on such
 * groups. The caller owns the root, while the other helpers return plain pointers to parts that
 * belong to the hierarchy.
 */
#include "game/elements/PrefabParts.h"

#include <memory>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameConstanst.h"

std::unique_ptr<engine::GameObject> ElementRoot(const char* name) {
    auto root = engine::GameObject::CreateDetached(name);
    root->SetLayer(GameConstanst::Element);
    return root;
}

engine::GameObject* AddGroup(engine::Transform& parent, std::string name,
                             const glm::vec3& localPosition) {
    engine::GameObject* group = engine::GameObject::Create(std::move(name), &parent);
    // Copied from the parent, so set a parent's layer before adding groups; a later change does
    // not reach them.
    group->SetLayer(parent.gameObject()->layer());
    group->transform()->SetLocalPosition(localPosition);
    return group;
}

engine::BoxCollider* AddBox(engine::GameObject& object, const glm::vec3& center,
                            const glm::vec3& size) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = center;
    box->size = size;
    return box;
}

engine::ParticleBurst* AddBurstEffect(engine::Transform& parent, std::string name,
                                      const glm::vec4& color, const glm::vec3& localPosition,
                                      int count) {
    engine::GameObject* effect = AddGroup(parent, std::move(name), localPosition);
    auto* burst = effect->AddComponent<engine::ParticleBurst>();
    burst->startColor = color;
    burst->count = count;
    burst->duration = 0.8f;
    // Inactive from the start, so the burst shows only once something activates it.
    effect->SetActive(false);
    return burst;
}

engine::TextMesh* AddFaceNumber(engine::Transform& parent, const glm::vec3& localPosition,
                                const glm::vec3& parentScale, float characterSize) {
    engine::GameObject* label = AddGroup(parent, "Number", localPosition);
    // Cancels the parent's scale per axis: 1.2 x 1.1 x 0.7 gives about 0.83 x 0.91 x 1.43. No
    // component of `parentScale` may be zero.
    label->transform()->SetLocalScale(1.0f / parentScale);
    auto* text = label->AddComponent<engine::TextMesh>();
    text->characterSize = characterSize;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextMesh::Alignment::Center;
    label->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Number", glm::vec4(1.0f)));
    return text;
}
