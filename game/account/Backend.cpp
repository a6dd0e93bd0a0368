/*
 * Builds the game's backend requests and passes them all through Send, the one place that deals
 * with a missing client and attaches the API key. The Get and Post methods only fill in method,
 * address, headers and body. One installed instance serves the whole process and is replaced as a
 * whole.
 */
#include "game/account/Backend.h"

#include <utility>

#include "engine/core/Log.h"

namespace account {
namespace {

// A local static is built on first use, so start-up code in other files can call this in any
// order.
std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

// A different scheme or port on the same host counts as another origin.
bool SameOrigin(const engine::UrlParts& a, const engine::UrlParts& b) {
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

}  // namespace

Backend::Backend(std::shared_ptr<engine::HttpClient> client, BackendSettings settings)
    : client_(std::move(client)), settings_(std::move(settings)) {}

Backend& Backend::Current() {
    std::unique_ptr<Backend>& installed = Installed();
    if (!installed) {
        installed = std::make_unique<Backend>(nullptr, BackendSettings{});
    }
    return *installed;
}

void Backend::Install(std::unique_ptr<Backend> backend) {
    // Destroys the previous backend, so references obtained earlier from Current must not be used
    // after this.
    Installed() = std::move(backend);
}

std::string Backend::Url(std::string_view path) const {
    // No slash is added between the two, so the path has to begin with one.
    return settings_.base_url + std::string(path);
}

engine::HttpWait Backend::Get(std::string_view path, const engine::QueryPairs& query,
                              ApiKey key) const {
    engine::HttpRequest request;
    request.url = Url(path) + engine::QueryString(query);
    return Send(std::move(request), key);
}

engine::HttpWait Backend::PostJson(std::string_view path, std::string body, ApiKey key) const {
    return PostJsonTo(Url(path), std::move(body), key);
}

engine::HttpWait Backend::PostJsonTo(std::string url, std::string body, ApiKey key) const {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = std::move(url);
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = std::move(body);
    return Send(std::move(request), key);
}

engine::HttpWait Backend::PostForm(std::string_view path, const engine::QueryPairs& fields,
                                   ApiKey key) const {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = Url(path);
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    request.body = engine::FormBody(fields);
    return Send(std::move(request), key);
}

engine::HttpWait Backend::Send(engine::HttpRequest request, ApiKey key) const {
    if (!client_) {
        // The refusal is returned as a finished response inside a wait, so callers handle it like
        // any failed request.
        engine::HttpResponse refused;
        refused.outcome = engine::HttpOutcome::ConnectionError;
        refused.error = "no backend is configured";
        return engine::HttpWait(std::move(refused));
    }
    if (key != ApiKey::None) {
        // The test looks at the final address, so it also covers whole addresses that callers pass
        // in. On a mismatch the request still goes out, just without the header.
        if (IsConfiguredHost(request.url)) {
            request.headers.push_back({"Authorization", KeyValue(key)});
        } else {
            engine::log::Warning("API key withheld from {}: not the configured backend",
                                 engine::LoggableUrl(request.url));
        }
    }
    return engine::HttpWait(*client_, client_->Send(std::move(request)));
}

engine::HttpWait Backend::Fetch(std::string url, engine::HttpLimits limits) const {
    engine::HttpRequest request;
    request.url = std::move(url);
    request.limits = limits;
    return Send(std::move(request), ApiKey::None);
}

const std::string& Backend::KeyValue(ApiKey key) const {
    switch (key) {
        case ApiKey::Platform:
            return settings_.platform_api_key;
        case ApiKey::Premium:
            return settings_.premium_api_key;
        case ApiKey::LoginModule:
            return settings_.login_module_api_key;
        case ApiKey::Screen:
            return settings_.screen_api_key;
        case ApiKey::None:
            break;
    }
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return none;
}

bool Backend::IsConfiguredHost(std::string_view url) const {
    const std::optional<engine::UrlParts> target = engine::ParseUrl(url);
    const std::optional<engine::UrlParts> base = engine::ParseUrl(settings_.base_url);
    // If either address can't be parsed the answer is no, and the key stays behind.
    return target && base && SameOrigin(*target, *base);
}

}  // namespace account
