/*
 * Keeps one instance per world in the world's statics and drives its warning line, which a routine
 * hides again after a delay.
 */
#include "game/login/LogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/Routines.h"
#include "engine/routines/Waits.h"

namespace {

struct LogManagerStatics {
    engine::Ref<LogManager> instance;
};

}  // namespace

LogManager* LogManager::Instance() {
    return engine::World::Require().Statics<LogManagerStatics>().instance.get();
}

void LogManager::Awake() {
    engine::Ref<LogManager>& instance =
        engine::World::Require().Statics<LogManagerStatics>().instance;
    // A second instance that wakes while the slot is filled leaves it alone.
    if (!instance) {
        instance = this;
    }
}

void LogManager::Start() {
    if (_warningText) {
        _warningText->gameObject()->SetActive(false);
    }
}

void LogManager::ShowWarningText(const std::string& message) {
    if (!_warningText) {
        return;
    }
    _warningText->text = message;
    _warningText->gameObject()->SetActive(true);
    engine::StartRoutine(*this, ShowMessageAsync());
}

engine::Routine LogManager::ShowMessageAsync() {
    co_await engine::WaitForSeconds(kShownSeconds);
    // The reference is tested again because the text may have gone during the wait.
    if (_warningText) {
        _warningText->gameObject()->SetActive(false);
    }
}
