/*
 * Builds a coloured object in one call: AddShape only looks up the primitive's mesh, and
 * AddMeshShape creates the object, places it and attaches the mesh and material. Each call makes a
 * new material, so recolouring one shape leaves the others unchanged.
 */
#include "game/core/Shapes.h"

#include <memory>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

engine::GameObject* AddShape(engine::Transform& parent, std::string name,
                             engine::PrimitiveType shape, const glm::vec4& color,
                             const glm::vec3& localPosition, const glm::vec3& localScale) {
    return AddMeshShape(parent, std::move(name), engine::PrimitiveMesh(shape), color, localPosition,
                        localScale);
}

engine::GameObject* AddMeshShape(engine::Transform& parent, std::string name,
                                 std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color,
                                 const glm::vec3& localPosition, const glm::vec3& localScale) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    // The new object takes its parent's layer as it is now; a later change to the parent's layer
    // is not followed here.
    object->SetLayer(parent.gameObject()->layer());
    object->transform()->SetLocalPosition(localPosition);
    object->transform()->SetLocalScale(localScale);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    // The name is moved only here because creating the object above still needed it.
    auto material = std::make_shared<engine::Material>(std::move(name), color);
    if (color.a < 1.0f) {
        material->renderingMode = engine::RenderingMode::Transparent;
    }
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}
