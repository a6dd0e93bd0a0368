/*
 * Turns a backend stamp into fractional milliseconds since the epoch: 2 s and 1,500,000 ns give
 * 2001.5 ms.
 */
#include "game/account/TimeStamp.h"

namespace account {

UtcInstant ToDate(const TimeStamp& stamp) {
    const UtcInstant epoch{};
    return epoch + std::chrono::seconds(stamp._seconds) +
           UtcMilliseconds(static_cast<double>(stamp._nanoseconds) / 1'000'000.0);
}

}  // namespace account
