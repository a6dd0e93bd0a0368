#pragma once

#include <memory>

namespace engine {

class World;

// Draws the frames of a world. The one installed into a world draws in the render phase at
// the end of each of its frames.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
};

// Makes `renderer` the one that draws `world` and hands it to the world, which keeps it until
// it is replaced or the world ends. An earlier renderer is destroyed; null leaves the world
// without one. Returns the installed renderer. A renderer must not replace itself from its
// own Render.
Renderer* InstallRenderer(World& world, std::unique_ptr<Renderer> renderer);
// The renderer installed into `world`, or null.
[[nodiscard]] Renderer* InstalledRenderer(World& world);

}  // namespace engine
