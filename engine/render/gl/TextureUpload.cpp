/*
 * Uploads a ready-made mip chain to the texture bound to GL_TEXTURE_2D and sets its sampling.
 */
#include "engine/render/gl/TextureUpload.h"

namespace engine::gl {

void UploadLevels(GLint internalFormat, GLenum format, int width, int height,
                  std::span<const std::uint8_t> texels, std::span<const MipLevel> below) {
    // Rows come tightly packed. Under GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 texels.data());
    GLint index = 0;
    for (const MipLevel& level : below) {
        glTexImage2D(GL_TEXTURE_2D, ++index, internalFormat, level.width, level.height, 0, format,
                     GL_UNSIGNED_BYTE, level.texels.data());
    }
    // This filter needs every level down to 1 x 1; with a gap in `below` the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine::gl
