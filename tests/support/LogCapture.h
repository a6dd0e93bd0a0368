#pragma once

#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

// Records what the process logger writes while it exists, so a test can check the messages
// a behaviour reports.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Messages (without time or level) at warning level or above, oldest first.
    [[nodiscard]] std::vector<std::string> Warnings() const;
    // Messages at error level or above, oldest first.
    [[nodiscard]] std::vector<std::string> Errors() const;
    // Every message at any level, oldest first.
    [[nodiscard]] std::vector<std::string> Messages() const;

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};
