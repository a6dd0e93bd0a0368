/*
 * Tells software rendering from GPU rendering by searching the driver's renderer string for known
 * names.
 */
#include "engine/render/gl/SoftwareRasteriser.h"

#include <string_view>

#include <epoxy/gl.h>

namespace engine::gl {

bool DrawsInSoftware() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on an error, and a string_view must not be built from null.
    if (renderer == nullptr) {
        return false;
    }
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos ||
           name.find("SwiftShader") != std::string_view::npos;
}

}  // namespace engine::gl
