#pragma once

#include <glm/vec3.hpp>

#include "engine/math/AnimationCurve.h"

// What the flight parts (air lines and finish lines) share.

// The point at fraction t of a flight from `from` to `to`: sideways and forward in a straight
// line (t limited to [0, 1]), the height `curve`(t) × `height` above the straight slope from
// the start height to the end height (t not limited, so the slope goes on past the end).
[[nodiscard]] glm::vec3 FlightPoint(const engine::AnimationCurve& curve, float height,
                                    const glm::vec3& from, const glm::vec3& to, float t);

// Plays the sound of the chain taking off onto a flight.
void PlayTakeOffSound();
