// Parse time of the bounded JSON reader over documents of 1, 4 and 16 MiB in four shapes:
// an array of small objects, one object with many keys, long strings, and deep nesting
// (as deep as the reader accepts, repeated). The reader must stay linear in the size of
// what it reads, so "s_per_MiB" should stay flat from 1 to 16 MiB: the 16 MiB time close
// to 16 times the 1 MiB time.

#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/fields/JsonText.h"

namespace {

constexpr std::size_t kMiB = 1024u * 1024u;

// The limit of the reader is 16 MiB; documents are built to just below the asked size.
using Builder = std::string (*)(std::size_t bytes);

std::string ArrayOfObjects(std::size_t bytes) {
    std::string text = "[";
    while (text.size() + 16 < bytes) {
        text += "{\"n\":1,\"s\":\"ab\"},";
    }
    text += "{}]";
    return text;
}

std::string ManyKeys(std::size_t bytes) {
    std::string text = "{";
    for (std::size_t key = 0; text.size() + 24 < bytes; ++key) {
        text += "\"key" + std::to_string(key) + "\":" + std::to_string(key % 97) + ",";
    }
    text += "\"last\":0}";
    return text;
}

std::string LongStrings(std::size_t bytes) {
    const std::string piece = "\"" + std::string(64u * 1024u, 'x') + "\",";
    std::string text = "[";
    while (text.size() + piece.size() + 4 < bytes) {
        text += piece;
    }
    text += "\"\"]";
    return text;
}

std::string DeepNesting(std::size_t bytes) {
    // One top-level array holding towers of the deepest accepted nesting.
    const int depth = engine::JsonLimits{}.maxDepth - 1;
    const std::string tower = std::string(static_cast<std::size_t>(depth), '[') +
                              std::string(static_cast<std::size_t>(depth), ']') + ",";
    std::string text = "[";
    while (text.size() + tower.size() + 4 < bytes) {
        text += tower;
    }
    text += "[]]";
    return text;
}

void Parse(benchmark::State& state, Builder build) {
    const std::size_t mib = static_cast<std::size_t>(state.range(0));
    const std::string text = build(mib * kMiB - 1);
    for (auto _ : state) {
        engine::Json parsed;
        const engine::Status status = engine::ParseJson(text, parsed);
        if (!status.ok()) {
            state.SkipWithError(status.message().c_str());
            return;
        }
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["s_per_MiB"] =
        benchmark::Counter(static_cast<double>(mib), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void ParseSizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Parse, ArrayOfObjects, &ArrayOfObjects)->Apply(ParseSizes);
BENCHMARK_CAPTURE(Parse, ManyKeys, &ManyKeys)->Apply(ParseSizes);
BENCHMARK_CAPTURE(Parse, LongStrings, &LongStrings)->Apply(ParseSizes);
BENCHMARK_CAPTURE(Parse, DeepNesting, &DeepNesting)->Apply(ParseSizes);

}  // namespace
