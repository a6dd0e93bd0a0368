// A client that is slow to send its first request (a busy device, a lost first segment) still
// gets an answer within the server's read timeout.

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LoopbackBackend.h"

namespace {

// A plain TCP connection to the loopback backend.
class RawConnection {
public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    [[nodiscard]] bool connected() const { return connected_; }

    // Sends `request` and reads until the server closes the connection.
    std::string Exchange(const std::string& request) {
        if (::send(socket_, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            return {};
        }
        std::string answer;
        char buffer[4096];
        for (ssize_t got; (got = ::recv(socket_, buffer, sizeof(buffer), 0)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer;
    }

private:
    int socket_;
    bool connected_ = false;
};

TEST(SlowClient, AFirstRequestSentAfterTheKeepAliveTimeIsStillAnswered) {
    LoopbackBackend backend;
    const server::ServerOptions options = backend.Options();
    ASSERT_LT(options.keepAlive, options.readTimeout);
    RawConnection connection(backend.port);
    ASSERT_TRUE(connection.connected());
    std::this_thread::sleep_for(options.keepAlive + std::chrono::milliseconds(500));
    const std::string answer = connection.Exchange(
        "GET /getAllLeaderboards?limit=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " +
        kTestKeys.platform + "\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << "answer: " << answer.substr(0, 80);
}

}  // namespace
