/*
 * Replaces shared materials with this renderer's own copies on request, remembering those copies
 * so that repeated calls leave their slots alone.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    std::vector<std::shared_ptr<Material>> owned;
    for (std::shared_ptr<Material>& slot : sharedMaterials) {
        if (!slot) {
            continue;
        }
        // Compares pointers, so a slot given another material since the last call is copied
        // afresh.
        const bool own = std::find(instances_.begin(), instances_.end(), slot) != instances_.end();
        if (!own) {
            // Two slots with the same shared material get a copy each, since instances_ is not
            // updated until the loop ends.
            auto copy = std::make_shared<Material>(*slot);
            copy->name += " (copy)";
            slot = std::move(copy);
        }
        owned.push_back(slot);
    }
    // Lets go of copies that no slot holds any more.
    instances_ = std::move(owned);
    return sharedMaterials;
}

std::shared_ptr<Material> MeshRenderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

}  // namespace engine
