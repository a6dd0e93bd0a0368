#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Reading the command lines of the game's programs.
namespace engine {

// Reads the whole of `text` as a number; false when any of it is not part of one.
template <class Number>
[[nodiscard]] bool ParseNumber(std::string_view text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads "WIDTHxHEIGHT", both positive.
[[nodiscard]] inline bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    return cross != std::string_view::npos && ParseNumber(text.substr(0, cross), width) &&
           ParseNumber(text.substr(cross + 1), height) && width > 0 && height > 0;
}

// Reads a seed of the random numbers.
[[nodiscard]] inline bool ParseSeed(std::string_view text, std::optional<std::uint32_t>& seed) {
    std::uint32_t value = 0;
    if (!ParseNumber(text, value)) {
        return false;
    }
    seed = value;
    return true;
}

// One option of a program, read into its record of arguments `Parsed`: an option followed by
// a value that `read` takes (false when the value is unusable), or, without `read`, a flag
// that `set` marks.
template <class Parsed>
struct CommandOption {
    std::string_view name;
    bool (*read)(std::string_view value, Parsed& parsed) = nullptr;
    void (*set)(Parsed& parsed) = nullptr;
};

// Reads the arguments after the program's name into `parsed` by `options` (a range of
// CommandOption<Parsed>). "--help" or "-h" sets `parsed.help` and stops; the first argument
// that cannot be used stops with the reason in `parsed.error`.
template <class Parsed, class Options>
void ParseCommandLine(int argc, const char* const* argv, const Options& options, Parsed& parsed) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            return;
        }
        const CommandOption<Parsed>* known = nullptr;
        for (const CommandOption<Parsed>& option : options) {
            if (option.name == name) {
                known = &option;
            }
        }
        if (known == nullptr) {
            parsed.error = "unknown option: " + std::string(name);
            return;
        }
        if (known->read == nullptr) {
            known->set(parsed);
            continue;
        }
        if (i + 1 >= argc) {
            parsed.error = "missing value for " + std::string(name);
            return;
        }
        const std::string_view value = argv[++i];
        if (!known->read(value, parsed)) {
            parsed.error = "bad value for " + std::string(name) + ": " + std::string(value);
            return;
        }
    }
}

}  // namespace engine
