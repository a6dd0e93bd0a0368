#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

// Test double: answers requests by the path of their address with scripted responses, in the
// order they were scripted, at the first poll after sending. A request whose path has no
// answer left ends as a connection error. Every request that passed the checks is kept.
class ScriptedHttpClient final : public HttpClient {
public:
    // Queues one answer for requests to `path` ("/getUserPremium").
    void Script(const std::string& path, HttpResponse response);
    // A success answer with this status and body.
    void ScriptAnswer(const std::string& path, long status, std::string body);

    void Poll() override;
    [[nodiscard]] std::size_t inFlight() const override { return pending_.size(); }

    [[nodiscard]] const std::vector<HttpRequest>& requests() const noexcept { return sent_; }

protected:
    void Start(HttpRequest request, std::shared_ptr<HttpExchange> exchange) override;

private:
    struct Pending {
        std::string path;
        std::shared_ptr<HttpExchange> exchange;
    };

    std::map<std::string, std::deque<HttpResponse>> answers_;
    std::vector<Pending> pending_;
    std::vector<HttpRequest> sent_;
};

}  // namespace engine
