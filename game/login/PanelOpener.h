#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A scene's own button actions: show or hide one panel.
class PanelOpener : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;

    void Open();
    void Close();

    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
    }
};
