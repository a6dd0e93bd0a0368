#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"

// The paint of a road stretch, built beside its slab once the slab is built: red and white
// kerbs along both edges, lighter bands across the surface every few units, and the slab's
// top and sides in the colours of the level's theme. The slab mesh itself is left as the
// road built it; the dressing sits on its surface as separate meshes under one child.
class RoadDressing : public engine::Behaviour {
public:
    // Length of one kerb block and one surface band, along the road.
    static constexpr float kKerbLength = 1.5f;
    static constexpr float kBandLength = 2.0f;
    // Width of a kerb, inside the road's edge, and how far it stands above the surface.
    static constexpr float kKerbWidth = 0.32f;
    static constexpr float kKerbHeight = 0.08f;

    template <class V>
    void Fields(V&) {}

protected:
    void LateUpdate() override;

private:
    // Builds (or rebuilds) the dressing over the road's current samples.
    void Dress();

    // Samples of the road the dressing was last built for; 0 before the first build.
    std::size_t dressedSamples_ = 0;
};
