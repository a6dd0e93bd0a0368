#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/AnalyticsSink.h"

namespace engine {

class World;

// Named custom events of the current world, through the world's sink (a LogAnalytics until
// one is installed: only the desktop game keeps a file).
class AnalyticsLog {
public:
    // Replaces the world's sink.
    template <class T>
    static T& Install(World& world, std::unique_ptr<T> sink) {
        T& installed = *sink;
        InstallSink(world, std::move(sink));
        return installed;
    }

    // Records an event without parameters, with one, or with two. An event without a name
    // is refused with a warning.
    static void LogEvent(std::string name);
    static void LogEvent(std::string name, std::string parameter, std::string value);
    static void LogEvent(std::string name, std::string parameter1, std::string value1,
                         std::string parameter2, std::string value2);

private:
    static void InstallSink(World& world, std::unique_ptr<AnalyticsSink> sink);
    static void Record(AnalyticsEvent event);
};

}  // namespace engine
