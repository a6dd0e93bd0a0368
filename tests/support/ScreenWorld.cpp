/*
 * Runs a headless game world for tests and drives it frame by frame through scripted input.
 * Construction routes the profile's cloud lookup to this object, registers the content, installs
 * in-memory storage, and fixes the resolution and the random seed. Load, StartRun, StepSeconds and
 * Click all advance the world through Step, which uses a fixed time step. AssignLevel acts through
 * a scene-loaded handler, so call it before loading the scene it should affect.
 */
#include "ScreenWorld.h"

#include <stdexcept>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneID.h"
#include "game/loop/GameContent.h"
#include "game/loop/Gameplay.h"
#include "game/screens/ScreenContent.h"

namespace {

// The world whose cloud the profile reaches; one at a time.
ScreenWorld* live = nullptr;

}  // namespace

CloudProgressHolder ScreenWorld::CountingCloud::Holder() const {
    // The cloud holds what the profile starts with: a fresh player at level 1.
    CloudProgressHolder fresh;
    fresh.level = 1;
    return fresh;
}

ScreenWorld::~ScreenWorld() {
    // This body runs before the members are destroyed, so a lookup made while app_ is torn down no
    // longer reaches cloud_.
    live = nullptr;
    Profile::SetCloudProgressLookup(nullptr);
}

ScreenWorld::ScreenWorld(std::uint32_t seed) : app_(BuildList()) {
    live = this;
    Profile::SetCloudProgressLookup(
        []() -> CloudProgress* { return live != nullptr ? &live->cloud_ : nullptr; });
    RegisterGameContent();
    RegisterScreenContent();
    engine::PersistentFolders::Install(app_.world(), data_,
                                       std::make_shared<engine::MemoryFolder>());
    engine::Preferences::Install(app_.world(), engine::PreferenceStore::InMemory());
    engine::Screen::SetResolution(540, 960);
    engine::Random::Seed(seed);
}

void ScreenWorld::AssignLevel(const std::string& levelPath) {
    // levelPath is captured by value because the handler outlives this call. Scenes without a
    // Gameplay, and a level that is already set, are left alone.
    app_.world().AddSceneLoadedHandler([levelPath](engine::Scene&, engine::LoadSceneMode) {
        if (Gameplay* game = Gameplay::Instance(); game != nullptr && !game->level) {
            game->level = engine::Resources::Load<Level>(levelPath);
            if (!game->level) {
                throw std::runtime_error("no level at '" + levelPath + "'");
            }
        }
    });
}

void ScreenWorld::StartRun() {
    input().TapKey(engine::Key::Right);
    Step(2);
}

void ScreenWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        app_.world().Step(engine::FrameClock::kFixedDelta);
    }
}

void ScreenWorld::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame instead of truncating: 0.51 s is 30.6 frames, becomes
    // 31.1 and steps 31. Less than half a frame steps none.
    Step(static_cast<int>(seconds / engine::FrameClock::kFixedDelta + 0.5f));
}

void ScreenWorld::Load(std::string_view scene, engine::LoadSceneMode mode) {
    if (!app_.world().LoadScene(scene, mode)) {
        throw std::runtime_error("no scene '" + std::string(scene) + "'");
    }
    Step();
}

std::vector<std::string> ScreenWorld::Scenes() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < app_.world().sceneCount(); ++i) {
        names.push_back(app_.world().GetSceneAt(i)->name());
    }
    return names;
}

bool ScreenWorld::IsLoaded(std::string_view scene) {
    for (const std::string& name : Scenes()) {
        if (name == scene) {
            return true;
        }
    }
    return false;
}

void ScreenWorld::Click(const engine::Button& button) {
    const auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("button without a rectangle");
    }
    // Computed once, before either frame runs, so the release lands where the press did even if
    // the button moves; button is not touched after the first Step.
    const glm::vec2 centre = rect->ScreenRect(engine::Screen::size()).center();
    input().MovePointer(centre);
    input().PressButton();
    Step();
    input().MovePointer(centre);
    input().ReleaseButton();
    Step();
}

engine::Button& ScreenWorld::ButtonNamed(std::string_view name) {
    for (std::size_t i = 0; i < app_.world().sceneCount(); ++i) {
        for (engine::GameObject* root : app_.world().GetSceneAt(i)->GetRootGameObjects()) {
            // Passing true includes inactive objects, so a hidden button can be the first match.
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
                if (button->gameObject()->name() == name) {
                    return *button;
                }
            }
        }
    }
    throw std::logic_error("no button named '" + std::string(name) + "'");
}
