#include "game/login/UIManager.h"

#include "engine/core/World.h"
#include "engine/ui/UiActions.h"

namespace {

struct UIManagerStatics {
    engine::Ref<UIManager> instance;
};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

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
    if (!instance) {
        instance = this;
    }
}

void UIManager::OpenLoginPanel() {
    Show(loginPanel, true);
    Show(registrationPanel, false);
}

void UIManager::OpenRegistrationPanel() {
    Show(loginPanel, false);
    Show(registrationPanel, true);
}
