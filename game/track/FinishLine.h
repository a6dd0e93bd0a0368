#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/elements/BonusCoinElement.h"
#include "game/track/LevelPart.h"

// The flight that ends a level, through a row of multiplier balloons labelled X1, X2, ...
// that fade in as the chain's head approaches them.
class FinishLine : public LevelPart {
public:
    // Height profile of the flight, evaluated at the fraction travelled.
    engine::AnimationCurve flyCurve;
    // Scale of the height profile.
    float flyHeight = 3.0f;
    // Travel length of the part in world units.
    float length = 10.0f;
    // Balloon colours, used in turn.
    std::vector<glm::vec4> colors;
    // A second colour per balloon in turn, handed to the balloon but not shown.
    std::vector<glm::vec4> textColors;
    // Distance of the first balloon from the part's start.
    float start = 25.0f;
    // Distance between balloons.
    float spacing = 5.0f;
    // Within this distance of the chain's head a balloon is fully opaque.
    float minFogDistance = 20.0f;
    // Beyond this distance a balloon is fully transparent.
    float maxFogDistance = 25.0f;
    // The balloons, in hierarchy order.
    std::vector<engine::Ref<BonusCoinElement>> bonusElements;
    // Kept with the part's data; nothing reads it.
    float flyTime = 0.0f;
    // The last point GetPointAtTime computed.
    glm::vec3 flyingPosition{0.0f};
    // Between Enter and Exit.
    bool active = false;

    // Places, scales, labels and colours the balloons among the descendants (inactive ones
    // included); coloured balloons stay hidden until the part is entered.
    void Init() override;
    // The flight point from the part's position to its end point.
    [[nodiscard]] glm::vec3 GetPointAtTime(float t) override;
    // Facing along the part, the same for every t.
    [[nodiscard]] glm::quat GetDirectionAtTime(float t) override;
    // The part's length.
    [[nodiscard]] float Length() const override { return length; }
    // The part's position, its length along its forward axis.
    [[nodiscard]] glm::vec3 EndPoint() const override;
    // The part's forward axis in world space.
    [[nodiscard]] glm::vec3 OutDirection() const override;
    // The chain is airborne over the finish.
    [[nodiscard]] bool IsAirLine() const override { return true; }
    // Shows the balloons, starts their fading and plays the take-off sound.
    void Enter() override;
    // Stops the fading.
    void Exit() override;

    template <class V>
    void Fields(V& v) {
        LevelPart::Fields(v);
        v("flyCurve", flyCurve);
        v("flyHeight", flyHeight);
        v("length", length);
        v("colors", colors);
        v("textColors", textColors);
        v("start", start);
        v("spacing", spacing);
        v("minFogDistance", minFogDistance);
        v("maxFogDistance", maxFogDistance);
        v("bonusElements", bonusElements);
        v("flyTime", flyTime);
        v("flyingPosition", flyingPosition);
        v("active", active);
    }

protected:
    // While active, fades each balloon by its distance from the chain's head.
    void Update() override;
};
