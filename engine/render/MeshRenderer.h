#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/SharedAssetFields.h"

namespace engine {

// Draws its object's mesh (MeshFilter) while enabled, sub-mesh i with material i.
class MeshRenderer : public Behaviour {
public:
    // The materials as shared with other renderers; changing one changes them all.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first shared material, or null.
    [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
    // Makes `material` the first shared material (adding a slot when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Materials this renderer alone uses, to change without touching other renderers: every
    // slot that does not yet hold one of this renderer's own copies gets a copy of its shared
    // material (named "<name> (copy)") in its place. Empty slots stay empty.
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& materials();
    // The first of materials(), or null.
    [[nodiscard]] std::shared_ptr<Material> material();

    template <class V>
    void Fields(V& v) {
        if constexpr (kCopiesSharedAssets<V>) {
            v("sharedMaterials", sharedMaterials);
        }
    }

private:
    // The copies materials() made that are still in a slot.
    std::vector<std::shared_ptr<Material>> instances_;
};

}  // namespace engine
