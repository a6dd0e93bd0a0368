// The per-frame cost of polling the HTTP client with requests in flight: a loopback socket
// accepts the connections and never answers, so every request stays open.

#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/net/curl/CurlHttpClient.h"

namespace {

void BM_ClientPollWithRequestsInFlight(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    engine::CurlHttpClient client;
    std::vector<std::shared_ptr<engine::HttpExchange>> inFlight;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        engine::HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/slow";
        inFlight.push_back(client.Send(request));
    }
    // Let every request connect and send before measuring the steady state.
    for (int i = 0; i < 50; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        client.Poll();
    }
    state.counters["in_flight"] = static_cast<double>(client.inFlight());
    inFlight.clear();
    ::close(listener);
}
BENCHMARK(BM_ClientPollWithRequestsInFlight)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
