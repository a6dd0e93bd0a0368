#pragma once

#include <memory>

#include "engine/net/HttpClient.h"

namespace engine {

// The client over libcurl's multi interface: Poll performs whatever the sockets allow without
// waiting and finishes the transfers that ended. TLS peers and host names are verified,
// redirects are not followed, and the limits of each request bound its connect time, its
// whole time and the size of its answer.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Poll() override;
    [[nodiscard]] std::size_t inFlight() const override;

protected:
    void Start(HttpRequest request, std::shared_ptr<HttpExchange> exchange) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
