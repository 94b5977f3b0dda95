#include "shell/texts/server.h"
#include "tests/server/rawclient.h"
#include "tests/server/servertask.h"

#include <QProcess>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// What anybody who can reach the port may send: requests that are no requests, bodies without
// end, connections that say nothing. Each is answered as a problem the client can read, or
// closed, without the server holding a thread or the memory for it, and the server goes on
// answering everybody else.

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// Long enough for any answer the server gives at once on a machine under load, far shorter
// than what a server waiting for the rest of a request would take.
constexpr auto AtOnce = 3000ms;

std::string Repeated(char c, std::size_t n) {
    return std::string(n, c);
}

// A server of its own on a free port of 127.0.0.1 over a fresh SQLite database, with its
// default threads, and a token of each role.
class HostileClients : public ::testing::Test {
  protected:
    void SetUp() override {
        database = "sqlite:" + dir.filePath("server.sqlite").toStdString();
        viewer = Token("desk", "viewer");
        planner = Token("office", "planner");
        server.start(STOWLY_SERVER,
                     {"--listen", "127.0.0.1:0", "--database", QString::fromStdString(database)});
        ASSERT_TRUE(server.waitForReadyRead(30000)) << server.readAllStandardError().data();
        const std::string line = server.readLine().toStdString();
        port = std::stoi(line.substr(line.rfind(':') + 1));
    }
    void TearDown() override {
        server.terminate();
        server.waitForFinished(30000);
    }

    std::string Token(const char* name, const char* role) {
        const Ran made = ServerTask(
            {"token", "add", name, "--role", role, "--database", QString::fromStdString(database)});
        EXPECT_EQ(made.Status, 0) << made.Err;
        std::string out = made.Out;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out.substr(out.rfind('\n') + 1);
    }

    // Whether the health check answers, on a connection of its own, within AtOnce.
    bool HealthAnswers() const {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(3, 0);
        client.set_read_timeout(3, 0);
        const httplib::Result result = client.Get("/api/v1/health");
        return result && result->status == 200;
    }

    QTemporaryDir dir;
    std::string database, viewer, planner;
    QProcess server;
    int port = 0;
};

void ExpectProblem(const std::optional<RawClient::Answer>& answer, int status, const char* type) {
    ASSERT_TRUE(answer) << "no answer";
    EXPECT_EQ(answer->Status, status) << answer->Head << "\n" << answer->Body;
    EXPECT_EQ(answer->Header("Content-Type"), "application/problem+json") << answer->Head;
    const Json problem = Json::parse(answer->Body, nullptr, false);
    ASSERT_TRUE(problem.is_object()) << answer->Body;
    EXPECT_EQ(problem["type"], std::string(Texts::Server::ProblemBase) + type);
    EXPECT_EQ(problem["status"], status);
    EXPECT_FALSE(problem.value("detail", "").empty());
}

// What no route reads: too long, too many, no HTTP, a NUL where a text goes, a method the path
// has not. Each is answered at once as a problem saying which.
struct Refused {
    const char* Name;
    std::string Request; // "{viewer}" and "{planner}" stand for the tokens
    int Status;
    const char* Type;
    const char* Allow; // or none
};

class RefusedRequests : public HostileClients, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedRequests, AreProblemsSayingWhy) {
    std::string request = GetParam().Request;
    for (const auto& [mark, token] : {std::pair{"{viewer}", viewer}, {"{planner}", planner}})
        for (std::size_t at; (at = request.find(mark)) != std::string::npos;)
            request.replace(at, std::string(mark).size(), token);
    RawClient client(port);
    ASSERT_TRUE(client.Connected());
    client.Send(request);
    const std::optional<RawClient::Answer> answer = client.ReadAnswer(AtOnce);
    ExpectProblem(answer, GetParam().Status, GetParam().Type);
    if (GetParam().Allow) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Header("Allow"), GetParam().Allow);
    }
    EXPECT_TRUE(HealthAnswers());
}

const std::string Host = "Host: 127.0.0.1\r\n";

std::string ManyFields(int count) {
    std::string fields;
    for (int k = 0; k < count; ++k)
        fields += "X-Field-" + std::to_string(k) + ": y\r\n";
    return fields;
}

INSTANTIATE_TEST_SUITE_P(
    Server, RefusedRequests,
    ::testing::Values(
        Refused{"LineOver8KiB",
                "GET /api/v1/products?q=" + Repeated('a', 9000) + " HTTP/1.1\r\n" + Host + "\r\n",
                414, "uri-too-long", nullptr},
        Refused{"NoLineEnd", "GET /" + Repeated('a', 100 << 10), 414, "uri-too-long", nullptr},
        Refused{"TwoHundredFields",
                "GET /api/v1/health HTTP/1.1\r\n" + Host + ManyFields(200) + "\r\n", 431,
                "header-too-large", nullptr},
        Refused{"A64KiBField",
                "GET /api/v1/health HTTP/1.1\r\n" + Host + "X-Big: " + Repeated('b', 64 << 10) +
                    "\r\n\r\n",
                431, "header-too-large", nullptr},
        Refused{"An8KiBToken",
                "GET /api/v1/whoami HTTP/1.1\r\n" + Host + "Authorization: Bearer stw_" +
                    Repeated('c', 8 << 10) + "\r\n\r\n",
                401, "unauthorized", nullptr},
        Refused{"NoHttp", "HELLO THERE\r\n\r\n", 400, "bad-request", nullptr},
        Refused{"NulInAProductCode",
                "GET /api/v1/products/A%00B HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {viewer}\r\n\r\n",
                400, "bad-request", nullptr},
        Refused{"NulInAHistorySearch",
                "GET /api/v1/order-history?customer=a%00b HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {viewer}\r\n\r\n",
                400, "bad-request", nullptr},
        Refused{"NulInAListsName",
                "POST /api/v1/order-lists?name=a%00.csv HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {planner}\r\nContent-Type: text/csv\r\n"
                    "Content-Length: 17\r\n\r\ncode;quantity\nA;1",
                400, "bad-request", nullptr},
        Refused{"NulAfterAToken",
                "GET /api/v1/whoami HTTP/1.1\r\n" + Host + "Authorization: Bearer {viewer}" +
                    std::string(1, '\0') + "more\r\n\r\n",
                400, "bad-request", nullptr},
        Refused{"AMethodNobodyKnows",
                "BREW /api/v1/report HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {viewer}\r\n\r\n",
                405, "method-not-allowed", "POST"},
        Refused{"AMethodThePathHasNot",
                "PATCH /api/v1/products/A-1 HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {viewer}\r\nContent-Length: 2\r\n\r\n{}",
                405, "method-not-allowed", "GET, PUT, DELETE"},
        // Neither a length nor chunks: no body, answered at once rather than waited for.
        Refused{"APostWithoutLength",
                "POST /api/v1/report HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {viewer}\r\nContent-Type: application/json\r\n\r\n",
                400, "invalid-request", nullptr},
        Refused{"ALengthPastTheLimit",
                "POST /api/v1/report HTTP/1.1\r\n" + Host +
                    "Authorization: Bearer {viewer}\r\nContent-Length: 209715200\r\n\r\n",
                413, "too-large", nullptr}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.Name); });

std::string Chunk(const std::string& bytes) {
    std::ostringstream size;
    size << std::hex << bytes.size();
    return size.str() + "\r\n" + bytes + "\r\n";
}

// A body sent in chunks, without end, by a caller the route refuses: refused after the header,
// before a byte of the body is read, and the connection is closed rather than read on.
TEST_F(HostileClients, ABodyIsNotReadForACallerRefused) {
    const std::pair<std::string, int> callers[] = {{"", 401}, {viewer, 403}};
    for (const auto& [token, status] : callers) {
        SCOPED_TRACE(status);
        RawClient client(port);
        ASSERT_TRUE(client.Send(
            "POST /api/v1/order-lists HTTP/1.1\r\n" + Host + "Content-Type: text/csv\r\n" +
            (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n") +
            "Transfer-Encoding: chunked\r\n\r\n" + Chunk(Repeated('x', 64 << 10))));
        ExpectProblem(client.ReadAnswer(AtOnce), status,
                      status == 401 ? "unauthorized" : "forbidden");
        // However much more comes, the server has stopped listening.
        for (int k = 0; k < 1024 && client.Send(Chunk(Repeated('x', 64 << 10))); ++k) {
        }
        EXPECT_TRUE(client.ClosedWithin(10000ms));
    }
    EXPECT_TRUE(HealthAnswers());
}

// A body in chunks past the route's limit is refused as soon as it passes it, not after the
// client has sent all it meant to.
TEST_F(HostileClients, ChunksPastTheLimitAreRefusedAsTheyPassIt) {
    RawClient client(port);
    ASSERT_TRUE(client.Send("POST /api/v1/report HTTP/1.1\r\n" + Host +
                            "Content-Type: application/json\r\nAuthorization: Bearer " + viewer +
                            "\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // Five of the limit's four megabytes, and then the client waits: no last chunk comes.
    for (int k = 0; k < 80; ++k)
        if (!client.Send(Chunk(Repeated(' ', 64 << 10))))
            break;
    ExpectProblem(client.ReadAnswer(AtOnce), 413, "too-large");
    EXPECT_TRUE(client.ClosedWithin(10000ms));
}

// Connections that send a request line a piece at a time, a byte at a time, or nothing at all,
// more of them than the server has threads: the health check and a report are still answered.
TEST_F(HostileClients, SlowAndIdleClientsLeaveTheOthersServed) {
    std::vector<RawClient> partial, dripping, idle;
    for (int k = 0; k < 70; ++k) {
        partial.emplace_back(port);
        partial.back().Send("GET /api/v1/hea");
        dripping.emplace_back(port);
    }
    for (int k = 0; k < 200; ++k)
        idle.emplace_back(port);
    std::atomic<bool> done{false};
    std::thread drip([&] {
        const std::string request = "GET /api/v1/health HTTP/1.1\r\n" + Host + "\r\n";
        for (std::size_t at = 0; !done && at < request.size(); ++at) {
            for (RawClient& client : dripping)
                client.Send(request.substr(at, 1));
            std::this_thread::sleep_for(300ms);
        }
    });
    int healthy = 0;
    for (int k = 0; k < 5; ++k)
        healthy += HealthAnswers() ? 1 : 0;
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(10, 0);
    const httplib::Result report = client.Post(
        "/api/v1/report", {{"Authorization", "Bearer " + viewer}},
        R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})", "application/json");
    done = true;
    drip.join();
    EXPECT_EQ(healthy, 5);
    ASSERT_TRUE(report) << httplib::to_string(report.error());
    EXPECT_EQ(report->status, 200) << report->body;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Workbooks of a few kilobytes that inflate into a text of megabytes, a text longer than a
// cell holds, or styles of tens of megabytes are refused as no order list, saying why; a real
// list is taken.
TEST_F(HostileClients, WorkbookBombsAreRefusedForWhatTheyAre) {
    struct Bomb {
        const char* Kind;
        const char* Says;
    };
    const Bomb bombs[] = {
        {"bomb-huge-string", "длиннее, чем вмещает ячейка"},
        {"bomb-long-string", "длиннее, чем вмещает ячейка"},
        {"bomb-huge-styles", "часть книги после распаковки больше"},
    };
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    const httplib::Headers token = {{"Authorization", "Bearer " + planner}};
    constexpr const char* Xlsx =
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    for (const Bomb& bomb : bombs) {
        SCOPED_TRACE(bomb.Kind);
        const std::string path = dir.filePath(QString(bomb.Kind) + ".xlsx").toStdString();
        QProcess make;
        make.start("/usr/bin/python3", {STOWLY_SOURCE "/tests/tables/make_xlsx.py", bomb.Kind,
                                        QString::fromStdString(path)});
        ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
        const httplib::Result sent = client.Post("/api/v1/order-lists", token, Bytes(path), Xlsx);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->status, 422) << sent->body;
        const Json problem = Json::parse(sent->body, nullptr, false);
        EXPECT_EQ(problem.value("type", ""),
                  std::string(Texts::Server::ProblemBase) + "unreadable-list");
        EXPECT_NE(problem.value("detail", "").find(bomb.Says), std::string::npos) << sent->body;
    }
    const httplib::Result real =
        client.Post("/api/v1/order-lists", token, Bytes(STOWLY_DOCS "/orders.example.xlsx"), Xlsx);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->status, 202) << real->body;
}

// The token's scheme is read in any letter case (RFC 9110); a token is its visible characters
// and nothing after them.
TEST_F(HostileClients, BearerIsReadInAnyCase) {
    for (const std::string scheme : {"bearer ", "BEARER ", "Bearer  ", "bEaReR\t"}) {
        SCOPED_TRACE(scheme);
        RawClient client(port);
        client.Send("GET /api/v1/whoami HTTP/1.1\r\n" + Host + "Authorization: " + scheme + viewer +
                    "\r\n\r\n");
        const std::optional<RawClient::Answer> answer = client.ReadAnswer(AtOnce);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Status, 200) << answer->Body;
    }
    RawClient client(port);
    client.Send("GET /api/v1/whoami HTTP/1.1\r\n" + Host + "Authorization: Bearer " + viewer +
                " more\r\n\r\n");
    ExpectProblem(client.ReadAnswer(AtOnce), 401, "unauthorized");
}

// A product is kept only under a code it can be read back by: in UTF-8, no control character,
// no space at either end, and no fixed segment of the API's paths; by PUT or by import.
TEST_F(HostileClients, ProductCodesTheApiCannotServeAreRefused) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    const httplib::Headers token = {{"Authorization", "Bearer " + planner}};
    const std::string product = R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})";
    for (const char* code : {"export", "import", "%20A-1", "A-1%20", "A%01B", "A%7FB", "%FF%FE",
                             "A%C2%85", "%C2%A0A"}) {
        SCOPED_TRACE(code);
        const httplib::Result put =
            client.Put(std::string("/api/v1/products/") + code, token, product, "application/json");
        ASSERT_TRUE(put);
        EXPECT_EQ(put->status, 400) << put->body;
        const Json problem = Json::parse(put->body, nullptr, false);
        EXPECT_EQ(problem.value("type", ""),
                  std::string(Texts::Server::ProblemBase) + "invalid-product");
        EXPECT_EQ(problem.value("field", ""), "code");
    }
    const httplib::Result good =
        client.Put("/api/v1/products/%D0%AF-1", token, product, "application/json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 201) << good->body;

    const httplib::Result imported = client.Post(
        "/api/v1/products/import", token,
        "code;bundle_length;bundle_width;bundle_height\nB-1;600;400;300\nimport;600;400;300\n",
        "text/csv");
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->status, 422) << imported->body;
    const Json rows = Json::parse(imported->body)["problems"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["line"], 3);
    EXPECT_EQ(rows[0]["column"], "code");

    // A code that is not there is told in the planner's words.
    const httplib::Result none = client.Get("/api/v1/products/NOPE", token);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    EXPECT_EQ(Json::parse(none->body)["detail"], Texts::Server::NoProduct("NOPE"));
}

} // namespace
