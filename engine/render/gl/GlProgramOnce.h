#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// The two stages of a program's source.
struct GlProgramSources {
    std::string vertex;
    std::string fragment;
};

// A program built on its first use and never again: not built yet, built, or failed to build,
// the failure logged once. Needs the context it was made in to be current whenever it is used
// or destroyed.
class GlProgramOnce {
public:
    // The program, built now from `sources()` if this is the first call; null when it does not
    // build, logged the first time as `failure` (what goes undrawn and why) and the compiler's
    // log. `built` is called once, right after the program builds, to look up its uniforms.
    template <class Sources, class Built>
    const GlProgram* Get(std::string_view failure, Sources&& sources, Built&& built) {
        if (state_ == State::NotBuilt && Build(failure, sources())) {
            built(program_);
        }
        return state_ == State::Built ? &program_ : nullptr;
    }

private:
    enum class State { NotBuilt, Built, Failed };

    // Builds the program and moves on from NotBuilt; false when it fails, logged.
    bool Build(std::string_view failure, const GlProgramSources& sources);

    State state_ = State::NotBuilt;
    GlProgram program_;
};

}  // namespace engine::gl
