#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A control that runs its click actions when pressed and released over it while
// interactable:
//
//   auto* play = object->AddComponent<engine::Button>();
//   play->onClick.Bind(*menu, "MainMenu.Play");        // part of the scene, never cleared
//   play->onClick.AddListener([&] { Hide(); });        // run time; RemoveAllListeners clears
class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& event) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("onClick", onClick);
    }
};

}  // namespace engine
