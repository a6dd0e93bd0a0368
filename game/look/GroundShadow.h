#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Marks a blob shadow of an element, to be laid on the road under it once the level has
// placed its elements (see PlaceGroundShadows). A plain component: it costs nothing per frame.
class GroundShadow : public engine::Component {
public:
    template <class V>
    void Fields(V& /*v*/) {}

    // Lays the shadow on the road surface below it: at the ground point of the road at its
    // element's distance, moved along that surface (never along its up axis) to under the
    // shadow's own spot, and turned with the road. Where no road lies below (the element is
    // not on a road stretch, such as the pickups of a flight over a gap, lies beyond either
    // end of it, or the spot is off its sides), the shadow is switched off.
    void Place();
};

// Places every element shadow under `level` (inactive ones included); the level calls it once
// its parts have been built and their elements placed.
void PlaceGroundShadows(engine::GameObject& level);

// A blob shadow of an element (see AddBlobShadow) under `parent`, its spot at `localPosition`,
// laid on the road by PlaceGroundShadows.
engine::GameObject* AddGroundShadow(engine::Transform& parent, const glm::vec3& localPosition,
                                    const glm::vec2& footprint);
