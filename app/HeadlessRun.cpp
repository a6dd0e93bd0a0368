/*
 * Drives one attempt from the per-frame `Update`: it starts play in the Init state, then waits for
 * a win or a loss and stores the summary text at that moment. `Summary` prefers the stored text
 * and describes the live game only while no end has been seen.
 */
#include "HeadlessRun.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Profile.h"
#include "game/loop/Gameplay.h"

HeadlessRun& HeadlessRun::Install(engine::World& world) {
    engine::GameObject* holder = engine::GameObject::Create("HeadlessRun");
    world.DontDestroyOnLoad(*holder);
    return *holder->AddComponent<HeadlessRun>();
}

std::string HeadlessRun::Summary() const {
    if (!ended_.empty()) {
        return ended_;
    }
    // `Describe` dereferences the Gameplay instance, so it is checked first; an attempt that never
    // started gives an empty string.
    return level_ && Gameplay::Instance() != nullptr ? Describe(*level_) : std::string();
}

void HeadlessRun::Update() {
    Gameplay* game = Gameplay::Instance();
    // A stored end also stops all further work, so a later return to Init does not start a second
    // attempt.
    if (game == nullptr || !ended_.empty()) {
        return;
    }
    const auto& state = game->stateMachine().CurrentStateKey();
    if (state == StateKey(GameState::Init)) {
        // The saved level moves on with a win, so it is read before play starts.
        level_ = Profile::Instance()->Level();
        game->Play();
    } else if (level_ &&
               (state == StateKey(GameState::Win) || state == StateKey(GameState::Lose))) {
        ended_ = Describe(*level_);
    }
}

std::string HeadlessRun::Describe(int level) {
    Gameplay& game = *Gameplay::Instance();
    const auto& state = game.stateMachine().CurrentStateKey();
    // The character may be missing; the chain then counts as 0 babies.
    const Character* chain = game.character.get();
    return fmt::format("Gameplay: {} at frame {}, {} babies, {} gems, level {}",
                       state ? state->name() : std::string("no state"), engine::Time::frameCount(),
                       chain != nullptr ? chain->positions.size() : 0, game.EarnedGem, level);
}
