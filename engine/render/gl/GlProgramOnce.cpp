/*
 * Makes the single build attempt behind Get and records its outcome in `state_`, so that a failure
 * is logged once and not retried.
 */
#include "engine/render/gl/GlProgramOnce.h"

#include "engine/core/Log.h"

namespace engine::gl {

bool GlProgramOnce::Build(std::string_view failure, const GlProgramSources& sources) {
    std::string error;
    if (!program_.Build(sources.vertex, sources.fragment, error)) {
        log::Error("{}: {}", failure, error);
        state_ = State::Failed;
        return false;
    }
    state_ = State::Built;
    return true;
}

}  // namespace engine::gl
