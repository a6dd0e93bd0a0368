#pragma once

#include <cstdint>
#include <span>

#include <epoxy/gl.h>

#include "engine/render/gl/MipChain.h"

namespace engine::gl {

// Fills the bound 2D texture with its largest level, width x height `texels` in `format`, and
// `below`, the levels under it down to one texel (HalvedLevels); clamped at the edges and
// filtered between texels and levels. Needs a current context.
void UploadLevels(GLint internalFormat, GLenum format, int width, int height,
                  std::span<const std::uint8_t> texels, std::span<const MipLevel> below);

}  // namespace engine::gl
