#include "HeadlessAttempt.h"

#include <stdexcept>

#include "engine/core/Instantiate.h"
#include "engine/platform/DataDirectoryService.h"
#include "engine/platform/Preferences.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/SceneID.h"
#include "game/loop/GameContent.h"

HeadlessAttempt::HeadlessAttempt(const std::string& levelPath, std::uint32_t seed)
    : app_(BuildList()) {
    RegisterGameContent();
    engine::PersistentFolders::Install(app_.world(), data_,
                                       std::make_shared<engine::MemoryFolder>());
    engine::Preferences::Install(app_.world(), engine::PreferenceStore::InMemory());
    engine::Resources::Register("Levels/Level1", [levelPath] {
        const engine::GameObject* level = engine::Resources::Load(levelPath);
        if (level == nullptr) {
            throw std::runtime_error("no test level '" + levelPath + "'");
        }
        return engine::CloneTree(*level);
    });
    engine::Random::Seed(seed);
    app_.world().LoadScene("Gameplay");
    Step();
}

Gameplay& HeadlessAttempt::Game() {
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
