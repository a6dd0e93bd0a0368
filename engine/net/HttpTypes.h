#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// Limits every request carries; the defaults hold for talking to the backend.
struct HttpLimits {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{60'000};
    // Largest answer body kept; a longer answer fails as a data-processing error.
    std::size_t maxAnswerBytes = 4u * 1024u * 1024u;

    // The connectivity probe: a short overall limit.
    static HttpLimits Probe() {
        HttpLimits limits;
        limits.connect = std::chrono::milliseconds(5'000);
        limits.total = std::chrono::milliseconds(5'000);
        return limits;
    }
    // Pictures are small; anything larger is refused.
    static HttpLimits Picture() {
        HttpLimits limits;
        limits.maxAnswerBytes = 1u * 1024u * 1024u;
        return limits;
    }
};

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // Absolute address, query included (see QueryString for building one).
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    HttpLimits limits;
};

// How a request ended.
enum class HttpOutcome {
    // Not finished yet.
    InProgress,
    // An answer with a success status (2xx) arrived.
    Success,
    // No answer: refused, unreachable, timed out, or refused before sending.
    ConnectionError,
    // An answer with an error status arrived; its body is readable.
    ProtocolError,
    // An answer arrived but could not be taken in (too large, broken transfer).
    DataProcessingError,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::InProgress;
    // HTTP status of the answer; 0 when none arrived.
    long status = 0;
    // The answer body, also after a failure.
    std::string body;
    // What went wrong, for logs; empty on success.
    std::string error;

    [[nodiscard]] bool succeeded() const noexcept { return outcome == HttpOutcome::Success; }
};

[[nodiscard]] const char* OutcomeName(HttpOutcome outcome);

}  // namespace engine
