#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/AnimationCurve.h"
#include "game/track/LevelPart.h"

// A flight over a gap, from the end of the part before to the start of the part after, with
// elements (usually pickups) hanging along the middle of it.
class AirLine : public LevelPart {
public:
    // Travel length of the flight in world units.
    float length = 100.0f;
    // Height profile over the flight, evaluated at the fraction travelled.
    engine::AnimationCurve flyCurve;
    // Scale of the height profile.
    float flyHeight = 3.0f;
    // Kept with the part's data; nothing reads it.
    float flyTime = 0.0f;
    // The last point GetPointAtTime computed.
    glm::vec3 flyingPosition{0.0f};

    // Turns the part along the direction it is entered in and spreads its elements over the
    // middle of the flight, each keeping its sideways offset. Without both neighbours, nothing.
    void Init() override;
    // The flight point from the part's position to the next part's position.
    [[nodiscard]] glm::vec3 GetPointAtTime(float t) override;
    // Facing the next part, the same for every t.
    [[nodiscard]] glm::quat GetDirectionAtTime(float t) override;
    // The flight length.
    [[nodiscard]] float Length() const override { return length; }
    // The part's position, the flight length along the direction it is entered in.
    [[nodiscard]] glm::vec3 EndPoint() const override;
    // The direction the part before leaves in; the part's own forward without one.
    [[nodiscard]] glm::vec3 OutDirection() const override;
    // The chain is airborne over the whole flight.
    [[nodiscard]] bool IsAirLine() const override { return true; }
    // Plays the take-off sound.
    void Enter() override;

    template <class V>
    void Fields(V& v) {
        LevelPart::Fields(v);
        v("length", length);
        v("flyCurve", flyCurve);
        v("flyHeight", flyHeight);
        v("flyTime", flyTime);
        v("flyingPosition", flyingPosition);
    }

private:
    // Where the flight lands: the next part's position, or the end point without one.
    [[nodiscard]] glm::vec3 Landing() const;
};
