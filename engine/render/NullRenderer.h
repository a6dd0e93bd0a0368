#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer that draws nothing, for headless runs; it counts the frames it was asked for.
class NullRenderer final : public Renderer {
public:
    void Render(World& /*world*/) override { ++framesRendered_; }

    [[nodiscard]] std::int64_t framesRendered() const noexcept { return framesRendered_; }

private:
    std::int64_t framesRendered_ = 0;
};

}  // namespace engine
