#pragma once

#include <utility>

#include <spdlog/spdlog.h>

namespace engine::log {

// Thin front for the process logger, so call sites read the same in engine and game code.
template <class... Args>
void Debug(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::debug(format, std::forward<Args>(args)...);
}

template <class... Args>
void Info(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::info(format, std::forward<Args>(args)...);
}

template <class... Args>
void Warning(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::warn(format, std::forward<Args>(args)...);
}

template <class... Args>
void Error(spdlog::format_string_t<Args...> format, Args&&... args) {
    spdlog::error(format, std::forward<Args>(args)...);
}

}  // namespace engine::log
