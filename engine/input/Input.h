#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

// The current world's input, for code that reads the input of the frame being stepped.
//
// Each world keeps one InputState. From the first use of input in a world on, a hook in the
// world's input phase starts every frame: it clears the previous frame's changes, polls the
// world's source and applies its events, so Down and Up last exactly one frame.
class Input {
public:
    // Keys: held, went down this frame, went up this frame.
    [[nodiscard]] static bool GetKey(Key key);
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);

    // Pointer position in screen pixels, origin bottom-left, y up; z is 0.
    [[nodiscard]] static glm::vec3 mousePosition();
    // Pointer buttons (0 primary, 1 secondary, 2 middle), as for keys.
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

    // Fingers on the screen this frame, in the order they touched down.
    [[nodiscard]] static int touchCount();
    // The touch at `index`; std::out_of_range outside [0, touchCount()).
    [[nodiscard]] static Touch GetTouch(int index);

    // Text typed this frame.
    [[nodiscard]] static const std::string& inputString();

    // Control (either side) held with C, V or X going down this frame.
    [[nodiscard]] static bool IsCopyShortcut();
    [[nodiscard]] static bool IsPasteShortcut();
    [[nodiscard]] static bool IsCutShortcut();

    // Whether a screen point (pixels, origin bottom-left) is over a UI element: true when any
    // registered hit test says so.
    [[nodiscard]] static bool IsPointerOverUI(glm::vec2 screenPoint);
    // Whether the mouse pointer is over a UI element.
    [[nodiscard]] static bool IsPointerOverUI();
    // Whether the finger `fingerId` is over a UI element; false for a finger not down.
    [[nodiscard]] static bool IsTouchOverUI(int fingerId);

    using HitTest = std::function<bool(glm::vec2 screenPoint)>;
    // Registers the hit test of whoever draws UI in the current world; returns an id for
    // removal. Tests run in the order registered.
    static int AddUIHitTest(HitTest test);
    static void RemoveUIHitTest(int id);

    // Replaces the world's source of input events (none at first) and returns it.
    static InputSource& SetSource(World& world, std::unique_ptr<InputSource> source);
    // The world's input state, its per-frame hook installed. Code with its own hook in the
    // input phase that reads input calls this before adding that hook, so that input is
    // updated first.
    static const InputState& Install(World& world);
};

}  // namespace engine
