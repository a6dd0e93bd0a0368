/*
 * Exercises HTTP from the URL rules up to the requests the account backend builds. Tests of the
 * real client send a request and hand the wait to AwaitOn, which polls until the exchange is done,
 * mostly against small servers on loopback. Where only the outgoing request or a fixed answer
 * matters, ScriptedHttpClient takes the real client's place and records what it was given. The
 * last test runs both a wrong and a right key through a full loopback backend and searches the
 * captured log for secrets.
 */
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include <gtest/gtest.h>
#include <httplib.h>

#include "LogCapture.h"
#include "LoopbackBackend.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/net/Url.h"

namespace {

// Drives the client by hand, as a frame loop would. It has no deadline of its own and returns only
// when the exchange is done, so a test relies on the request's limits to end. The short sleep
// keeps the loop from using a whole core.
engine::HttpResponse AwaitOn(engine::HttpClient& client, engine::HttpWait wait) {
    while (!wait.exchange()->done()) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return wait.result();
}

TEST(Url, PlainHttpOnlyToLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://backend.example.com/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.8.9.10/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:99/x", true},
        {"http://backend.example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"http://user@127.0.0.1/x", false},
        {"/relative", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(engine::CheckUrlAllowed(url).ok(), allowed) << url;
    }
}

TEST(Url, QueryValuesArePercentEncodedAndLogsLeaveThemOut) {
    // An unescaped & or = would split the value into further parameters. The accented letter is
    // two bytes in UTF-8, C3 and A9, and each is escaped separately.
    EXPECT_EQ(engine::QueryString({{"uid", "a b&c=d/\xC3\xA9"}, {"limit", "10"}}),
              "?uid=a%20b%26c%3Dd%2F%C3%A9&limit=10");
    // A form decoder reads a bare + as a space, so the one in the address has to become %2B. A
    // field with no value still keeps its name and equals sign.
    EXPECT_EQ(engine::FormBody({{"email", "a+b@c.d"}, {"code", ""}}), "email=a%2Bb%40c.d&code=");
    // The whole query is cut, not just known secret names, so a new parameter cannot reach the log
    // by being forgotten.
    EXPECT_EQ(engine::LoggableUrl("http://127.0.0.1:81/getUserDataByCode?game_access_code=SECRET"),
              "http://127.0.0.1:81/getUserDataByCode");
}

TEST(HttpClient, RefusedRequestsEndAtOnceWithTheReason) {
    engine::CurlHttpClient client;
    engine::HttpRequest plain;
    plain.url = "http://backend.example.com/getGameData";
    engine::HttpRequest injected;
    injected.url = "http://127.0.0.1:1/x";
    // A carriage return and line feed inside a value would end this header and begin a second one
    // on the wire.
    injected.headers.push_back({"Authorization", "key\r\nX-Evil: 1"});
    // std::ref lets the list hold references, so the loop works on the two requests themselves and
    // not on copies.
    for (engine::HttpRequest& request : {std::ref(plain), std::ref(injected)}) {
        const std::shared_ptr<engine::HttpExchange> exchange = client.Send(request);
        // Nothing has polled the client yet, so the refusal must have been settled inside Send.
        ASSERT_TRUE(exchange->done());
        EXPECT_EQ(exchange->response.outcome, engine::HttpOutcome::ConnectionError);
        EXPECT_FALSE(exchange->response.error.empty());
    }
    // Refused requests must not stay counted as running.
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, AServerThatNeverAnswersHitsTheLimit) {
    // A listening socket that accepts connections (through its backlog) and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes handshakes for queued connections without accept() being called. The
    // client therefore connects and sends, and only the answer is lacking, which tests the time
    // limit and not a refused connection.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    // The port was left at zero for the kernel to choose, so the real number has to be read back
    // before the URL can be built.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    engine::CurlHttpClient client;
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
    request.limits.total = std::chrono::milliseconds(200);
    const engine::HttpResponse response =
        AwaitOn(client, engine::HttpWait(client, client.Send(request)));
    ::close(listener);
    // Running out of time is reported like a failed connection, and the status stays 0 because no
    // status line ever arrived.
    EXPECT_EQ(response.outcome, engine::HttpOutcome::ConnectionError);
    EXPECT_EQ(response.status, 0);
}

// A real HTTP server on its own thread, made afresh with a new client for each test. Tests go
// through Get, which leaves the request limits at their defaults.
class AnswerServer : public ::testing::Test {
protected:
    void SetUp() override {
        http_.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(10u * 1024u * 1024u, 'x'), "text/plain");
        });
        http_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content(R"({"error":"Nothing here"})", "application/json");
        });
        // Binding before the thread starts makes the port known here, with no need to pass it back
        // from the server thread.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // Without this wait a short test could reach TearDown, and so stop(), before the server
        // has begun to listen.
        while (!http_.is_running()) {
            std::this_thread::yield();
        }
    }
    void TearDown() override {
        client_.reset();  // closes its connections, so the server stops at once
        http_.stop();
        // listen_after_bind returns only after stop(), so joining earlier would hang, and
        // destroying a thread that is still joinable would end the program.
        thread_.join();
    }
    engine::HttpResponse Get(const std::string& path) {
        engine::HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port_) + path;
        return AwaitOn(*client_, engine::HttpWait(*client_, client_->Send(request)));
    }

    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::unique_ptr<engine::CurlHttpClient> client_ = std::make_unique<engine::CurlHttpClient>();
};

TEST_F(AnswerServer, ATenMebibyteAnswerIsCutOffWithAnError) {
    const engine::HttpResponse response = Get("/huge");
    EXPECT_EQ(response.outcome, engine::HttpOutcome::DataProcessingError);
    // The server offers 10 * 1024 * 1024 = 10485760 bytes. The client has to give up while
    // receiving, keeping no more than the default limit that Get left in place.
    EXPECT_LE(response.body.size(), engine::HttpLimits{}.maxAnswerBytes);
    EXPECT_NE(response.error.find("larger than"), std::string::npos);
}

TEST_F(AnswerServer, AnErrorStatusKeepsItsBodyReadable) {
    const engine::HttpResponse response = Get("/missing");
    // A 404 is a failed outcome, yet the body is kept so that a caller can show the server's own
    // error message.
    EXPECT_EQ(response.outcome, engine::HttpOutcome::ProtocolError);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, R"({"error":"Nothing here"})");
}

TEST(HttpClient, RefusesAPeerWhoseCertificateIsNotTrusted) {
    // A self-signed certificate for 127.0.0.1 that no authority vouches for.
    httplib::SSLServer https(BRAMO_TEST_ASSET_DIR "/untrusted-cert.pem",
                             BRAMO_TEST_ASSET_DIR "/untrusted-key.pem");
    // This fails if the certificate or key could not be loaded, which would otherwise look like
    // the refusal under test.
    ASSERT_TRUE(https.is_valid());
    https.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    const int port = https.bind_to_any_port("127.0.0.1");
    std::thread serving([&https] { https.listen_after_bind(); });
    while (!https.is_running()) {
        std::this_thread::yield();
    }
    engine::HttpResponse response;
    {
        // The inner scope destroys the client, and with it its connections, before the server is
        // asked to stop.
        engine::CurlHttpClient client;
        engine::HttpRequest request;
        request.url = "https://127.0.0.1:" + std::to_string(port) + "/";
        response = AwaitOn(client, engine::HttpWait(client, client.Send(request)));
    }
    https.stop();
    serving.join();
    EXPECT_EQ(response.outcome, engine::HttpOutcome::ConnectionError);
    // The handshake fails before any HTTP is exchanged, so not a byte of "hello" may come through.
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpWait, PollsTheClientOncePerFrameAndHandsBackTheResponse) {
    engine::ScriptedHttpClient client;
    // One answer is scripted but two requests ask for the path. The first takes it, and the second
    // finds none left and ends as a connection error.
    client.ScriptAnswer("/a", 200, "first");
    engine::HttpRequest request;
    request.url = "http://127.0.0.1/a";
    engine::HttpWait first(client, client.Send(request));
    engine::HttpWait second(client, client.Send(request));
    engine::FrameClock clock;
    // Both waits see the same frame number, which is how the second can tell that this frame's
    // poll has already happened.
    clock.frameCount = 1;
    EXPECT_TRUE(first.ready(clock));
    EXPECT_EQ(first.result().body, "first");
    // The second request was answered by the same (only) poll of the frame.
    EXPECT_TRUE(second.ready(clock));
    EXPECT_EQ(second.result().outcome, engine::HttpOutcome::ConnectionError);
}

// The request to the other host is still sent, only without the key. Asking for ApiKey::Platform
// is therefore not enough: the host must match the base URL too.
TEST(Backend, SendsTheKeyOnlyToTheConfiguredHost) {
    auto client = std::make_shared<engine::ScriptedHttpClient>();
    account::BackendSettings settings;
    settings.base_url = "https://backend.example.com";
    settings.platform_api_key = kTestKeys.platform;
    account::Backend backend(client, settings);
    (void)backend.Get("/getAllLeaderboards", {{"limit", "10"}}, account::ApiKey::Platform);
    engine::HttpRequest elsewhere;
    elsewhere.url = "https://other.example.com/getAllLeaderboards";
    (void)backend.Send(elsewhere, account::ApiKey::Platform);
    ASSERT_EQ(client->requests().size(), 2u);
    const auto authorization = [](const engine::HttpRequest& request) {
        for (const engine::HttpHeader& header : request.headers) {
            if (header.name == "Authorization") {
                return header.value;
            }
        }
        // A marker that no key equals, so a missing header is told apart from one with an empty
        // value.
        return std::string("(none)");
    };
    EXPECT_EQ(client->requests()[0].url, "https://backend.example.com/getAllLeaderboards?limit=10");
    EXPECT_EQ(authorization(client->requests()[0]), kTestKeys.platform);
    EXPECT_EQ(authorization(client->requests()[1]), "(none)");
}

// A backend on loopback with the test platform key, talking to `client` (which sends nothing).
account::Backend LoopbackAddressBackend(std::shared_ptr<engine::HttpClient> client) {
    account::BackendSettings settings;
    settings.base_url = "https://127.0.0.1:8443";
    settings.platform_api_key = kTestKeys.platform;
    return account::Backend(std::move(client), std::move(settings));
}

// A JSON post by path and one to a whole address (a setting holding base URL plus path) leave
// as the same request.
TEST(Backend, PostsJsonByPathAndToAWholeAddressAlike) {
    auto client = std::make_shared<engine::ScriptedHttpClient>();
    const account::Backend backend = LoopbackAddressBackend(client);
    (void)backend.PostJson("/addReward", R"({"uid":"u1"})", account::ApiKey::Platform);
    (void)backend.PostJsonTo("https://127.0.0.1:8443/addReward", R"({"uid":"u1"})",
                             account::ApiKey::Platform);
    ASSERT_EQ(client->requests().size(), 2u);
    for (const engine::HttpRequest& request : client->requests()) {
        EXPECT_EQ(request.method, engine::HttpMethod::Post);
        EXPECT_EQ(request.url, "https://127.0.0.1:8443/addReward");
        EXPECT_EQ(request.body, R"({"uid":"u1"})");
        // The headers are compared by position, so adding one or changing their order in the
        // backend breaks this test.
        ASSERT_EQ(request.headers.size(), 2u);
        EXPECT_EQ(request.headers[0].name, "Content-Type");
        EXPECT_EQ(request.headers[0].value, "application/json");
        EXPECT_EQ(request.headers[1].name, "Authorization");
        EXPECT_EQ(request.headers[1].value, kTestKeys.platform);
    }
}

TEST(Backend, NoLogLineCarriesTheKeyOrTheAccessCode) {
    const std::string canaryCode = "CANARYCODE42";
    // Capturing begins before the loopback backend exists and is read after it is gone, so lines
    // from starting and stopping are searched as well.
    LogCapture capture;
    {
        LoopbackBackend loopback;
        // This is a copy: the wrong key goes only into the second backend, while the loopback's
        // own keeps the right one for the last request.
        account::BackendSettings settings = loopback.backend->settings();
        settings.platform_api_key = "canary-key-0000-4000-8000-000000000000";
        // It shares the loopback's client, because loopback.Await polls that client and no other.
        account::Backend backend(loopback.client, settings);
        // Answered with an error (wrong key), refused (plain http elsewhere), and answered.
        (void)loopback.Await(backend.Get("/getUserDataByCode", {{"game_access_code", canaryCode}},
                                         account::ApiKey::Platform));
        engine::HttpRequest refused;
        refused.url = "http://backend.example.com/getUserDataByCode?game_access_code=" + canaryCode;
        (void)loopback.Await(backend.Send(refused, account::ApiKey::Platform));
        (void)loopback.Await(loopback.backend->Get(
            "/getUserDataByCode", {{"game_access_code", canaryCode}}, account::ApiKey::Platform));
    }
    const std::vector<std::string> lines = capture.Messages();
    // With no lines captured, the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // Only the start of the wrong key is searched for, so a line that cuts the key short but
        // keeps its beginning is caught too.
        EXPECT_EQ(line.find("canary-key"), std::string::npos) << line;
        EXPECT_EQ(line.find(canaryCode), std::string::npos) << line;
        EXPECT_EQ(line.find(kTestKeys.platform), std::string::npos) << line;
    }
}

}  // namespace
