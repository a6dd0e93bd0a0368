/*
 * Plays one attempt at a level without a window and reports how it went. The stores, the bot's
 * input, the seed and the level are all set before the scene loads, so the level starts with them
 * in place. The loop then steps the world at a fixed rate and reads the game after each step,
 * until a win, a loss, a halfway hook that says stop, or a frame limit. The totals are read before
 * the world quits.
 */
#include "game/bot/LevelRun.h"

#include <fmt/format.h>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/random/Random.h"
#include "game/bot/CarefulBot.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/elements/BonusCoinElement.h"
#include "game/loop/GameContent.h"
#include "game/loop/Gameplay.h"
#include "game/track/FinishLine.h"

LevelRun PlayLevelWithBot(int level, std::uint32_t seed, float maxSeconds,
                          const HalfwayHook& halfway) {
    RegisterGameContent();
    engine::HeadlessApp app(BuildList());
    engine::PersistentFolders::Install(app.world(), std::make_shared<engine::MemoryFolder>(),
                                       std::make_shared<engine::MemoryFolder>());
    engine::Preferences::Install(app.world(), engine::PreferenceStore::InMemory());
    engine::Input::SetSource(app.world(), std::make_unique<CarefulBot>());
    // Seeded before the load, so random draws made while the level is built follow the seed as
    // well.
    engine::Random::Seed(seed);
    Profile::Instance()->SetLevel(level);
    // The run reports the difference, so keys the profile already holds are not counted.
    const int keysBefore = Profile::Instance()->KeyAmount();
    app.world().LoadScene("Gameplay");

    LevelRun run;
    run.level = level;
    int playFrames = 0;
    bool pastHalf = false;
    const auto maxFrames = static_cast<int>(maxSeconds / engine::FrameClock::kFixedDelta);
    // Frames outside play (loading, the landing) count too, so a stuck attempt ends.
    for (int frames = 0; frames < 2 * maxFrames && playFrames < maxFrames; ++frames) {
        app.world().Step(engine::FrameClock::kFixedDelta);
        Gameplay* game = Gameplay::Instance();
        if (game == nullptr) {
            continue;
        }
        const auto& state = game->stateMachine().CurrentStateKey();
        if (state == StateKey(GameState::Win) || state == StateKey(GameState::Lose)) {
            // An attempt stopped by the hook or the frame limit never gets here, so won and gems
            // keep their initial values.
            run.won = state == StateKey(GameState::Win);
            run.gems = game->EarnedGem;
            break;
        }
        if (state == StateKey(GameState::Init)) {
            // What the Home screen's start does; without screens the bot's tap reaches none.
            game->Play();
            continue;
        }
        if (!game->IsPlaying()) {
            continue;
        }
        ++playFrames;
        // The hook runs at most once, on the first playing frame at or past half the length; an
        // empty hook is skipped.
        if (!pastHalf && game->level && halfway &&
            game->level->GlobalTravelDistance() >= 0.5f * game->level->Length()) {
            pastHalf = true;
            if (!halfway(app.world())) {
                break;
            }
        }
        const LevelPart* part = game->level ? game->level->CurrentPart() : nullptr;
        const auto* finish = dynamic_cast<const FinishLine*>(part);
        // Zero doubles as not yet recorded, so the count comes from the first frame on the finish
        // line with babies in the chain.
        if (run.babiesAtFinish == 0 && finish != nullptr && game->character) {
            run.babiesAtFinish = static_cast<int>(game->character->Babies().size());
            run.finishBalloons = static_cast<int>(finish->bonusElements.size());
        }
    }
    run.balloons = BonusCoinElement::XCount() - 1;
    run.keys = Profile::Instance()->KeyAmount() - keysBefore;
    // Time in play only; frames spent loading or landing are left out.
    run.seconds = static_cast<float>(playFrames) * engine::FrameClock::kFixedDelta;
    app.world().Quit();
    return run;
}

std::string FormatRun(const LevelRun& run) {
    // The widths are minimums: rows line up, and a longer value is not cut but shifts the columns
    // after it.
    return fmt::format("{:>5}  {:<4}  {:>6}  {:>8}  {:>4}  {:>4}  {:>7.1f}", run.level,
                       run.won ? "won" : "lost", run.babiesAtFinish, run.balloons, run.gems,
                       run.keys, run.seconds);
}
