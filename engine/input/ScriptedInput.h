#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"

namespace engine {

class World;

// Input written by a test or a bot: events queued for the next frame or for a given frame,
// delivered when the world polls for that frame.
//
//   engine::World world;
//   auto& input = engine::ScriptedInput::Install(world);
//   input.PressKey(engine::Key::Space);
//   world.Step();  // Space is down (and held) in this frame
class ScriptedInput final : public InputSource {
public:
    // Makes a scripted source the world's input source; the world owns it.
    static ScriptedInput& Install(World& world);

    // Queues `event` for the next frame that is stepped.
    void Queue(InputEvent event);
    // Queues `event` for frame `frame` (the clock's frame count during that frame; the first
    // Step is frame 1). A frame already past gets it in the next frame stepped.
    void QueueAt(std::int64_t frame, InputEvent event);

    // Shortcuts that queue for the next frame.
    void PressKey(Key key) { Queue(KeyEvent{key, true}); }
    void ReleaseKey(Key key) { Queue(KeyEvent{key, false}); }
    // Down and up within the same frame.
    void TapKey(Key key);
    void MovePointer(glm::vec2 position) { Queue(PointerMoveEvent{position}); }
    void PressButton(int button = 0) { Queue(PointerButtonEvent{button, true}); }
    void ReleaseButton(int button = 0) { Queue(PointerButtonEvent{button, false}); }
    void TurnWheel(glm::vec2 delta) { Queue(WheelEvent{delta}); }
    void BeginTouch(int fingerId, glm::vec2 position);
    void MoveTouch(int fingerId, glm::vec2 position);
    void EndTouch(int fingerId, glm::vec2 position);
    void CancelTouch(int fingerId);
    void Type(std::string text) { Queue(TextEvent{std::move(text)}); }

    // Events not delivered yet.
    [[nodiscard]] std::size_t pendingCount() const noexcept { return pending_.size(); }

    void Poll(std::int64_t frame, std::vector<InputEvent>& events) override;

private:
    struct Pending {
        // 0 for "the next frame stepped".
        std::int64_t frame;
        InputEvent event;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
