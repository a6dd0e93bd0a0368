/*
 * Replaces the process-wide default logger with one that writes to an in-memory ring buffer, and
 * puts the former logger back on destruction. The queries filter that one buffer by level without
 * emptying it, so they can be repeated in any order.
 */
#include "LogCapture.h"

namespace {

// Beyond this many messages the ring overwrites the oldest, which then no longer appear in the
// results.
constexpr std::size_t kCapacity = 4096;

std::vector<std::string> Collect(spdlog::sinks::ringbuffer_sink_mt& sink,
                                 spdlog::level::level_enum lowest) {
    std::vector<std::string> messages;
    for (const auto& message : sink.last_raw()) {
        if (message.level >= lowest) {
            messages.emplace_back(message.payload.begin(), message.payload.end());
        }
    }
    return messages;
}

}  // namespace

LogCapture::LogCapture()
    : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kCapacity)),
      previous_(spdlog::default_logger()) {
    auto logger = std::make_shared<spdlog::logger>("capture", sink_);
    // A new spdlog logger starts at info level and would drop trace and debug messages before they
    // reached the sink.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(std::move(logger));
}

LogCapture::~LogCapture() {
    spdlog::set_default_logger(previous_);
}

std::vector<std::string> LogCapture::Warnings() const {
    return Collect(*sink_, spdlog::level::warn);
}

std::vector<std::string> LogCapture::Errors() const {
    return Collect(*sink_, spdlog::level::err);
}

std::vector<std::string> LogCapture::Messages() const {
    return Collect(*sink_, spdlog::level::trace);
}
