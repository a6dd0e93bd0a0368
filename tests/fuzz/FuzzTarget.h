#pragma once

// Each fuzz target defines LLVMFuzzerTestOneInput, which libFuzzer drives when the target is
// built with clang, and which CorpusReplay.cpp drives over a seed corpus otherwise. A target
// returns normally for any input; a crash, a sanitizer report or a failed Require is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Stops the run when a property that must hold for every input does not.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}

// Log lines are part of normal handling of bad input; they would only slow the run.
inline void Quiet() {
    spdlog::set_level(spdlog::level::off);
}

}  // namespace fuzz
