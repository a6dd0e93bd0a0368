#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Time.h"
#include "engine/fields/Status.h"
#include "engine/net/HttpTypes.h"

namespace engine {

// One request in flight, shared by the client and whoever waits for it. When every waiter has
// let go, the client drops the request at its next poll.
struct HttpExchange {
    HttpResponse response;

    [[nodiscard]] bool done() const noexcept { return response.outcome != HttpOutcome::InProgress; }
};

// Sends requests and advances them when polled, on the thread that polls: no threads of its
// own. Poll it once a frame; `HttpWait` does that for routines.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a request after checking it (address allowed, header values free of CR and LF).
    // A refused request comes back finished, as a connection error that says why.
    [[nodiscard]] std::shared_ptr<HttpExchange> Send(HttpRequest request);

    // Advances every request in flight by what has arrived, without blocking.
    virtual void Poll() = 0;
    // Polls at most once for each frame number, however many waits ask.
    void PollForFrame(std::int64_t frame);

    [[nodiscard]] virtual std::size_t inFlight() const = 0;

protected:
    // Starts a checked request; the implementation fills `exchange` when it ends.
    virtual void Start(HttpRequest request, std::shared_ptr<HttpExchange> exchange) = 0;

private:
    std::int64_t lastPolledFrame_ = -1;
};

// Refuses what no request may carry: a disallowed address, a header value with CR or LF.
[[nodiscard]] Status CheckRequest(const HttpRequest& request);

// A request as a routine wait: `co_await` resumes once it has ended and gives its response.
class HttpWait {
public:
    HttpWait(HttpClient& client, std::shared_ptr<HttpExchange> exchange)
        : client_(&client), exchange_(std::move(exchange)) {}
    // A wait that has already ended with this response (no client involved).
    explicit HttpWait(HttpResponse finished)
        : exchange_(std::make_shared<HttpExchange>(HttpExchange{std::move(finished)})) {}

    [[nodiscard]] bool ready(const FrameClock& clock) {
        if (!exchange_->done() && client_ != nullptr) {
            client_->PollForFrame(clock.frameCount);
        }
        return exchange_->done();
    }
    // Polls the client at once, outside the frame (a last flush on quit), and tells whether
    // the request has ended.
    [[nodiscard]] bool PollNow() {
        if (!exchange_->done() && client_ != nullptr) {
            client_->Poll();
        }
        return exchange_->done();
    }
    [[nodiscard]] HttpResponse result() const { return exchange_->response; }
    [[nodiscard]] const std::shared_ptr<HttpExchange>& exchange() const noexcept {
        return exchange_;
    }

private:
    HttpClient* client_ = nullptr;
    std::shared_ptr<HttpExchange> exchange_;
};

}  // namespace engine
