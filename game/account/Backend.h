#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/fields/JsonFields.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "game/account/BackendSettings.h"

namespace account {

// Which API key a request carries in "Authorization".
enum class ApiKey { None, Platform, Premium, LoginModule, Screen };

// The one way the game talks to its backend: builds each request the same way (base URL,
// path, percent-encoded query; JSON, form or no body; the API key as the whole header
// value) and hands back a wait for a routine. The key goes only to the configured host: a
// request to any other address leaves without it.
class Backend {
public:
    Backend(std::shared_ptr<engine::HttpClient> client, BackendSettings settings);

    // The process's backend; one that fails every request until Install is called.
    [[nodiscard]] static Backend& Current();
    static void Install(std::unique_ptr<Backend> backend);

    [[nodiscard]] const BackendSettings& settings() const noexcept { return settings_; }
    // Base URL plus path.
    [[nodiscard]] std::string Url(std::string_view path) const;

    [[nodiscard]] engine::HttpWait Get(std::string_view path, const engine::QueryPairs& query,
                                       ApiKey key) const;
    [[nodiscard]] engine::HttpWait PostJson(std::string_view path, std::string body,
                                            ApiKey key) const;
    template <engine::HasFields T>
    [[nodiscard]] engine::HttpWait PostRecord(std::string_view path, const T& record,
                                              ApiKey key) const {
        return PostJson(path, engine::ToJson(record), key);
    }
    [[nodiscard]] engine::HttpWait PostForm(std::string_view path, const engine::QueryPairs& fields,
                                            ApiKey key) const;
    // A JSON body posted to a whole address (a setting that holds base URL plus path).
    [[nodiscard]] engine::HttpWait PostJsonTo(std::string url, std::string body, ApiKey key) const;
    // Any request to a whole address (a setting that holds base URL plus path).
    [[nodiscard]] engine::HttpWait Send(engine::HttpRequest request, ApiKey key) const;
    // A GET with no headers at all: the profile picture, the connectivity probe.
    [[nodiscard]] engine::HttpWait Fetch(std::string url, engine::HttpLimits limits) const;

private:
    [[nodiscard]] const std::string& KeyValue(ApiKey key) const;
    [[nodiscard]] bool IsConfiguredHost(std::string_view url) const;

    std::shared_ptr<engine::HttpClient> client_;
    BackendSettings settings_;
};

}  // namespace account
