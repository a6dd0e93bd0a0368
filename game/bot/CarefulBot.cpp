/*
 * Turns the state of the running level into input events, once per Poll. While the level is in
 * Init it sends one tap; in play it asks ChooseLane for a sideways offset and steers the head
 * towards it. ChooseLane keeps the road index matched to the level and lets Replan refresh the
 * path before reading it. Hold remembers the key that is down and sends events only for changes.
 */
#include "game/bot/CarefulBot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/bot/RoadSight.h"
#include "game/chain/Character.h"
#include "game/loop/Gameplay.h"
#include "game/track/Level.h"

CarefulBot::CarefulBot(std::unique_ptr<engine::InputSource> player) : player_(std::move(player)) {}

void CarefulBot::Poll(std::int64_t frame, std::vector<engine::InputEvent>& events) {
    if (player_) {
        player_->Poll(frame, events);
    }
    Gameplay* game = Gameplay::Instance();
    if (game == nullptr || !game->character) {
        // Forgetting the wait and the tap here lets the next game be started with a tap of its
        // own.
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
            // The move puts the pointer at the middle of the screen before the press; press and
            // release in one poll make a whole tap.
            events.emplace_back(engine::PointerMoveEvent{engine::Screen::size() * 0.5f});
            events.emplace_back(engine::PointerButtonEvent{0, true});
            events.emplace_back(engine::PointerButtonEvent{0, false});
            tapped_ = true;
        }
        return;
    }
    const Character& chain = *game->character;
    if (!game->IsPlaying() || game->Finished() || chain.Head() == nullptr || !game->level) {
        Hold(std::nullopt, events);
        return;
    }
    const float target = ChooseLane(chain, *game->level);
    const float x = chain.Head()->localPosition().x;
    // Within half a key step the head is as near as keys can bring it.
    const float inLane = 0.5f * chain.swipeSpeed * engine::Time::deltaTime();
    // With swipeSpeed 10 and a frame of 0.02 s the band is 0.1 either side. Without it the key
    // could flip from side to side around the lane.
    if (target < x - inLane) {
        Hold(engine::Key::Left, events);
    } else if (target > x + inLane) {
        Hold(engine::Key::Right, events);
    } else {
        Hold(std::nullopt, events);
    }
}

float CarefulBot::ChooseLane(const Character& chain, Level& level) {
    const engine::Transform* head = chain.Head();
    if (head == nullptr) {
        return 0.0f;
    }
    if (indexed_.get() != &level) {
        index_.Build(level);
        indexed_ = &level;
        // The old plan's distances were measured on another level, so it cannot be followed here.
        planned_ = false;
    }
    const float distance = level.GlobalTravelDistance() + head->localPosition().z;
    Replan(chain, level, distance);
    // Where the head gets to on the next frame.
    const Gameplay* game = Gameplay::Instance();
    const float step = game != nullptr ? game->Speed * engine::Time::deltaTime() : 0.0f;
    // Rounds up to the slice the head is heading for: planned at 10.0, now at 10.1 with a step of
    // 0.2 and slices of 0.25, 0.3 / 0.25 gives slice 2. Slice 0 is where the head stood when
    // planning, hence at least 1.
    const auto slice =
        static_cast<int>(std::ceil((distance + step - planDistance_) / grid_.sliceLength));
    return planner_.PathX(std::max(slice, 1));
}

void CarefulBot::Replan(const Character& chain, const Level& level, float distance) {
    const std::size_t babies = chain.Babies().size();
    ++planAge_;
    // The age counts calls, so a plan is replaced on the twelfth call after it was made. A changed
    // baby count matters because it decides which tolls the chain can pay.
    if (planned_ && planAge_ < kReplanFrames && distance >= planDistance_ &&
        babies == planBabies_) {
        return;
    }
    const Gameplay* game = Gameplay::Instance();
    const LevelPart* part = level.CurrentPart();
    const float speed = game != nullptr ? game->Speed : part != nullptr ? part->Speed() : 0.0f;
    grid_ = LaneGrid::For(Level::Width() - Character::RADIUS, chain.swipeSpeed, speed, kLookAhead);
    marks_.clear();
    MarkRoadAhead(index_, {distance, chain.radius, chain.bodyDistance}, grid_, marks_);
    planner_.Plan(grid_, marks_, chain.Head()->localPosition().x, static_cast<int>(babies));
    planned_ = true;
    planDistance_ = distance;
    planAge_ = 0;
    planBabies_ = babies;
}

void CarefulBot::Hold(std::optional<engine::Key> key, std::vector<engine::InputEvent>& events) {
    if (held_ == key) {
        return;
    }
    // The old key goes up before the new one goes down, so the bot never holds both arrows.
    if (held_) {
        events.emplace_back(engine::KeyEvent{*held_, false});
    }
    if (key) {
        events.emplace_back(engine::KeyEvent{*key, true});
    }
    held_ = key;
}
