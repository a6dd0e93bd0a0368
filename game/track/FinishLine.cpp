/*
 * Runs the closing flight and its multiplier balloons. Init collects the balloons and hangs them
 * along the flight, Enter shows them and sets active, and Update then fades them by distance until
 * Exit clears the flag. Enter and Update work on the list that Init builds, so Init comes first.
 */
#include "game/track/FinishLine.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "game/chain/Character.h"
#include "game/loop/Gameplay.h"
#include "game/track/Flight.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The balloons' random sideways offset: up to 2 to the left, 1 to the right.
constexpr float kBalloonLeftMost = -2.0f;
constexpr float kBalloonRightMost = 1.0f;
// Each balloon is this much larger than the one before.
constexpr float kBalloonGrowth = 0.01f;

}  // namespace

void FinishLine::Init() {
    active = false;
    bonusElements.clear();
    // The argument includes inactive balloons, which a repeated Init needs because the colouring
    // step below switches them off.
    for (BonusCoinElement* balloon : GetComponentsInChildren<BonusCoinElement>(true)) {
        bonusElements.emplace_back(balloon);
    }
    for (std::size_t k = 0; k < bonusElements.size(); ++k) {
        BonusCoinElement& balloon = *bonusElements[k];
        const float step = static_cast<float>(k);
        // Distance over length gives the flight fraction: with start 25, spacing 5 and length 100,
        // the third balloon (k = 2) sits at 0.35.
        const glm::vec3 local =
            transform()->InverseTransformPoint(GetPointAtTime((start + spacing * step) / length));
        engine::Transform& placed = *balloon.transform();
        placed.SetLocalPosition(
            {engine::Random::Range(kBalloonLeftMost, kBalloonRightMost), local.y, local.z});
        // Growth is linear from the first balloon's 1.0: k = 2 gives a scale of 1.02 and the label
        // X3.
        placed.SetLocalScale(glm::vec3(1.0f + kBalloonGrowth * step));
        balloon.SetText(fmt::format("X{}", k + 1));
        if (!colors.empty()) {
            const glm::vec4& mainColor = colors[k % colors.size()];
            // The second colour is never shown; without any the main colour stands in.
            const glm::vec4& secondColor =
                textColors.empty() ? mainColor : textColors[k % textColors.size()];
            balloon.SetColor(mainColor, secondColor);
            balloon.gameObject()->SetActive(false);
        }
    }
}

glm::vec3 FinishLine::GetPointAtTime(float t) {
    flyingPosition = FlightPoint(flyCurve, flyHeight, transform()->position(), EndPoint(), t);
    return flyingPosition;
}

glm::quat FinishLine::GetDirectionAtTime(float /*t*/) {
    return engine::LookRotation(OutDirection(), kUp);
}

glm::vec3 FinishLine::EndPoint() const {
    return transform()->position() + OutDirection() * length;
}

glm::vec3 FinishLine::OutDirection() const {
    return engine::Normalized(transform()->forward());
}

void FinishLine::Enter() {
    active = true;
    for (const engine::Ref<BonusCoinElement>& balloon : bonusElements) {
        if (balloon) {
            balloon->gameObject()->SetActive(true);
        }
    }
    PlayTakeOffSound();
}

// Only the flag changes: the balloons stay active with the alpha Update last gave them.
void FinishLine::Exit() {
    active = false;
}

void FinishLine::Update() {
    if (!active) {
        return;
    }
    // Looked up anew on each update; without a game, chain or head the balloons keep their last
    // alpha.
    const Gameplay* gameplay = Gameplay::Instance();
    const Character* chain = gameplay != nullptr ? gameplay->character.get() : nullptr;
    const engine::Transform* head = chain != nullptr ? chain->Head() : nullptr;
    if (head == nullptr) {
        return;
    }
    const glm::vec3 headPosition = head->position();
    for (const engine::Ref<BonusCoinElement>& balloon : bonusElements) {
        if (!balloon) {
            continue;
        }
        const float distance = glm::distance(balloon->transform()->position(), headPosition);
        // Runs from 0 at minFogDistance to 1 at maxFogDistance: with 20 and 25, a balloon 22.5
        // away gets 0.5 and so an alpha of 0.5. The clamp holds nearer balloons at alpha 1 and
        // farther ones at 0.
        const float fade = (distance - minFogDistance) / (maxFogDistance - minFogDistance);
        balloon->SetAlpha(1.0f - engine::Scalar::Clamp01(fade));
    }
}
