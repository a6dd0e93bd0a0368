#include "game/track/Level.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/chain/Character.h"
#include "game/look/GroundShadow.h"
#include "game/loop/Gameplay.h"
#include "game/track/FinishLine.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How long the fog takes to close in once the finish approaches.
constexpr float kFogTweenTime = 4.0f;

// The parts of the level's active descendants, in hierarchy order.
std::vector<engine::Ref<LevelPart>> FindParts(const Level& level) {
    std::vector<engine::Ref<LevelPart>> parts;
    for (LevelPart* part : level.GetComponentsInChildren<LevelPart>()) {
        parts.emplace_back(part);
    }
    return parts;
}

}  // namespace

LevelPart* Level::CurrentPart() const {
    if (levelParts.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(levelParts.size()) - 1;
    return levelParts[static_cast<std::size_t>(engine::Scalar::Clamp(iPath, 0, last))].get();
}

float Level::TravelTime() const {
    const LevelPart* part = CurrentPart();
    return part != nullptr ? travelDistance / part->Length() : 0.0f;
}

void Level::Init() {
    // The travelled distance keeps its start value: the chain begins a little into the level.
    totalPartTravelDistance = 0.0f;
    length_ = 0.0f;
    levelParts = FindParts(*this);
    for (const engine::Ref<LevelPart>& ref : levelParts) {
        LevelPart& part = *ref;
        part.Init();
        // A plain finish line is travelled but not counted; its derived kinds are.
        if (typeid(part) != typeid(FinishLine)) {
            length_ += part.Length();
        }
    }
    PlaceGroundShadows(*gameObject());
    iPath = 0;
    RefreshEnvironment();
    for (std::size_t k = 0; k < levelParts.size(); ++k) {
        levelParts[k]->SetActiveEnvironment(k < 2);
    }
}

void Level::DoFrame() {
    Gameplay* gameplay = Gameplay::Instance();
    LevelPart* part = CurrentPart();
    if (gameplay == nullptr || part == nullptr) {
        return;
    }
    travelDistance += engine::Time::smoothDeltaTime() * gameplay->Speed;
    if (travelDistance <= part->Length()) {
        const float t = travelDistance / part->Length();
        if (engine::Transform* driver = DriverOf(*gameplay); driver != nullptr) {
            driver->SetRotation(part->GetDirectionAtTime(t));
            driver->SetPosition(part->GetPointAtTime(t));
        }
        return;
    }
    SwitchToNextPart(*gameplay);
}

void Level::SwitchToNextPart(Gameplay& gameplay) {
    LevelPart* left = CurrentPart();
    totalPartTravelDistance += left->Length();
    // The overshoot of this frame is dropped: the next part starts at its beginning.
    travelDistance = 0.0f;
    left->Exit();
    ++iPath;
    // After the last part this is the last part again, so it is left and entered once more.
    LevelPart* entered = CurrentPart();
    entered->Enter();
    entered->SetActiveEnvironment(true);
    if (entered->Next) {
        entered->Next->SetActiveEnvironment(true);
    }
    if (entered->Backward) {
        entered->Backward->SetActiveEnvironment(false);
    }
    gameplay.Speed = entered->speed;

    const auto count = static_cast<int>(levelParts.size());
    if (iPath >= count) {
        // A chain that kept babies past every balloon, or jumped the last stretch, lands on
        // the stage too, and the result screen reads the run as the win it is.
        gameplay.LandAtTrackEnd();
        return;
    }
    if (count == iPath + 2) {
        ApproachFinish(gameplay);
    }
}

void Level::ApproachFinish(Gameplay& gameplay) {
    if (const Character* chain = gameplay.character.get(); chain != nullptr) {
        gameplay.EarnedGem += static_cast<int>(chain->Babies().size()) * GameConstanst::BABY_VALUE;
    }
    // Each step moves the fog from where it is now towards the near distances.
    engine::tween::VirtualFloat(0.0f, 1.0f, kFogTweenTime, [](float v) {
        engine::RenderSettings::SetFogStartDistance(engine::Scalar::Lerp(
            engine::RenderSettings::fogStartDistance(), GameConstanst::FogStartDistanceNear, v));
        engine::RenderSettings::SetFogEndDistance(engine::Scalar::Lerp(
            engine::RenderSettings::fogEndDistance(), GameConstanst::FogEndDistanceNear, v));
    }).SetTarget(*this);
}

void Level::ThrowBack(float distance) {
    Gameplay* gameplay = Gameplay::Instance();
    LevelPart* part = CurrentPart();
    Character* chain = gameplay != nullptr ? gameplay->character.get() : nullptr;
    if (part == nullptr || chain == nullptr) {
        return;
    }
    // Thrown back by more than was travelled on this part, the chain stays at the part's
    // start: the parts answer only for fractions in [0, 1].
    travelDistance = std::max(travelDistance - distance, 0.0f);
    const float t = travelDistance / part->Length();
    chain->transform()->SetRotation(part->GetDirectionAtTime(t));
    chain->MoveTo(part->GetPointAtTime(t));
}

void Level::RefreshEnvironment() {
    environmentParts.clear();
    for (EnvironmentPart* decoration : GetComponentsInChildren<EnvironmentPart>(true)) {
        environmentParts.emplace_back(decoration);
        decoration->ActiveTheme(theme);
    }
}

void Level::ValidateLevelPart() {
    levelParts = FindParts(*this);
    for (std::size_t k = 0; k < levelParts.size(); ++k) {
        LevelPart& part = *levelParts[k];
        if (k + 1 < levelParts.size()) {
            part.Next = levelParts[k + 1];
        }
        if (k > 0) {
            // Each part is placed after the one before it, so the chain of ends holds.
            const LevelPart& previous = *levelParts[k - 1];
            part.Backward = levelParts[k - 1];
            part.transform()->SetRotation(engine::LookRotation(previous.OutDirection(), kUp));
            part.transform()->SetPosition(previous.EndPoint());
        }
    }
    RefreshEnvironment();
}

void Level::RandomTheme() {
    // The upper bound is excluded, so the last theme (Water) is never drawn.
    theme = static_cast<EnvironmentTheme>(engine::Random::Range(0, kEnvironmentThemeCount - 1));
}

engine::Transform* Level::DriverOf(const Gameplay& gameplay) {
    const Character* chain = gameplay.character.get();
    return chain != nullptr ? chain->transform() : nullptr;
}
