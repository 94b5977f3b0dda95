#include "server/http/httpserver.h"

#include "server/http/bodybudget.h"
#include "server/http/connectionbook.h"
#include "server/http/multipart.h"
#include "server/http/requesttarget.h"
#include "server/http/workpool.h"

// Boost 1.74's Asio uses std::exchange without including its header under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Id = ConnectionBook::Id;

namespace {

// Bytes asked of a socket at once.
constexpr std::size_t ReadPiece = 16 << 10;
// After an answer given without reading the body sent with it, the connection's sending side
// is closed and what the client still sends is read and dropped for a while, up to so much:
// closed at once, its unread bytes would make the system reset the connection, and the client
// could lose the answer it was about to read.
constexpr std::size_t MostDiscarded = 64 << 20;
constexpr std::chrono::seconds DiscardFor{5};
// An answer made as it is sent goes out in pieces of about this size.
constexpr std::size_t StreamPiece = 64 << 10;
// Requests under way when the server is stopped are waited for this long at most.
constexpr std::chrono::seconds StopWait{30};

// A connection is a descriptor: the system's default of 1024 open at once is below what the
// limits on connections allow, and a server at it could not even open its database.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// A client's text as the log may show it: on one line, and not too long.
std::string Loggable(std::string_view text) {
    constexpr std::size_t Most = 256;
    std::string shown;
    for (const char c : text.substr(0, Most))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > Most)
        shown += "...";
    return shown.empty() ? "-" : shown;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return beast::iequals(beast::string_view(a.data(), a.size()),
                          beast::string_view(b.data(), b.size()));
}

std::string_view Viewed(beast::string_view text) {
    return {text.data(), text.size()};
}

} // namespace

class Connection;

// Everything the connections share, on the I/O thread but the budget and the pool.
struct ServerCore {
    ServerCore(const HttpRouter& router, HttpServerSetup given)
        : router(router), setup(std::move(given)),
          book(setup.Limits.MostConnections, setup.Limits.MostFromOneAddress),
          budget(setup.Limits.MostBodyBytesHeld), pool(setup.Limits.Workers) {}

    void Accept();
    void Arrived(tcp::socket socket);
    void Gone(Id id);
    void StopHere();

    const HttpRouter& router;
    HttpServerSetup setup;
    net::io_context io{1};
    tcp::acceptor acceptor{io};
    net::steady_timer acceptPause{io};
    net::steady_timer stopDeadline{io};
    std::optional<net::executor_work_guard<net::io_context::executor_type>> guard{
        net::make_work_guard(io)};
    ConnectionBook book;
    BodyBudget budget;
    std::unordered_map<Id, std::weak_ptr<Connection>> open;
    Id nextId = 0;
    // Read by the handlers' threads too, when an answer made as it is sent goes out.
    std::atomic<bool> stopping{false};
    // Last: its threads end first, while everything they may touch is still there.
    WorkPool pool;
};

// One client's connection, on the I/O thread but while a handler or an admission runs on the
// pool; then the connection waits, untouched here, for its result to be posted back.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(ServerCore& server, tcp::socket socket, Id id, std::string address)
        : server(server), limits(server.setup.Limits), socket(std::move(socket)), timer(server.io),
          id(id), address(std::move(address)) {}

    void Start() { NextRequest(); }

    // Closes it at once, whatever it was doing.
    void Close() {
        if (step == Step::Closed)
            return;
        step = Step::Closed;
        beast::error_code ignored;
        const std::lock_guard<std::mutex> lock(socketUse);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        timer.cancel();
        GiveBudgetBack();
        server.Gone(id);
    }

    // The server stops: a connection between requests goes now, one answering goes after its
    // answer.
    void StopServing() {
        if (step == Step::Idle || step == Step::Header || step == Step::Discarding)
            Close();
    }

  private:
    enum class Step { Idle, Header, Admitting, Body, Handling, Writing, Discarding, Closed };

    std::size_t MostHeaderBytes() const {
        // The two line ends that close the header come on top of the fields.
        return limits.MostRequestLineBytes + limits.MostFieldBytes + 4;
    }

    void Enter(Step next) {
        step = next;
        server.book.Enter(id,
                          next == Step::Idle || next == Step::Discarding
                              ? ConnectionBook::Phase::Idle
                          : next == Step::Header ? ConnectionBook::Phase::Header
                                                 : ConnectionBook::Phase::Busy,
                          Clock::now());
    }

    void Arm(Clock::time_point deadline) {
        timedOut = false;
        timer.expires_at(deadline);
        timer.async_wait([weak = weak_from_this()](const beast::error_code& error) {
            const auto self = weak.lock();
            if (error || !self || self->timer.expiry() > Clock::now())
                return;
            self->timedOut = true;
            beast::error_code ignored;
            self->socket.cancel(ignored);
        });
    }

    void Disarm() { timer.cancel(); }

    void GiveBudgetBack() {
        server.budget.GiveBack(reserved);
        reserved = 0;
    }

    // --- the header

    void NextRequest() {
        if (server.stopping)
            return Close();
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(MostHeaderBytes()));
        // No limit while the header is read: the route's is set once it is known. (Beast 1.74
        // compares an announced length with an absent limit as if it were past it.)
        parser->body_limit(std::numeric_limits<std::uint64_t>::max());
        request = HttpRequest{};
        request.remote_addr = address;
        response = HttpResponse{};
        caller.reset();
        route = nullptr;
        allowed.clear();
        lineBytes = headerUsed = 0;
        bodyUnread = false;
        if (buffer.size() == 0) {
            // A connection waiting between requests holds no memory for them.
            buffer.shrink_to_fit();
            Enter(Step::Idle);
            Arm(Clock::now() + limits.Idle);
            return ReadHeaderBytes();
        }
        HeaderBegun();
        ParseHeader();
    }

    void HeaderBegun() {
        Enter(Step::Header);
        Arm(Clock::now() + limits.WholeHeader);
    }

    void ReadHeaderBytes() {
        const std::size_t room =
            MostHeaderBytes() + 1 - std::min(MostHeaderBytes(), headerUsed + buffer.size());
        socket.async_read_some(
            buffer.prepare(std::min(ReadPiece, room)),
            [self = shared_from_this()](const beast::error_code& error, std::size_t bytes) {
                self->HeaderBytesRead(error, bytes);
            });
    }

    void HeaderBytesRead(const beast::error_code& error, std::size_t bytes) {
        if (step == Step::Closed)
            return;
        if (error) {
            // Silence while waiting for a request ends the connection quietly; a header begun
            // and not finished in time is told so.
            if (timedOut && step == Step::Header)
                return Refuse(HttpRefusal::Timeout);
            return Close();
        }
        buffer.commit(bytes);
        if (step == Step::Idle)
            HeaderBegun();
        ParseHeader();
    }

    void ParseHeader() {
        if (lineBytes == 0 && headerUsed == 0) {
            // Empty lines before a request are allowed and skipped.
            std::string_view data(static_cast<const char*>(buffer.data().data()), buffer.size());
            std::size_t blank = 0;
            while (blank < data.size() && (data[blank] == '\r' || data[blank] == '\n'))
                ++blank;
            buffer.consume(blank);
            data.remove_prefix(blank);
            const std::size_t end = data.find('\n');
            if (end != std::string_view::npos)
                lineBytes = end + 1;
            if ((end == std::string_view::npos ? data.size() : lineBytes) >
                limits.MostRequestLineBytes + 2)
                return Refuse(HttpRefusal::UriTooLong);
            if (data.empty())
                return ReadHeaderBytes();
        }
        beast::error_code error;
        const std::size_t used = parser->put(buffer.data(), error);
        buffer.consume(used);
        headerUsed += used;
        if (error == http::error::need_more)
            error = {};
        if (error)
            return Refuse(error == http::error::header_limit ? HttpRefusal::HeaderTooLarge
                                                             : HttpRefusal::BadRequest);
        if (parser->is_header_done())
            return HeaderRead();
        if (headerUsed + buffer.size() >= MostHeaderBytes())
            return Refuse(lineBytes == 0 ? HttpRefusal::UriTooLong : HttpRefusal::HeaderTooLarge);
        ReadHeaderBytes();
    }

    void HeaderRead() {
        const auto& message = parser->get();
        std::size_t fields = 0;
        for (const auto& field : message) {
            if (++fields > limits.MostFields)
                return Refuse(HttpRefusal::HeaderTooLarge);
            request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
        }
        if (headerUsed - lineBytes > limits.MostFieldBytes + 2)
            return Refuse(HttpRefusal::HeaderTooLarge);
        request.method = std::string(message.method_string());
        version = message.version();
        keepAlive = message.keep_alive();
        std::optional<RequestTarget> target = ReadTarget(Viewed(message.target()));
        if (!target)
            return Refuse(HttpRefusal::BadRequest);
        request.path = std::move(target->Path);
        request.params = std::move(target->Params);
        RouteFound found = server.router.Find(request.method, request.path);
        route = found.Route;
        request.matches = std::move(found.Matches);
        allowed = std::move(found.Allowed);
        Disarm();
        Enter(Step::Admitting);
        if (route != nullptr && route->Quick && !route->MayAsk) {
            // Answered here and now: nothing it does waits. A body sent with it is not read.
            bodyUnread = !parser->is_done();
            RunRoute();
            return Write();
        }
        const HttpRoute::Admit& mayAsk =
            route != nullptr ? route->MayAsk : server.setup.UnroutedMayAsk;
        if (!mayAsk)
            return Admitted(true, HttpResponse{}, std::any());
        // Most callers are answered here (no token, or one admitted lately); the others wait
        // for the database on a handler's thread.
        HttpResponse refusal;
        std::any who;
        if (const std::optional<bool> admitted = Ask(mayAsk, refusal, who, false))
            return Admitted(*admitted, std::move(refusal), std::move(who));
        server.pool.Run([self = shared_from_this(), &mayAsk] {
            HttpResponse refusal;
            std::any who;
            const bool admitted = self->Ask(mayAsk, refusal, who, true).value_or(false);
            net::post(self->server.io, [self, admitted, refusal = std::move(refusal),
                                        who = std::move(who)]() mutable {
                self->Admitted(admitted, std::move(refusal), std::move(who));
            });
        });
    }

    std::optional<bool> Ask(const HttpRoute::Admit& mayAsk, HttpResponse& refusal, std::any& who,
                            bool mayWait) {
        try {
            return mayAsk(request, refusal, who, mayWait);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "stowly-server: %s\n", error.what());
            refusal = HttpResponse{};
            server.setup.Refuse(HttpRefusal::Failed, refusal);
            return false;
        }
    }

    // --- the caller, then the body

    void Admitted(bool admitted, HttpResponse refusal, std::any who) {
        if (step == Step::Closed)
            return;
        if (!admitted) {
            response = std::move(refusal);
            bodyUnread = !parser->is_done();
            return Write();
        }
        caller = std::move(who);
        if (route == nullptr) {
            bodyUnread = !parser->is_done();
            Enter(Step::Handling);
            return server.pool.Run([self = shared_from_this()] {
                try {
                    self->server.setup.Unrouted(self->request, self->response, self->allowed);
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "stowly-server: %s\n", error.what());
                    self->response = HttpResponse{};
                    self->server.setup.Refuse(HttpRefusal::Failed, self->response);
                }
                net::post(self->server.io, [self] { self->Write(); });
            });
        }
        if (parser->is_done())
            return Handle();
        const std::size_t most = route->MostBodyBytes;
        const boost::optional<std::uint64_t> length = parser->content_length();
        if (length && *length > most)
            return Refuse(HttpRefusal::TooLarge);
        const std::size_t counted = length ? static_cast<std::size_t>(*length) : most;
        if (!server.budget.Take(counted))
            return Refuse(HttpRefusal::Busy);
        reserved = counted;
        parser->body_limit(most);
        Enter(Step::Body);
        Arm(Clock::now() + limits.WholeBody);
        if (version == 11 && SameLetters(request.get_header_value("Expect"), "100-continue")) {
            static const std::string Continue = "HTTP/1.1 100 Continue\r\n\r\n";
            return net::async_write(
                socket, net::buffer(Continue),
                [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                    if (self->step == Step::Closed)
                        return;
                    if (error)
                        return self->Close();
                    self->ParseBody();
                });
        }
        ParseBody();
    }

    void ParseBody() {
        while (buffer.size() > 0 && !parser->is_done()) {
            beast::error_code error;
            const std::size_t used = parser->put(buffer.data(), error);
            buffer.consume(used);
            if (error == http::error::need_more)
                break;
            if (error)
                return Refuse(error == http::error::body_limit ? HttpRefusal::TooLarge
                                                               : HttpRefusal::BadRequest);
            if (used == 0)
                break;
        }
        if (parser->is_done()) {
            Disarm();
            return Handle();
        }
        socket.async_read_some(
            buffer.prepare(ReadPiece),
            [self = shared_from_this()](const beast::error_code& error, std::size_t bytes) {
                if (self->step == Step::Closed)
                    return;
                if (error)
                    return self->timedOut ? self->Refuse(HttpRefusal::Timeout) : self->Close();
                self->buffer.commit(bytes);
                self->ParseBody();
            });
    }

    // --- the handler

    void Handle() {
        request.body = std::move(parser->get().body());
        Enter(Step::Handling);
        if (route->Quick) {
            RunRoute();
            return Write();
        }
        server.pool.Run([self = shared_from_this()] {
            self->RunRoute();
            if (self->response.provider)
                return self->Stream();
            self->WriteFromPool();
        });
    }

    void RunRoute() {
        try {
            if (request.is_multipart_form_data()) {
                std::optional<HttpFormParts> parts =
                    ReadMultipartForm(request.get_header_value("Content-Type"), request.body);
                if (!parts)
                    return server.setup.Refuse(HttpRefusal::BadRequest, response);
                request.files = std::move(*parts);
                request.body = std::string();
            }
            route->Answer(request, response, caller);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "stowly-server: %s\n", error.what());
            response = HttpResponse{};
            server.setup.Refuse(HttpRefusal::Failed, response);
        }
    }

    // --- the answer

    void Refuse(HttpRefusal refusal) {
        response = HttpResponse{};
        server.setup.Refuse(refusal, response);
        if (refusal == HttpRefusal::Busy && !response.has_header("Retry-After"))
            response.set_header("Retry-After", "1");
        // After a refusal of its own the server cannot tell where the next request would start.
        bodyUnread = true;
        Write();
    }

    template <typename Message> void Decorate(Message& message) const {
        for (const auto& [name, value] : response.headers)
            message.insert(name, value);
        for (const auto& [name, value] : server.setup.EveryAnswer)
            if (!response.has_header(name))
                message.insert(name, value);
    }

    bool KeepsAlive() const { return keepAlive && !bodyUnread && !server.stopping; }

    void Log() const {
        std::fprintf(stderr, "%s %s %d\n", Loggable(request.method).c_str(),
                     Loggable(request.path).c_str(), response.status);
    }

    // The answer as Beast writes it, the request's body let go.
    std::shared_ptr<http::response<http::string_body>> Message() {
        request.body = std::string();
        request.files.clear();
        auto message = std::make_shared<http::response<http::string_body>>();
        message->result(static_cast<unsigned>(response.status));
        message->version(version);
        Decorate(*message);
        message->keep_alive(KeepsAlive());
        if (request.method == "HEAD") {
            message->content_length(response.body.size());
        } else {
            message->body() = std::move(response.body);
            message->prepare_payload();
        }
        return message;
    }

    // On the handler's thread: an answer of a usual size goes out from here at once, as far
    // as the socket takes it without waiting (the client reads it a thread switch sooner); the
    // I/O thread writes the rest, if any, and goes on with the connection.
    void WriteFromPool() {
        constexpr std::size_t MostSentHere = 256 << 10;
        if (response.body.size() > MostSentHere)
            return net::post(server.io, [self = shared_from_this()] { self->Write(); });
        Log();
        const auto message = Message();
        auto bytes = std::make_shared<std::string>();
        http::serializer<false, http::string_body> serializer(*message);
        beast::error_code error;
        while (!serializer.is_done() && !error)
            serializer.next(error, [&](beast::error_code&, const auto& buffers) {
                for (const auto buffer : beast::buffers_range_ref(buffers))
                    bytes->append(static_cast<const char*>(buffer.data()), buffer.size());
                serializer.consume(beast::buffer_bytes(buffers));
            });
        std::size_t sent = 0;
        {
            const std::lock_guard<std::mutex> lock(socketUse);
            while (!error && socket.is_open() && sent < bytes->size()) {
                const ssize_t n = ::send(socket.native_handle(), bytes->data() + sent,
                                         bytes->size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
        }
        net::post(server.io, [self = shared_from_this(), bytes, sent, failed = !!error] {
            if (self->step == Step::Closed)
                return;
            self->GiveBudgetBack();
            if (failed)
                return self->Close();
            if (sent == bytes->size())
                return self->Written(true);
            self->Enter(Step::Writing);
            self->Arm(Clock::now() + self->limits.WholeWrite);
            net::async_write(self->socket, net::buffer(*bytes) + sent,
                             [self, bytes](const beast::error_code& error, std::size_t) {
                                 self->Written(!error);
                             });
        });
    }

    void Write() {
        if (step == Step::Closed)
            return;
        Disarm();
        GiveBudgetBack();
        Log();
        const auto message = Message();
        Enter(Step::Writing);
        Arm(Clock::now() + limits.WholeWrite);
        http::async_write(
            socket, *message,
            [self = shared_from_this(), message](const beast::error_code& error, std::size_t) {
                self->Written(!error);
            });
    }

    void Written(bool whole) {
        if (step == Step::Closed)
            return;
        Disarm();
        if (!whole)
            return Close();
        if (bodyUnread)
            return Discard();
        if (!KeepsAlive())
            return Close();
        NextRequest();
    }

    void Discard() {
        Enter(Step::Discarding);
        beast::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        Arm(Clock::now() + DiscardFor);
        DiscardMore();
    }

    void DiscardMore() {
        // Dropped as it comes: every connection may share one scratch buffer.
        static char scratch[ReadPiece];
        socket.async_read_some(
            net::buffer(scratch),
            [self = shared_from_this()](const beast::error_code& error, std::size_t bytes) {
                if (self->step == Step::Closed)
                    return;
                self->discarded += bytes;
                if (error || self->discarded > MostDiscarded)
                    return self->Close();
                self->DiscardMore();
            });
    }

    // --- an answer made as it is sent, on the handler's thread

    // Runs `write` on the I/O thread and waits for it; false when the connection broke.
    bool
    WriteFromPool(const std::function<void(std::function<void(const beast::error_code&)>)>& write) {
        const auto finished = std::make_shared<std::promise<bool>>();
        std::future<bool> result = finished->get_future();
        net::post(server.io, [self = shared_from_this(), write, finished] {
            if (self->step == Step::Closed)
                return finished->set_value(false);
            self->Arm(Clock::now() + self->limits.WholeWrite);
            write([self, finished](const beast::error_code& error) {
                self->Disarm();
                finished->set_value(!error);
            });
        });
        // The I/O thread may have ended (the server stopped for good) without running it.
        while (result.wait_for(std::chrono::seconds(1)) != std::future_status::ready)
            if (server.io.stopped())
                return false;
        return result.get();
    }

    class ChunkSink : public HttpDataSink {
      public:
        explicit ChunkSink(Connection& connection) : connection(connection) {}
        bool write(const char* data, std::size_t size) override {
            if (broken)
                return false;
            pending.append(data, size);
            if (pending.size() >= StreamPiece)
                Flush(false);
            return !broken;
        }
        void done() override {
            Flush(true);
            finished = !broken;
        }
        bool Finished() const { return finished; }

      private:
        void Flush(bool last) {
            if (broken || (pending.empty() && !last))
                return;
            std::string chunk;
            if (!pending.empty()) {
                char size[20];
                std::snprintf(size, sizeof size, "%zx\r\n", pending.size());
                chunk = size + pending + "\r\n";
            }
            if (last)
                chunk += "0\r\n\r\n";
            pending.clear();
            broken =
                !connection.WriteFromPool([&chunk, &socket = connection.socket](
                                              std::function<void(const beast::error_code&)> done) {
                    net::async_write(
                        socket, net::buffer(chunk),
                        [done](const beast::error_code& error, std::size_t) { done(error); });
                });
        }
        Connection& connection;
        std::string pending;
        bool broken = false, finished = false;
    };

    void Stream() {
        auto header = std::make_shared<http::response<http::empty_body>>();
        header->result(static_cast<unsigned>(response.status));
        header->version(version);
        Decorate(*header);
        header->keep_alive(KeepsAlive());
        header->chunked(true);
        auto serializer = std::make_shared<http::response_serializer<http::empty_body>>(*header);
        net::post(server.io, [self = shared_from_this()] {
            self->GiveBudgetBack();
            self->Log();
            self->Enter(Step::Writing);
        });
        bool whole = WriteFromPool(
            [this, header, serializer](std::function<void(const beast::error_code&)> done) {
                http::async_write_header(
                    socket, *serializer,
                    [done](const beast::error_code& error, std::size_t) { done(error); });
            });
        if (whole) {
            ChunkSink sink(*this);
            try {
                whole = response.provider(0, sink) && sink.Finished();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "stowly-server: %s\n", error.what());
                whole = false;
            }
        }
        response.provider = nullptr;
        net::post(server.io, [self = shared_from_this(), whole] {
            if (self->step == Step::Closed)
                return;
            // An answer broken off can only be told by the connection's end.
            if (!whole || !self->KeepsAlive())
                return self->Close();
            self->NextRequest();
        });
    }

    ServerCore& server;
    const HttpLimits& limits;
    tcp::socket socket;
    // Held while a handler's thread sends on the socket, and while the socket is closed.
    std::mutex socketUse;
    net::steady_timer timer;
    const Id id;
    const std::string address;
    Step step = Step::Idle;
    bool timedOut = false;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::size_t lineBytes = 0, headerUsed = 0;
    unsigned version = 11;
    bool keepAlive = false;
    HttpRequest request;
    HttpResponse response;
    std::any caller;
    const HttpRoute* route = nullptr;
    std::vector<std::string> allowed;
    std::size_t reserved = 0;
    bool bodyUnread = false;
    std::size_t discarded = 0;
};

void ServerCore::Accept() {
    acceptor.async_accept([this](const beast::error_code& error, tcp::socket socket) {
        if (stopping)
            return;
        if (error) {
            // Out of descriptors or memory for a moment: try again a little later rather
            // than spin.
            acceptPause.expires_after(std::chrono::milliseconds(50));
            return acceptPause.async_wait([this](const beast::error_code& paused) {
                if (!paused && !stopping)
                    Accept();
            });
        }
        Arrived(std::move(socket));
        Accept();
    });
}

void ServerCore::Arrived(tcp::socket socket) {
    beast::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error)
        return;
    // Answers go out at once: with Nagle's wait, each small answer on a kept connection waits
    // for the client's delayed acknowledgement, some 40 ms.
    socket.set_option(tcp::no_delay(true), error);
    const Id id = ++nextId;
    const std::string address = remote.address().to_string();
    const ConnectionBook::Decision decision = book.Arrive(id, address, Clock::now());
    if (!decision.Accepted) {
        socket.close(error);
        return;
    }
    if (decision.GivesWay)
        if (const auto found = open.find(*decision.GivesWay); found != open.end())
            if (const auto yielding = found->second.lock())
                yielding->Close();
    auto connection = std::make_shared<Connection>(*this, std::move(socket), id, address);
    open[id] = connection;
    connection->Start();
}

void ServerCore::Gone(Id id) {
    book.Leave(id);
    open.erase(id);
    if (stopping && open.empty()) {
        stopDeadline.cancel();
        guard.reset();
    }
}

void ServerCore::StopHere() {
    if (stopping)
        return;
    stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptPause.cancel();
    std::vector<std::shared_ptr<Connection>> held;
    for (const auto& [id, weak] : open)
        if (const auto connection = weak.lock())
            held.push_back(connection);
    for (const auto& connection : held)
        connection->StopServing();
    if (open.empty()) {
        guard.reset();
        return;
    }
    stopDeadline.expires_after(StopWait);
    stopDeadline.async_wait([this](const beast::error_code& error) {
        if (error)
            return;
        guard.reset();
        io.stop();
    });
}

struct HttpServer::Impl : ServerCore {
    using ServerCore::ServerCore;
};

HttpServer::HttpServer(const HttpRouter& router, HttpServerSetup setup)
    : impl(std::make_unique<Impl>(router, std::move(setup))) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
    RaiseOpenFileLimit();
    beast::error_code error;
    tcp::resolver resolver(impl->io);
    const auto found = resolver.resolve(
        host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error || found.empty())
        return -1;
    const tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& acceptor = impl->acceptor;
    acceptor.open(endpoint.protocol(), error);
    // The address may be taken again at once after a stop, but never shared with a server
    // listening there (SO_REUSEADDR alone does not let a second one bind it).
    if (!error)
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    // The system's widest queue of connections waiting to be accepted: a burst of clients past
    // a short one waits a whole second for its second try to connect.
    if (!error)
        acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        acceptor.close(error);
        return -1;
    }
    return acceptor.local_endpoint().port();
}

bool HttpServer::Serve() {
    if (!impl->acceptor.is_open())
        return false;
    impl->Accept();
    impl->io.run();
    return true;
}

void HttpServer::Stop() {
    net::post(impl->io, [this] { impl->StopHere(); });
}
