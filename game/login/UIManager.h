#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Switches the login scene between its login panel and its registration panel.
class UIManager : public engine::Behaviour {
public:
    // The first one created in the world, or null.
    [[nodiscard]] static UIManager* Instance();

    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::GameObject> registrationPanel;

    void OpenLoginPanel();
    void OpenRegistrationPanel();

    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("loginPanel", loginPanel);
        v("registrationPanel", registrationPanel);
    }

protected:
    void Awake() override;
};
