/*
 * Forwards named events to the engine's analytics log; the overloads differ in passing zero, one
 * or two name and value pairs, and the strings go through unchanged, with no check or buffering
 * here.
 */
#include "game/core/Analytics.h"

#include "engine/platform/AnalyticsLog.h"

void Analytics::LogEvent(const std::string& name) {
    engine::AnalyticsLog::LogEvent(name);
}

void Analytics::LogEvent(const std::string& name, const std::string& param,
                         const std::string& value) {
    engine::AnalyticsLog::LogEvent(name, param, value);
}

void Analytics::LogEvent(const std::string& name, const std::string& param1,
                         const std::string& value1, const std::string& param2,
                         const std::string& value2) {
    engine::AnalyticsLog::LogEvent(name, param1, value1, param2, value2);
}
