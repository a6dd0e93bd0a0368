#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/SharedAssetFields.h"

namespace engine {

// The mesh its object's renderer draws.
class MeshFilter : public Component {
public:
    // The mesh as shared with other filters; changing it changes them all.
    std::shared_ptr<Mesh> sharedMesh;

    // A mesh this filter alone uses, to change without touching the others: the first call
    // copies the shared mesh (or makes an empty one) and puts the copy in its place.
    [[nodiscard]] const std::shared_ptr<Mesh>& mesh();

    template <class V>
    void Fields(V& v) {
        if constexpr (kCopiesSharedAssets<V>) {
            v("sharedMesh", sharedMesh);
        }
    }

private:
    // The copy made by mesh(); the filter's own while it is still the shared mesh.
    std::shared_ptr<Mesh> instance_;
};

}  // namespace engine
