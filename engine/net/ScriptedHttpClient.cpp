/*
 * Plays back prepared responses without a network. Start only queues the exchange under the path
 * of its address; Poll then gives each queued exchange the oldest answer left for that path.
 */
#include "engine/net/ScriptedHttpClient.h"

#include <utility>

#include "engine/net/Url.h"

namespace engine {

void ScriptedHttpClient::Script(const std::string& path, HttpResponse response) {
    answers_[path].push_back(std::move(response));
}

void ScriptedHttpClient::ScriptAnswer(const std::string& path, long status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.outcome =
        status >= 200 && status < 300 ? HttpOutcome::Success : HttpOutcome::ProtocolError;
    Script(path, std::move(response));
}

void ScriptedHttpClient::Start(HttpRequest request, std::shared_ptr<HttpExchange> exchange) {
    const std::optional<UrlParts> parts = ParseUrl(request.url);
    // The query is not part of the key: "/a?x=1" takes an answer scripted for "/a".
    pending_.push_back(Pending{parts ? parts->path : std::string(), std::move(exchange)});
    sent_.push_back(std::move(request));
}

void ScriptedHttpClient::Poll() {
    std::vector<Pending> pending = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pending_.clear();
    for (Pending& request : pending) {
        auto found = answers_.find(request.path);
        // A path whose answers are used up keeps its empty queue in the map, hence both tests.
        if (found == answers_.end() || found->second.empty()) {
            request.exchange->response.outcome = HttpOutcome::ConnectionError;
            request.exchange->response.error = "no scripted answer for " + request.path;
            continue;
        }
        request.exchange->response = std::move(found->second.front());
        found->second.pop_front();
    }
}

}  // namespace engine
