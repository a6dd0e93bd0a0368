/*
 * Keeps one mipmapped GL texture per sprite address, paired with a weak reference so that the
 * cache never keeps a sprite alive. Get uploads on a miss and DropExpired sweeps out the entries
 * whose sprite has died. Both delete textures, as the destructor does, so each needs the GL
 * context current.
 */
#include "engine/render/gl/GlSpriteTextures.h"

#include "engine/render/gl/TextureUpload.h"
#include "engine/ui/Sprite.h"

namespace engine::gl {

GlSpriteTextures::~GlSpriteTextures() {
    for (auto& [sprite, entry] : entries_) {
        glDeleteTextures(1, &entry.texture);
    }
}

GLuint GlSpriteTextures::Get(const std::shared_ptr<const Sprite>& sprite) {
    // A sprite seen for the first time gets a fresh entry with texture 0, which the upload below
    // takes as a miss.
    Entry& entry = entries_[sprite.get()];
    // An expired entry at the same address belonged to another sprite.
    if (entry.texture != 0 && entry.sprite.expired()) {
        glDeleteTextures(1, &entry.texture);
        entry.texture = 0;
    }
    if (entry.texture == 0) {
        entry.sprite = sprite;
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        UploadLevels(GL_RGBA8, GL_RGBA, sprite->width(), sprite->height(), sprite->pixels(),
                     HalvedLevels(sprite->pixels(), sprite->width(), sprite->height(), 4));
    }
    return entry.texture;
}

void GlSpriteTextures::DropExpired() {
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (at->second.sprite.expired()) {
            glDeleteTextures(1, &at->second.texture);
            at = entries_.erase(at);
        } else {
            ++at;
        }
    }
}

}  // namespace engine::gl
