#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_test {

// A world with scripted input and a canvas whose units are the pixels of the default
// 540x960 screen, for driving controls the way a player would.
struct UiControlScene {
    UiControlScene() { canvas->referenceResolution = {540.0f, 960.0f}; }

    // An element covering `rect` (canvas units from the bottom-left of `parent`).
    RectTransform* Element(const std::string& name, const Rect& rect, Transform* parent = nullptr) {
        GameObject* object =
            GameObject::Create(name, parent != nullptr ? parent : canvas->transform());
        auto* element = object->AddComponent<RectTransform>();
        element->anchorMin = element->anchorMax = element->pivot = {0.0f, 0.0f};
        element->anchoredPosition = rect.min();
        element->sizeDelta = rect.size();
        return element;
    }

    // A control with an image that takes the pointer.
    template <class T>
    T* Control(const std::string& name, const Rect& rect, Transform* parent = nullptr) {
        RectTransform* element = Element(name, rect, parent);
        element->gameObject()->AddComponent<Image>();
        return element->gameObject()->AddComponent<T>();
    }

    // Scripted gestures, one frame per step.
    void Move(glm::vec2 to) {
        input.MovePointer(to);
        world.Step();
    }
    void Press(glm::vec2 at) {
        input.MovePointer(at);
        input.PressButton();
        world.Step();
    }
    void Release(glm::vec2 at) {
        input.MovePointer(at);
        input.ReleaseButton();
        world.Step();
    }
    void Click(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Presses at `from`, moves to `to` in `steps` frames and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Press(from);
        for (int step = 1; step <= steps; ++step) {
            Move(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
        }
        Release(to);
    }

    World world;
    ScriptedInput& input = ScriptedInput::Install(world);
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
};

}  // namespace engine::ui_test
