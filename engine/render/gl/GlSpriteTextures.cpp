#include "engine/render/gl/GlSpriteTextures.h"

#include "engine/ui/Sprite.h"

namespace engine::gl {

GlSpriteTextures::~GlSpriteTextures() {
    for (auto& [sprite, entry] : entries_) {
        glDeleteTextures(1, &entry.texture);
    }
}

GLuint GlSpriteTextures::Get(const std::shared_ptr<const Sprite>& sprite) {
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
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, sprite->pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
