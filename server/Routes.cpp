/*
 * Connects the paths of the HTTP server to the account, points and game services. Router wraps
 * each keyed handler so that a request passes the key check, then has its query and body turned
 * into one JSON input, and only then reaches the service, whose Reply is written out as JSON.
 * Pictures and the plain pages are registered directly on the server and skip the key check. Error
 * and exception handlers at the end give failures a JSON body as well.
 */
#include "server/Routes.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <httplib.h>

#include "server/FormBody.h"
#include "server/Picture.h"
#include "server/Secrets.h"

namespace server {
namespace {

// One bit per key, so a route can accept several: kScreen | kPlatform is 8 | 1 = 9, and 9 &
// kPremium is 0, which rules the premium key out.
enum KeyRole : unsigned {
    kPlatform = 1u << 0,
    kPremium = 1u << 1,
    kLoginModule = 1u << 2,
    kScreen = 1u << 3,
};

using Handler = std::function<Reply(const Json& input, const Caller& caller)>;

void Answer(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(engine::DumpCompact(reply.body), "application/json");
}

// Tells whether sent equals one of the keys that roles allows. A key left empty in the options is
// skipped; otherwise a request without an Authorization header, which reads as an empty string,
// would match it.
bool KeyAccepted(const ApiKeys& keys, unsigned roles, const std::string& sent) {
    const std::pair<unsigned, const std::string*> table[] = {
        {kPlatform, &keys.platform},
        {kPremium, &keys.premium},
        {kLoginModule, &keys.loginModule},
        {kScreen, &keys.screen},
    };
    bool accepted = false;
    for (const auto& [role, key] : table) {
        // Every configured key is compared, so the time spent says nothing about which matched.
        if ((roles & role) != 0 && !key->empty() && Secrets::Equal(*key, sent)) {
            accepted = true;
        }
    }
    return accepted;
}

// The Host header is written by the client and ends up in addresses placed in answers, so only
// characters of a host and port pass, such as "example.org:8080" or "[::1]:8080". Quotes, slashes
// and spaces are refused.
bool IsHostHeader(const std::string& host) {
    return !host.empty() && host.size() <= 255 &&
           std::all_of(host.begin(), host.end(), [](unsigned char c) {
               // The parameter is unsigned char because isalnum is undefined for negative values,
               // which a plain char above 127 may have.
               return std::isalnum(c) != 0 || c == '.' || c == '-' || c == ':' || c == '[' ||
                      c == ']';
           });
}

Caller CallerOf(const httplib::Request& request, bool tls) {
    Caller caller;
    caller.address = request.remote_addr;
    const std::string host = request.get_header_value("Host");
    // Without a usable Host header the origin falls back to the loopback address, with no port.
    caller.origin = std::string(tls ? "https://" : "http://") +
                    (IsHostHeader(host) ? host : std::string("127.0.0.1"));
    return caller;
}

// Each value becomes a JSON string, which is why IntegerField also parses text. Of a repeated name
// the first value stays: "a=1&a=2" gives "1".
Json QueryOf(const httplib::Request& request) {
    Json query = Json::object();
    for (const auto& [name, value] : request.params) {
        if (!query.contains(name)) {
            query[name] = value;
        }
    }
    return query;
}

// The body as a JSON object: a form when it says so, else JSON.
std::optional<Reply> ReadBody(const httplib::Request& request, std::size_t maxBytes, Json& out) {
    // Compared by prefix because the header may carry parameters, as in "; charset=utf-8".
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        std::optional<Json> form = ParseFormBody(request.body);
        if (!form) {
            return Error(400, "Bad form body");
        }
        out = std::move(*form);
        return std::nullopt;
    }
    engine::JsonLimits limits;
    limits.maxBytes = maxBytes;
    if (!engine::ParseJson(request.body, out, limits).ok()) {
        return Error(400, "Bad JSON body");
    }
    // An array or a bare number is valid JSON too, but the handlers look members up by name.
    if (!out.is_object()) {
        return Error(400, "The body must be a JSON object");
    }
    return std::nullopt;
}

// Lives only while InstallRoutes runs; the handlers it registers stay in the server long after.
class Router {
public:
    Router(httplib::Server& http, const ServerOptions& options) : http_(http), options_(options) {}

    void Get(const char* path, unsigned roles, Handler handler) {
        http_.Get(path, Wrap(roles, std::move(handler), /*hasBody=*/false));
    }
    void Post(const char* path, unsigned roles, Handler handler) {
        http_.Post(path, Wrap(roles, std::move(handler), /*hasBody=*/true));
    }

private:
    // Checks the key before the query or body is parsed, so a caller without one gets 401 whatever
    // else the request holds.
    httplib::Server::Handler Wrap(unsigned roles, Handler handler, bool hasBody) {
        // The lambda copies this pointer instead of capturing the Router, which is gone by the
        // time requests arrive. The options themselves must outlive the server's handlers.
        const ServerOptions* options = &options_;
        return [options, roles, handler = std::move(handler), hasBody](
                   const httplib::Request& request, httplib::Response& response) {
            if (!KeyAccepted(options->keys, roles, request.get_header_value("Authorization"))) {
                Answer(response, Error(401, "Invalid API key"));
                return;
            }
            Json input = QueryOf(request);
            if (hasBody) {
                // ReadBody returns a Reply only to refuse; an empty optional means input is ready.
                if (std::optional<Reply> refused =
                        ReadBody(request, options->maxBodyBytes, input)) {
                    Answer(response, *refused);
                    return;
                }
            }
            const bool tls = !options->tlsCertificate.empty();
            Answer(response, handler(input, CallerOf(request, tls)));
        };
    }

    httplib::Server& http_;
    const ServerOptions& options_;
};

}  // namespace

// The handlers keep references to the services, the storage and the options, so all of these must
// stay alive as long as http serves requests.
void InstallRoutes(httplib::Server& http, Services services, const ServerOptions& options) {
    Router router(http, options);
    Accounts& accounts = services.accounts;
    Points& points = services.points;
    Games& games = services.games;
    using namespace std::placeholders;

    // Methods that need the caller are bound with both arguments; those that take only the input
    // are wrapped in lambdas that drop the caller.
    router.Post("/checkAccessCode", kScreen | kPlatform | kLoginModule,
                std::bind(&Accounts::CheckAccessCode, &accounts, _1, _2));
    router.Post("/updateUserGameData", kPlatform,
                std::bind(&Accounts::UpdateUserGameData, &accounts, _1, _2));
    router.Post("/sendAccessCodeEmail", kScreen, [&accounts](const Json& input, const Caller&) {
        return accounts.SendAccessCodeEmail(input);
    });
    router.Post("/emailVerifier", kScreen, [&accounts](const Json& input, const Caller&) {
        return accounts.EmailVerifier(input);
    });
    router.Post("/userRegistration", kScreen,
                std::bind(&Accounts::UserRegistration, &accounts, _1, _2));
    router.Get("/getUserDataById", kPlatform,
               std::bind(&Accounts::UserDataById, &accounts, _1, _2));
    router.Get("/getUserDataByCode", kPlatform,
               std::bind(&Accounts::UserDataByCode, &accounts, _1, _2));
    router.Get("/getGameDataForUser", kPlatform, [&points](const Json& query, const Caller&) {
        return points.DailyRewardStatus(query);
    });
    router.Post("/addDailyReward", kPlatform, [&points](const Json& input, const Caller&) {
        return points.AddDailyReward(input);
    });
    router.Post("/addReward", kPlatform | kLoginModule,
                [&points](const Json& input, const Caller&) { return points.AddReward(input); });
    router.Get("/getUserPointsById", kPlatform, [&points](const Json& query, const Caller&) {
        return points.UserPointsById(query);
    });
    router.Get("/getAllLeaderboards", kPlatform, [&points](const Json& query, const Caller&) {
        return points.AllLeaderboards(query);
    });
    router.Get("/getUserPremium", kPremium,
               [&points](const Json& query, const Caller&) { return points.UserPremium(query); });
    router.Get("/getGameData", kPlatform | kLoginModule,
               [&games](const Json& query, const Caller&) { return games.GameData(query); });
    router.Get("/handleBaseUser", kLoginModule, std::bind(&Games::HandleBaseUser, &games, _1, _2));

    // Addresses the game opens or fetches without a key: pictures, the web site, the store.
    Storage& storage = services.storage;
    // The pattern admits only 1 to 64 lowercase hex digits as uid. Another name matches no route
    // and gets the 404 for unknown paths.
    http.Get(R"(/photo/([0-9a-f]{1,64})\.png)",
             [&storage](const httplib::Request& request, httplib::Response& response) {
                 const std::string uid = request.matches[1];
                 // The picture is made from the uid alone, so without this lookup every hex name
                 // would yield one.
                 if (!storage.AccountByUid(uid)) {
                     Answer(response, Error(404, "User not found"));
                     return;
                 }
                 response.set_content(ProfilePicturePng(uid), "image/png");
             });
    http.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!doctype html><title>Bramo</title><h1>Bramo</h1>", "text/html");
    });
    http.Get("/store", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!doctype html><title>Bramo</title><h1>Bramo in the store</h1>",
                             "text/html");
    });

    // httplib calls this for error statuses, including those the handlers set themselves. Testing
    // for an empty body keeps their own messages, such as "User not found", from being replaced.
    http.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.status == 404 && response.body.empty()) {
            Answer(response, Error(404, "Unknown path " + request.path));
        } else if (response.body.empty()) {
            Answer(response, Error(response.status, "Bad request"));
        }
    });
    // Copied here, and again into the lambdas, so logging does not reach back into options.
    const std::function<void(const std::string&)> log = options.log;
    http.set_exception_handler([log](const httplib::Request& request, httplib::Response& response,
                                     std::exception_ptr error) {
        std::string what = "unknown";
        // Rethrowing is the way to get at the exception behind an exception_ptr. One not derived
        // from std::exception is logged as "unknown".
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            what = caught.what();
        } catch (...) {
        }
        if (log) {
            log("error in " + request.path + ": " + what);
        }
        // The client gets a fixed text; the exception's message goes only to the log.
        Answer(response, Error(500, "Internal error"));
    });
    if (log) {
        http.set_logger([log](const httplib::Request& request, const httplib::Response& response) {
            // request.path leaves out the query string, so a game_access_code sent there is not
            // written to the log.
            log(request.method + " " + request.path + " " + std::to_string(response.status));
        });
    }
}

}  // namespace server
