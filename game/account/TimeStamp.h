#pragma once

#include <chrono>
#include <cstdint>

namespace account {

// An instant as the backend writes it: seconds and nanoseconds since 1970-01-01 00:00:00 UTC.
struct TimeStamp {
    std::int64_t _seconds = 0;
    std::int32_t _nanoseconds = 0;

    template <class V>
    void Fields(V& v) {
        v("_seconds", _seconds);
        v("_nanoseconds", _nanoseconds);
    }
};

// The records name the same two-field object four ways.
using LastLogin = TimeStamp;
using LastLog = TimeStamp;
using LastUpdated = TimeStamp;
using Timestamp = TimeStamp;

// A UTC instant counted in (fractional) milliseconds.
using UtcMilliseconds = std::chrono::duration<double, std::milli>;
using UtcInstant = std::chrono::time_point<std::chrono::system_clock, UtcMilliseconds>;

// The epoch plus `_seconds` seconds plus `_nanoseconds` / 1,000,000 milliseconds.
[[nodiscard]] UtcInstant ToDate(const TimeStamp& stamp);

}  // namespace account
