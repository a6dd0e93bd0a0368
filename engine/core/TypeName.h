#pragma once

#include <string>
#include <string_view>

namespace engine {

// The qualified name of a type as written in the source ("Profile", "engine::Transform").
template <class T>
std::string_view TypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    const auto start = signature.find(marker) + marker.size();
    const auto end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

}  // namespace engine
