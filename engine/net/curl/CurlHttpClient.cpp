/*
 * Runs HTTP requests through libcurl's multi interface without blocking the polling thread. Start
 * wraps a request in a Transfer, configures its easy handle and adds it to the multi handle; Poll
 * drives the transfers, turns each finished one into an HttpResponse through Classify, and stores
 * that in the exchange the waiter holds. A Transfer owns the memory libcurl points into, so it
 * must stay at one address and leave the multi handle before it is destroyed. If libcurl cannot be
 * loaded, the client still exists and each request ends as a connection error.
 */
#include "engine/net/curl/CurlHttpClient.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/net/curl/CurlLibrary.h"

namespace engine {
namespace {

// One transfer and everything libcurl reads from while it runs.
struct Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}

    const CurlLibrary& curl;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Configure hands libcurl a pointer into this body, not a copy, so the request must stay
    // unchanged while the transfer runs.
    HttpRequest request;
    std::shared_ptr<HttpExchange> exchange;
    std::string answer;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // libcurl holds the address of this object and of its error buffer, so a copy would share
    // handles it does not own.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The easy handle goes first because it still refers to the header list. Freeing a null list
    // does nothing.
    ~Transfer() {
        if (easy != nullptr) {
            curl.easy_cleanup(easy);
        }
        curl.slist_free_all(headers);
    }
};

std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // CURLOPT_MAXFILESIZE_LARGE can refuse an answer by its announced length; this check also
    // stops one that announces none. An answer of exactly the limit is kept.
    if (transfer->answer.size() + bytes > transfer->request.limits.maxAnswerBytes) {
        // libcurl reports only a write error for the short count below, so the flag tells Classify
        // the real cause.
        transfer->tooLarge = true;
        return 0;  // stops the transfer with a write error
    }
    transfer->answer.append(data, bytes);
    return bytes;
}

// easy_setopt is variadic and does not convert its arguments, so the time options must be passed
// as long. A total of zero means no limit to libcurl, not an immediate timeout.
long Milliseconds(std::chrono::milliseconds limit) {
    return static_cast<long>(limit.count());
}

const char* MethodName(HttpMethod method) {
    return method == HttpMethod::Get ? "GET" : "POST";
}

// Sets up the easy handle of a transfer; false when libcurl refuses an option.
bool Configure(Transfer& transfer) {
    const CurlLibrary& curl = transfer.curl;
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    bool ok = true;
    // Keeps the first failure: once `ok` is false, later successes cannot set it back.
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str()));
    set(curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.limits.connect)));
    set(curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.limits.total)));
    set(curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.limits.maxAnswerBytes)));
    set(curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer));
    set(curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
    set(curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error));
    for (const HttpHeader& header : request.headers) {
        const std::string line = header.name + ": " + header.value;
        curl_slist* grown = curl.slist_append(transfer.headers, line.c_str());
        // A failed append returns null and leaves the old list intact. Holding the result apart
        // keeps that list in `transfer.headers`, where the destructor frees it.
        if (grown == nullptr) {
            return false;
        }
        transfer.headers = grown;
    }
    // No "Expect: 100-continue" round trip before a body.
    if (curl_slist* grown = curl.slist_append(transfer.headers, "Expect:"); grown != nullptr) {
        // A failed append is tolerated here, as the request still works without this line; losing
        // a caller's header fails the setup.
        transfer.headers = grown;
    }
    set(curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers));
    // The size is given explicitly so that a body with zero bytes in it is sent whole.
    if (request.method == HttpMethod::Post) {
        set(curl.easy_setopt(easy, CURLOPT_POST, 1L));
        set(curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size())));
        set(curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()));
    } else {
        set(curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    }
    return ok;
}

// Turns libcurl's result and the HTTP status into an outcome. It moves the collected answer out of
// the transfer, so it can run only once for each, and it needs the easy handle still alive.
HttpResponse Classify(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    // Stays 0 when no status line arrived, which the test for `answered` below relies on.
    transfer.curl.easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.answer);
    if (result == CURLE_OK) {
        // Redirects are not followed, so a 302 ends here as a protocol error with its body kept.
        response.outcome = response.status >= 200 && response.status < 300
                               ? HttpOutcome::Success
                               : HttpOutcome::ProtocolError;
        if (!response.succeeded()) {
            response.error = "HTTP status " + std::to_string(response.status);
        }
        return response;
    }
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.outcome = HttpOutcome::DataProcessingError;
        response.error = "answer larger than " +
                         std::to_string(transfer.request.limits.maxAnswerBytes) + " bytes";
        return response;
    }
    // A connection that breaks after a 200 arrived is a data-processing error, but a timeout
    // counts as a connection error even then.
    const bool answered = response.status != 0 && result != CURLE_OPERATION_TIMEDOUT;
    response.outcome = answered ? HttpOutcome::DataProcessingError : HttpOutcome::ConnectionError;
    response.error =
        transfer.error[0] != '\0' ? transfer.error : transfer.curl.easy_strerror(result);
    // The error buffer holds the more precise text but may be empty, in which case the general
    // text for the code was used.
    return response;
}

}  // namespace

// While `curl` is null, `multi` stays null and `transfers` stays empty, so code that has found a
// transfer may use `curl` without a test.
struct CurlHttpClient::State {
    // Null when libcurl could not be loaded; `unavailable` says why.
    const CurlLibrary* curl = nullptr;
    std::string unavailable;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    void Remove(std::size_t index) {
        // The handle must leave the multi handle before the erase, which destroys the Transfer and
        // cleans the handle up.
        curl->multi_remove_handle(multi, transfers[index]->easy);
        transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(index));
    }
};

CurlHttpClient::CurlHttpClient() : state_(std::make_unique<State>()) {
    state_->curl = CurlLibrary::Load(state_->unavailable);
    if (state_->curl == nullptr) {
        log::Error("HTTP: {}; every request fails", state_->unavailable);
        return;
    }
    // May give null; Start tests for that and fails the request.
    state_->multi = state_->curl->multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Transfers go before the multi handle they are attached to, from the end so that no elements
    // shift.
    while (!state_->transfers.empty()) {
        state_->Remove(state_->transfers.size() - 1);
    }
    if (state_->multi != nullptr) {
        state_->curl->multi_cleanup(state_->multi);
    }
}

std::size_t CurlHttpClient::inFlight() const {
    return state_->transfers.size();
}

void CurlHttpClient::Start(HttpRequest request, std::shared_ptr<HttpExchange> exchange) {
    if (state_->curl == nullptr) {
        exchange->response.outcome = HttpOutcome::ConnectionError;
        exchange->response.error = state_->unavailable;
        log::Warning("HTTP {} {} could not start: {}", MethodName(request.method),
                     LoggableUrl(request.url), state_->unavailable);
        return;
    }
    const CurlLibrary& curl = *state_->curl;
    auto transfer = std::make_unique<Transfer>(curl);
    transfer->request = std::move(request);
    transfer->exchange = std::move(exchange);
    transfer->easy = curl.easy_init();
    // The order matters: the null tests keep Configure and multi_add_handle from getting a null
    // handle. On failure the transfer was not added, so its destructor alone releases everything.
    if (transfer->easy == nullptr || state_->multi == nullptr || !Configure(*transfer) ||
        curl.multi_add_handle(state_->multi, transfer->easy) != CURLM_OK) {
        transfer->exchange->response.outcome = HttpOutcome::ConnectionError;
        transfer->exchange->response.error = "the HTTP library refused the request";
        log::Warning("HTTP {} {} could not start", MethodName(transfer->request.method),
                     LoggableUrl(transfer->request.url));
        return;
    }
    // Only the pointer moves; the Transfer keeps the address libcurl was given.
    state_->transfers.push_back(std::move(transfer));
}

void CurlHttpClient::Poll() {
    // Requests nobody waits for any more are dropped.
    for (std::size_t i = state_->transfers.size(); i-- > 0;) {
        // A count of one is the transfer's own reference. Going backwards keeps the indexes still
        // to visit valid after a removal.
        if (state_->transfers[i]->exchange.use_count() == 1) {
            state_->Remove(i);
        }
    }
    if (state_->transfers.empty()) {
        return;
    }
    int running = 0;
    state_->curl->multi_perform(state_->multi, &running);
    int queued = 0;
    // Finished transfers are found through these messages, so the `running` count is not needed.
    while (CURLMsg* message = state_->curl->multi_info_read(state_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        for (std::size_t i = 0; i < state_->transfers.size(); ++i) {
            Transfer& transfer = *state_->transfers[i];
            if (transfer.easy != message->easy_handle) {
                continue;
            }
            HttpResponse response = Classify(transfer, message->data.result);
            const std::string where = LoggableUrl(transfer.request.url);
            const char* method = MethodName(transfer.request.method);
            if (response.outcome == HttpOutcome::Success) {
                log::Debug("HTTP {} {} answered {}", method, where, response.status);
            } else {
                log::Warning("HTTP {} {} failed ({}): {}", method, where,
                             OutcomeName(response.outcome), response.error);
            }
            transfer.exchange->response = std::move(response);
            // Removal destroys what `transfer` refers to and invalidates `message`, so both must
            // be finished with by now, and the search ends at once.
            state_->Remove(i);
            break;
        }
    }
}

}  // namespace engine
