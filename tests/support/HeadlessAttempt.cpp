/*
 * Builds a headless game world and carries one attempt to the end of its first frame. Both
 * constructors follow the same order: Prepare sets up content, storage and the random seed, the
 * level is chosen, then Start loads the scene and steps once. Choosing the level after the load
 * would be too late for that first frame.
 */
#include "HeadlessAttempt.h"

#include <stdexcept>

#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/Profile.h"
#include "game/core/SceneID.h"
#include "game/loop/GameContent.h"

HeadlessAttempt::HeadlessAttempt(const std::string& levelPath, std::uint32_t seed)
    : app_(BuildList()) {
    Prepare(seed);
    // The level is assigned in the scene, as a designer would place one, so it replaces the
    // saved level.
    app_.world().AddSceneLoadedHandler([levelPath](engine::Scene&, engine::LoadSceneMode) {
        // Scenes without a live controller, and a controller that already has a level, are left
        // alone.
        if (Gameplay* game = Gameplay::Instance(); game != nullptr && !game->level) {
            game->level = engine::Resources::Load<Level>(levelPath);
            if (!game->level) {
                throw std::runtime_error("no level at '" + levelPath + "'");
            }
        }
    });
    Start();
}

HeadlessAttempt::HeadlessAttempt(SavedLevel level, std::uint32_t seed) : app_(BuildList()) {
    Prepare(seed);
    Profile::Instance()->SetLevel(level.number);
    Start();
}

void HeadlessAttempt::Prepare(std::uint32_t seed) {
    RegisterGameContent();
    engine::PersistentFolders::Install(app_.world(), data_,
                                       std::make_shared<engine::MemoryFolder>());
    engine::Preferences::Install(app_.world(), engine::PreferenceStore::InMemory());
    // A fixed seed lets a repeated run draw the same random sequence.
    engine::Random::Seed(seed);
}

void HeadlessAttempt::Start() {
    app_.world().LoadScene("Gameplay");
    Step();
}

Gameplay& HeadlessAttempt::Game() {
    // Looked up on each call, so no pointer is kept to a controller that may have gone.
    Gameplay* gameplay = Gameplay::Instance();
    if (gameplay == nullptr) {
        throw std::logic_error("no live Gameplay controller");
    }
    return *gameplay;
}

bool HeadlessAttempt::Ended() {
    const auto& key = Game().stateMachine().CurrentStateKey();
    return key == StateKey(GameState::Win) || key == StateKey(GameState::Lose);
}

void HeadlessAttempt::Step() {
    app_.world().Step(engine::FrameClock::kFixedDelta);
}
