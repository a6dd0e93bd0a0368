/*
 * Puts a check in front of every request: Send runs CheckRequest and hands only an accepted
 * request to the virtual Start. A refusal travels back in the exchange, just as a network failure
 * does, so callers have one place to look. PollForFrame lets many waits share a client that
 * advances once a frame.
 */
#include "engine/net/HttpClient.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace engine {

const char* OutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::InProgress:
            return "in progress";
        case HttpOutcome::Success:
            return "success";
        case HttpOutcome::ConnectionError:
            return "connection error";
        case HttpOutcome::ProtocolError:
            return "protocol error";
        case HttpOutcome::DataProcessingError:
            return "data processing error";
    }
    return "unknown";
}

Status CheckRequest(const HttpRequest& request) {
    if (Status allowed = CheckUrlAllowed(request.url); !allowed.ok()) {
        return allowed;
    }
    for (const HttpHeader& header : request.headers) {
        // A colon would end the name early, so "X: 1" is refused as a name; a value may hold
        // colons.
        if (header.name.empty() || header.name.find_first_of("\r\n:") != std::string::npos) {
            return Status::Error("header name refused");
        }
        if (header.value.find_first_of("\r\n") != std::string::npos) {
            return Status::Error("value of header " + header.name + " holds a line break");
        }
    }
    // ParseUrl lets these characters through in a path or query, but a space would end the target
    // in the HTTP request line.
    if (request.url.find_first_of("\r\n ") != std::string::npos) {
        return Status::Error("address holds white space");
    }
    return Status::Ok();
}

std::shared_ptr<HttpExchange> HttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();
    if (Status checked = CheckRequest(request); !checked.ok()) {
        log::Warning("HTTP request to {} refused: {}", LoggableUrl(request.url), checked.message());
        exchange->response.outcome = HttpOutcome::ConnectionError;
        exchange->response.error = checked.message();
        return exchange;
    }
    Start(std::move(request), exchange);
    return exchange;
}

void HttpClient::PollForFrame(std::int64_t frame) {
    if (frame != lastPolledFrame_) {
        // Stored before polling, so a nested call for the same frame returns at once. The initial
        // -1 lets frame 0 poll.
        lastPolledFrame_ = frame;
        Poll();
    }
}

}  // namespace engine
