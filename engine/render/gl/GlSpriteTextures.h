#pragma once

#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {
class Sprite;
}  // namespace engine

namespace engine::gl {

// The GL textures of the sprites the user interface shows, uploaded on first use and
// deleted once the sprite is gone.
class GlSpriteTextures {
public:
    GlSpriteTextures() = default;
    ~GlSpriteTextures();
    GlSpriteTextures(const GlSpriteTextures&) = delete;
    GlSpriteTextures& operator=(const GlSpriteTextures&) = delete;

    // Needs a current context.
    [[nodiscard]] GLuint Get(const std::shared_ptr<const Sprite>& sprite);
    // Deletes the textures of sprites nobody holds any more.
    void DropExpired();

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        GLuint texture = 0;
    };
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine::gl
