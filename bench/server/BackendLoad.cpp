/*
 * Drives an HTTP client from a single thread, topping up the requests in flight, polling and
 * collecting the finished ones, then reads percentiles from the latencies gathered.
 */
#include "BackendLoad.h"

#include <algorithm>
#include <chrono>
#include <thread>

LoadResult RunLoad(engine::HttpClient& client, std::size_t concurrency, std::size_t total,
                   const std::function<engine::HttpRequest(std::size_t)>& make) {
    using Clock = std::chrono::steady_clock;
    struct InFlight {
        std::shared_ptr<engine::HttpExchange> exchange;
        Clock::time_point sent;
    };
    LoadResult result;
    result.latencies.reserve(total);
    std::vector<InFlight> flying;
    std::size_t next = 0;
    const Clock::time_point start = Clock::now();
    while (result.latencies.size() + result.failures < total) {
        while (flying.size() < concurrency && next < total) {
            flying.push_back({client.Send(make(next++)), Clock::now()});
        }
        client.Poll();
        // One clock reading serves the whole sweep, so a latency runs to the poll that noticed the
        // end, the pause between polls included.
        const Clock::time_point now = Clock::now();
        // Walking backwards lets erase shift only entries already checked, so none is skipped.
        for (std::size_t i = flying.size(); i-- > 0;) {
            if (!flying[i].exchange->done()) {
                continue;
            }
            if (flying[i].exchange->response.succeeded()) {
                result.latencies.push_back(
                    std::chrono::duration<double, std::micro>(now - flying[i].sent).count());
            } else {
                // Failures count towards the total but add no latency.
                ++result.failures;
            }
            flying.erase(flying.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Leaves the cores to the server between polls.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

double Percentile(std::vector<double>& latencies, double fraction) {
    if (latencies.empty()) {
        return 0.0;
    }
    // Truncates to a lower rank: with 4,000 latencies, 0.99 gives 3959.01, so index 3959.
    // nth_element then reorders the caller's vector.
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(latencies.size() - 1));
    std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(at),
                     latencies.end());
    return latencies[at];
}
