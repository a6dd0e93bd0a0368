/*
 * Copies the shared mesh on first request, and again once sharedMesh has been pointed at another
 * mesh or cleared.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!sharedMesh || sharedMesh != instance_) {
        instance_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        if (sharedMesh) {
            instance_->name += " (copy)";
        }
        sharedMesh = instance_;
    }
    return sharedMesh;
}

}  // namespace engine
