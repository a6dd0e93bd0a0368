/*
 * Decides what a finish-line balloon does when a baby touches it, and styles the balloon and its
 * label. OnHit switches the colliders off so that one contact counts, then measures from the
 * chain's head to the burst. A miss lands the flight; a hit raises the shared multiplier, pays the
 * gems and frees the leading baby, and lands only when the chain has no more than one position
 * left. Init has to hide the burst and the gem beforehand, since OnHit reveals them.
 */
#include "game/elements/BonusCoinElement.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/chain/Baby.h"
#include "game/chain/Character.h"
#include "game/core/CoolPool.h"
#include "game/core/SoundManager.h"
#include "game/elements/ElementActions.h"
#include "game/loop/Gameplay.h"

namespace {

// Per-world state of the balloons' class.
struct BonusCoinStatics {
    // Starts at 1, so after three balloons reached it reads 4.
    int xCount = 1;
};

// Where a reaching baby's gem sits under its neck.
constexpr glm::vec3 kGemPlace{0.0f, 0.04f, 1.2f};
// The reach test's point, in the head's frame.
constexpr glm::vec3 kReachPoint{0.0f, 0.5f, 0.0f};
// How a reaching baby drops away to one side.
constexpr float kDropSide = 15.0f;
constexpr float kDropSideTime = 4.0f;
constexpr float kDropDown = 10.0f;
constexpr float kDropDownTime = 5.0f;

// Sets the alpha of a material, keeping its colour.
void SetMaterialAlpha(const std::shared_ptr<engine::Material>& material, float alpha) {
    if (material != nullptr) {
        material->color.a = alpha;
    }
}

}  // namespace

int BonusCoinElement::XCount() {
    return engine::World::Require().Statics<BonusCoinStatics>().xCount;
}

void BonusCoinElement::SetXCount(int value) {
    engine::World::Require().Statics<BonusCoinStatics>().xCount = value;
}

void BonusCoinElement::Init() {
    if (earnCoinFx) {
        earnCoinFx->gameObject()->SetActive(false);
    }
    if (model) {
        model->SetActive(false);
    }
}

void BonusCoinElement::OnHit(engine::GameObject& baby) {
    Gameplay* gameplay = Gameplay::Instance();
    // After the finish a contact changes nothing, not even the colliders.
    if (gameplay == nullptr || gameplay->Finished()) {
        return;
    }
    Baby* taken = baby.GetComponent<Baby>();
    if (taken == nullptr) {
        return;
    }
    taken->SwitchAnimation(Baby::BabyTrigger::RunningCarry);
    DisableColliders(*gameObject());

    Character* chain = gameplay->character.get();
    const engine::Transform* head = chain != nullptr ? chain->Head() : nullptr;
    if (head == nullptr || !earnCoinFx) {
        throw std::logic_error("BonusCoinElement: the chain's head or the burst is not assigned");
    }
    const glm::vec3 reach = head->TransformPoint(kReachPoint);
    // With the default radius of 1.5, a distance of 1.4 is a hit and exactly 1.5 is a miss.
    if (glm::distance(reach, earnCoinFx->transform()->position()) >= radius) {
        gameplay->Land();
        return;
    }

    SetXCount(XCount() + 1);
    gameplay->EarnedGem += BONUS_GEM_VALUE;
    // The burst leaves the balloon only after the distance test, which needs its place on the
    // balloon.
    earnCoinFx->transform()->SetParent(CoolPool::Instance()->transform());
    earnCoinFx->gameObject()->SetActive(true);
    if (balloonRender) {
        balloonRender->gameObject()->SetActive(false);
    }
    taken->transform()->SetPosition(head->position());
    if (model) {
        model->SetActive(true);
        taken->CatchGem(model.get());
        // Set after CatchGem, so the place counts in the frame of the parent the gem has by then.
        model->transform()->SetLocalPosition(kGemPlace);
    }
    SoundManager::Instance()->PlaySFX("DM-CGS-32", 0.5f);

    if (chain->positions.size() > 1) {
        const int side = engine::Random::Range(0, 2);
        engine::Transform& dropped = *taken->transform();
        dropped.SetParent(chain->transform());
        // Read after the change of parent, so the start and both targets are in the chain's frame:
        // x 2 goes to 17 or -13, and y 1 goes to -9. The sideways move ends first, so the last
        // fifth of the fall time is straight down.
        const glm::vec3 from = dropped.localPosition();
        engine::tween::LocalMoveX(dropped, from.x + (side == 0 ? kDropSide : -kDropSide),
                                  kDropSideTime);
        engine::tween::LocalMoveY(dropped, from.y - kDropDown, kDropDownTime);
        chain->FreeFirst();
        return;
    }
    chain->FreeFirst();
    gameplay->Land();
}

// Call this before SetAlpha: it writes whole colours, alpha included, and so sets a faded label
// back to opaque.
void BonusCoinElement::SetColor(const glm::vec4& mainColor, const glm::vec4& /*secondColor*/) {
    if (balloonRender) {
        if (const auto material = balloonRender->material(); material != nullptr) {
            material->color = mainColor;
        }
    }
    if (earnCoinFx) {
        earnCoinFx->startColor = mainColor;
    }
    if (textRender) {
        if (const auto material = textRender->material(); material != nullptr) {
            material->color = glm::vec4(1.0f);
        }
    }
}

void BonusCoinElement::SetAlpha(float alpha) {
    if (balloonRender) {
        const auto& materials = balloonRender->materials();
        for (std::size_t i = 0; i < materials.size() && i < 2; ++i) {
            SetMaterialAlpha(materials[i], alpha);
        }
    }
    if (textRender) {
        SetMaterialAlpha(textRender->material(), alpha);
    }
}

void BonusCoinElement::SetText(const std::string& text) {
    if (textMesh) {
        textMesh->text = text;
    }
}
