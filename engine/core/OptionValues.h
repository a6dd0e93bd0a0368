#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>

// Readers for the values of command-line options.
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

}  // namespace engine
