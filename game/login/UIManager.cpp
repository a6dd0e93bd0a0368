/*
 * Shows either the login or the registration panel by switching both in each action, and makes the
 * manager reachable through Instance. The reference is kept in the world's statics, where Awake
 * puts it.
 */
#include "game/login/UIManager.h"

#include "engine/core/World.h"
#include "engine/ui/UiActions.h"
#include "game/core/LiveRefs.h"

namespace {

struct UIManagerStatics {
    engine::Ref<UIManager> instance;
};

}  // namespace

UIManager* UIManager::Instance() {
    return engine::World::Require().Statics<UIManagerStatics>().instance.get();
}

void UIManager::RegisterActions() {
    engine::UiActions::Register("OpenLoginPanel", &UIManager::OpenLoginPanel);
    engine::UiActions::Register("OpenRegistrationPanel", &UIManager::OpenRegistrationPanel);
}

void UIManager::Awake() {
    engine::Ref<UIManager>& instance =
        engine::World::Require().Statics<UIManagerStatics>().instance;
    // A manager that wakes while another is registered does not replace it, but its own panel
    // actions still work.
    if (!instance) {
        instance = this;
    }
}

void UIManager::OpenLoginPanel() {
    SetActive(loginPanel, true);
    SetActive(registrationPanel, false);
}

void UIManager::OpenRegistrationPanel() {
    SetActive(loginPanel, false);
    SetActive(registrationPanel, true);
}
