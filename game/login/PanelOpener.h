#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A scene's own button action: shows one panel.
class PanelOpener : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;

    void Open();

    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
    }
};
