#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

// Test double of a slow, unreliable network in front of a backend that stores game data.
// Each request ends after a random number of polls, requests in flight end in a random
// order, and a share of them fail: some before they reach the backend, some after it stored
// them but before the answer got back. The backend keeps every progress upload it stored, in
// order, and answers a progress load with a success.
class ShuffledHttpClient final : public engine::HttpClient {
public:
    explicit ShuffledHttpClient(std::uint32_t seed) : random_(seed) {}

    // Share of requests that fail, from 0 to 1.
    double failureRate = 0.0;
    // Longest time a request takes, in polls.
    int maxPolls = 4;

    // The in-game points of each upload the backend stored, oldest first.
    std::vector<std::int32_t> stored;
    // The in-game points of each upload whose success answer came back.
    std::vector<std::int32_t> acknowledged;

    void Poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return pending_.size(); }

protected:
    void Start(engine::HttpRequest request,
               std::shared_ptr<engine::HttpExchange> exchange) override;

private:
    struct Pending {
        int pollsLeft = 0;
        engine::HttpRequest request;
        std::shared_ptr<engine::HttpExchange> exchange;
    };

    void End(Pending& pending);

    std::mt19937 random_;
    std::vector<Pending> pending_;
};
