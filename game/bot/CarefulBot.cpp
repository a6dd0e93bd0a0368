#include "game/bot/CarefulBot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/chain/Character.h"
#include "game/elements/BabyElement.h"
#include "game/elements/BlockObstacle.h"
#include "game/elements/BoxObstacle.h"
#include "game/elements/CoinElement.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/CubeObstacle.h"
#include "game/elements/KeyElement.h"
#include "game/elements/PatrolObstacle.h"
#include "game/elements/SimpleObstacle.h"
#include "game/elements/SpinObstacle.h"
#include "game/loop/Gameplay.h"

namespace {

// Lanes the bot weighs, as sideways offsets of the head.
constexpr float kLaneStep = 0.2f;
constexpr float kOuterLane = 2.8f;
// The head is in its lane within this distance; a key moves it about 0.17 a frame.
constexpr float kInLane = 0.12f;
// How near a cell's centre the head touches it: half a cell and the head's radius.
constexpr float kCellReach = 1.0f;
// Things just passed still count until the head is clear of them.
constexpr float kBehind = 1.5f;
// The reach of a pickup.
constexpr float kPickupReach = 0.8f;
// Reach of the hazards: a spiked ball, the spinner's bar about its post.
constexpr float kBallReach = 1.9f;
constexpr float kBarReach = 2.8f;
// Gains of the pickups and costs of one lost baby and of a blocking hazard.
constexpr float kBabyGain = 4.0f;
constexpr float kKeyGain = 3.0f;
constexpr float kGemGain = 1.5f;
constexpr float kLossCost = 3.0f;
constexpr float kHazardCost = 8.0f;
// Losing the whole chain at once is worse than any detour.
constexpr float kWipeOutCost = 60.0f;
// A small price per unit of steering, so the bot keeps its lane when nothing matters.
constexpr float kSteerCost = 0.05f;

// Where `p` lies in the frame of the chain's root: x sideways, z ahead along the road.
glm::vec3 OnRoad(const Character& chain, const glm::vec3& p) {
    return chain.transform()->InverseTransformPoint(p);
}

// The cost of the worst cell of a row obstacle that the head at `x` touches: `count` babies
// lost.
template <class Cells, class Count>
float RowCost(const Character& chain, const Cells& cells, Count count, float x) {
    const auto babies = static_cast<int>(chain.Babies().size());
    int lost = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const engine::Transform* cell = cells[i] ? cells[i]->transform() : nullptr;
        if (cell != nullptr && cell->gameObject()->activeInHierarchy() &&
            std::abs(OnRoad(chain, cell->position()).x - x) < kCellReach) {
            lost = std::max(lost, count(i));
        }
    }
    return lost > babies ? kWipeOutCost : kLossCost * static_cast<float>(lost);
}

}  // namespace

CarefulBot::CarefulBot(std::unique_ptr<engine::InputSource> player) : player_(std::move(player)) {}

void CarefulBot::Poll(std::int64_t frame, std::vector<engine::InputEvent>& events) {
    if (player_) {
        player_->Poll(frame, events);
    }
    Gameplay* game = Gameplay::Instance();
    if (game == nullptr || !game->character) {
        waitingSince_ = -1;
        tapped_ = false;
        Hold(std::nullopt, events);
        return;
    }
    const auto& state = game->stateMachine().CurrentStateKey();
    if (state == StateKey(GameState::Init)) {
        // The level waits for a first tap on its Home screen.
        if (waitingSince_ < 0) {
            waitingSince_ = frame;
        } else if (!tapped_ && frame - waitingSince_ >= kTapDelay) {
            events.emplace_back(engine::PointerMoveEvent{engine::Screen::size() * 0.5f});
            events.emplace_back(engine::PointerButtonEvent{0, true});
            events.emplace_back(engine::PointerButtonEvent{0, false});
            tapped_ = true;
        }
        return;
    }
    if (!game->IsPlaying() || game->Finished() || game->character->Head() == nullptr) {
        Hold(std::nullopt, events);
        return;
    }
    const float target = ChooseLane(*game->character);
    const float x = game->character->Head()->localPosition().x;
    if (target < x - kInLane) {
        Hold(engine::Key::Left, events);
    } else if (target > x + kInLane) {
        Hold(engine::Key::Right, events);
    } else {
        Hold(std::nullopt, events);
    }
}

float CarefulBot::ChooseLane(const Character& chain) {
    std::swap(lastHazardX_, hazardX_);
    hazardX_.clear();
    const Gameplay* game = Gameplay::Instance();
    const float headX = chain.Head() != nullptr ? chain.Head()->localPosition().x : 0.0f;
    if (game == nullptr || !game->level) {
        return headX;
    }
    struct Ahead {
        const Element* element;
        float distance;
    };
    std::vector<Ahead> ahead;
    for (const Element* e : game->level->GetComponentsInChildren<Element>()) {
        if (dynamic_cast<const GroupElement*>(e) != nullptr) {
            continue;
        }
        const glm::vec3 at = OnRoad(chain, e->transform()->position());
        if (at.z > -kBehind && at.z < kLookAhead && std::abs(at.y) < 6.0f) {
            ahead.push_back({e, std::max(at.z, 0.0f)});
        }
    }
    float best = headX;
    float bestCost = 0.0f;
    bool any = false;
    for (float x = -kOuterLane; x <= kOuterLane + 0.001f; x += kLaneStep) {
        float cost = kSteerCost * std::abs(x - headX);
        for (const Ahead& a : ahead) {
            cost += Cost(*a.element, chain, x, a.distance) / (1.0f + a.distance / 6.0f);
        }
        if (!any || cost < bestCost) {
            best = x;
            bestCost = cost;
            any = true;
        }
    }
    return best;
}

float CarefulBot::Cost(const Element& e, const Character& chain, float x, float ahead) {
    const float ex = OnRoad(chain, e.transform()->position()).x;
    const bool near = std::abs(x - ex) < kPickupReach;
    if (dynamic_cast<const BabyElement*>(&e) != nullptr) {
        return near ? -kBabyGain : 0.0f;
    }
    if (dynamic_cast<const KeyElement*>(&e) != nullptr) {
        return near ? -kKeyGain : 0.0f;
    }
    if (dynamic_cast<const CoinElement*>(&e) != nullptr) {
        return near ? -kGemGain : 0.0f;
    }
    if (const auto* row = dynamic_cast<const ColorObstacle*>(&e)) {
        return RowCost(
            chain, row->renderers,
            [row](std::size_t i) { return i < row->values.size() ? row->values[i] : 0; }, x);
    }
    if (const auto* row = dynamic_cast<const CubeObstacle*>(&e)) {
        return RowCost(
            chain, row->cubes,
            [row](std::size_t i) { return i < row->values.size() ? row->values[i] : 0; }, x);
    }
    if (const auto* row = dynamic_cast<const BoxObstacle*>(&e)) {
        return RowCost(
            chain, row->columns,
            [row](std::size_t i) { return i < row->heights.size() ? row->heights[i] : 0; }, x);
    }
    if (const auto* row = dynamic_cast<const BlockObstacle*>(&e)) {
        return RowCost(
            chain, row->blocks,
            [row](std::size_t i) {
                // A barrier costs a baby on every frame of contact.
                return i < row->actives.size() && row->actives[i] != 0 ? 10 : 0;
            },
            x);
    }
    if (dynamic_cast<const SimpleObstacle*>(&e) != nullptr) {
        return std::abs(x - ex) < kBallReach ? kHazardCost : 0.0f;
    }
    if (const auto* patrol = dynamic_cast<const PatrolObstacle*>(&e)) {
        if (!patrol->move) {
            return 0.0f;
        }
        // Where the ball will be when the head arrives, from its speed since the last frame.
        const float now = OnRoad(chain, patrol->move->position()).x;
        hazardX_.emplace_back(&e, now);
        float predicted = now;
        const auto last = std::find_if(lastHazardX_.begin(), lastHazardX_.end(),
                                       [&e](const auto& entry) { return entry.first == &e; });
        const float dt = engine::Time::deltaTime();
        const Gameplay* game = Gameplay::Instance();
        if (last != lastHazardX_.end() && dt > 0.0f && game != nullptr && game->Speed > 0.0f) {
            const float velocity = (now - last->second) / dt;
            predicted = std::clamp(now + velocity * ahead / game->Speed, ex - 2.2f, ex + 2.2f);
        }
        return std::abs(x - predicted) < kBallReach ? kHazardCost : 0.0f;
    }
    if (dynamic_cast<const SpinObstacle*>(&e) != nullptr) {
        return std::abs(x - ex) < kBarReach ? kHazardCost : 0.0f;
    }
    return 0.0f;
}

void CarefulBot::Hold(std::optional<engine::Key> key, std::vector<engine::InputEvent>& events) {
    if (held_ == key) {
        return;
    }
    if (held_) {
        events.emplace_back(engine::KeyEvent{*held_, false});
    }
    if (key) {
        events.emplace_back(engine::KeyEvent{*key, true});
    }
    held_ = key;
}
