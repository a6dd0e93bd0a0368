/*
 * Carries the chain over a gap between two neighbouring parts. Init turns the part and then
 * samples GetPointAtTime to hang the elements on the flight, so both neighbours must be linked and
 * placed before it runs. Points and facing both aim at Landing, which falls back to EndPoint, and
 * so to OutDirection, when there is no next part.
 */
#include "game/track/AirLine.h"

#include <cstddef>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "game/elements/Element.h"
#include "game/track/Flight.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The elements hang over this share of the flight, starting this far into it.
constexpr float kElementsStart = 0.2f;
constexpr float kElementsSpan = 0.6f;

}  // namespace

void AirLine::Init() {
    if (!Backward || !Next) {
        return;
    }
    // Has to come before the loop: the local positions below are taken in the turned frame, and a
    // later turn would swing the elements off the flight.
    transform()->SetRotation(engine::LookRotation(Backward->OutDirection(), kUp));
    const std::vector<Element*> elements = GetComponentsInChildren<Element>();
    const float count = static_cast<float>(elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // k / count stays below 1, so three elements sit at 0.2, 0.4 and 0.6 and none reaches 0.8.
        const float t =
            kElementsStart + kElementsSpan * engine::Scalar::Clamp01(static_cast<float>(k) / count);
        const glm::vec3 local = transform()->InverseTransformPoint(GetPointAtTime(t));
        engine::Transform& placed = *elements[k]->transform();
        placed.SetLocalPosition({placed.localPosition().x, local.y, local.z});
    }
}

glm::vec3 AirLine::GetPointAtTime(float t) {
    flyingPosition = FlightPoint(flyCurve, flyHeight, transform()->position(), Landing(), t);
    return flyingPosition;
}

glm::quat AirLine::GetDirectionAtTime(float /*t*/) {
    return engine::LookRotation(engine::Normalized(Landing() - transform()->position()), kUp);
}

glm::vec3 AirLine::EndPoint() const {
    return transform()->position() + OutDirection() * length;
}

glm::vec3 AirLine::OutDirection() const {
    return Backward ? Backward->OutDirection() : engine::Normalized(transform()->forward());
}

void AirLine::Enter() {
    PlayTakeOffSound();
}

glm::vec3 AirLine::Landing() const {
    return Next ? Next->transform()->position() : EndPoint();
}
