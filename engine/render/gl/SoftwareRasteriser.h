#pragma once

namespace engine::gl {

// Whether the current context draws on the processor (Mesa's llvmpipe or softpipe, or
// SwiftShader) rather than on a GPU.
[[nodiscard]] bool DrawsInSoftware();

}  // namespace engine::gl
