#include "engine/desktop/BotInput.h"

#include <utility>

#include "engine/core/Screen.h"

namespace engine {
namespace {

// The bot's press and release of one arrow key, by frame within one round of steering.
struct SteerStep {
    std::int64_t frame;
    Key key;
    bool down;
};

constexpr std::int64_t kRoundFrames = 2 * (BotInput::kSteerFrames + BotInput::kCoastFrames);
constexpr SteerStep kRound[] = {
    {0, Key::Left, true},
    {BotInput::kSteerFrames, Key::Left, false},
    {BotInput::kSteerFrames + BotInput::kCoastFrames, Key::Right, true},
    {2 * BotInput::kSteerFrames + BotInput::kCoastFrames, Key::Right, false},
};

}  // namespace

BotInput::BotInput(std::unique_ptr<InputSource> player) : player_(std::move(player)) {}

void BotInput::Poll(std::int64_t frame, std::vector<InputEvent>& events) {
    player_->Poll(frame, events);
    if (frame == kTapFrame) {
        events.emplace_back(PointerMoveEvent{Screen::size() * 0.5f});
        events.emplace_back(PointerButtonEvent{0, true});
    } else if (frame == kTapFrame + 1) {
        events.emplace_back(PointerButtonEvent{0, false});
    }
    if (frame < kFirstSteerFrame) {
        return;
    }
    // The first hold of Left is half as long, so the weave is centred where the chain started.
    if (frame == kFirstSteerFrame) {
        events.emplace_back(KeyEvent{Key::Left, true});
    }
    const std::int64_t inRound = (frame - kFirstSteerFrame + kSteerFrames / 2) % kRoundFrames;
    for (const SteerStep& step : kRound) {
        if (step.frame == inRound) {
            events.emplace_back(KeyEvent{step.key, step.down});
        }
    }
}

}  // namespace engine
