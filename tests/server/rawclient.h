#pragma once

// A client that speaks bytes rather than HTTP, for what no well-behaved client sends: a request
// line without end, a body that never finishes, a connection that says nothing. Every wait is
// bounded, so a server that does not answer fails the test instead of hanging it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

class RawClient {
  public:
    explicit RawClient(int port) {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A server that stops reading makes a send wait: a few seconds, then it fails.
        const timeval wait{5, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        connected = socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address),
                                             sizeof address) == 0;
    }
    ~RawClient() {
        if (socket >= 0)
            ::close(socket);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    RawClient(RawClient&& other) noexcept
        : socket(other.socket), connected(other.connected), received(std::move(other.received)) {
        other.socket = -1;
    }

    bool Connected() const { return connected; }

    // Whether all of `bytes` went out; false once the server has closed or stopped reading.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    struct Answer {
        int Status = 0;
        std::string Head; // the status line and the headers
        std::string Body;
        // A header's value, its name in any letter case; empty when it is not there.
        std::string Header(const std::string& name) const {
            std::string lower = Lowered(Head);
            const std::string key = "\r\n" + Lowered(name) + ":";
            const std::size_t at = lower.find(key);
            if (at == std::string::npos)
                return {};
            const std::size_t start = Head.find_first_not_of(' ', at + key.size());
            return Head.substr(start, Head.find("\r\n", start) - start);
        }
    };

    // One answer with a Content-Length body, whole within `wait`; none otherwise.
    std::optional<Answer> ReadAnswer(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::size_t end;
        while ((end = received.find("\r\n\r\n")) == std::string::npos)
            if (!Receive(deadline))
                return std::nullopt;
        Answer answer;
        answer.Head = received.substr(0, end);
        answer.Status = std::atoi(answer.Head.substr(answer.Head.find(' ') + 1).c_str());
        const std::string length = answer.Header("Content-Length");
        const std::size_t size = length.empty() ? 0 : std::stoul(length);
        while (received.size() < end + 4 + size)
            if (!Receive(deadline))
                return std::nullopt;
        answer.Body = received.substr(end + 4, size);
        received.erase(0, end + 4 + size);
        return answer;
    }

    // Whether the server ended the connection within `wait`, whatever it sent first.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{socket, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char scratch[65536];
            if (::recv(socket, scratch, sizeof scratch, 0) <= 0)
                return true;
        }
        return false;
    }

  private:
    static std::string Lowered(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    bool Receive(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{socket, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[65536];
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        received.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int socket = -1;
    bool connected = false;
    std::string received;
};
