#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/net/HttpClient.h"

// Keeps `concurrency` requests in flight on one client until `total` have ended, and returns
// each one's latency in microseconds. `make(i)` builds the i-th request.
struct LoadResult {
    std::vector<double> latencies;
    std::size_t failures = 0;
    double seconds = 0.0;
};

LoadResult RunLoad(engine::HttpClient& client, std::size_t concurrency, std::size_t total,
                   const std::function<engine::HttpRequest(std::size_t)>& make);

// The value below which `fraction` of the sorted latencies lie.
double Percentile(std::vector<double>& latencies, double fraction);
