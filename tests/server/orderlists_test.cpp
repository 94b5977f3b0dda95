#include "catalogue/databasename.h"
#include "catalogue/sqlconnection.h"
#include "cli/report.h"
#include "server/routes.h"
#include "shell/texts/server.h"
#include "tables/xlsxtable.h"
#include "tests/server/describedanswers.h"
#include "tests/support/privatecluster.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

const std::string Docs = STOWLY_DOCS;
constexpr const char* XlsxType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string EngineName(DatabaseEngine engine) {
    return engine == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
}

// A server of its own on a free port of 127.0.0.1, over a database that holds the sample
// catalogue, with a token of each role; it can be killed and started again. The database is a
// SQLite file in a temporary folder or a new database of the private PostgreSQL cluster, as the
// test's Engine() says; the suite runs on both, PostgreSQL skipped where it cannot start.
class OrderLists : public ::testing::Test {
  protected:
    virtual DatabaseEngine Engine() const = 0;

    void SetUp() override {
        if (Engine() == DatabaseEngine::Postgresql) {
            PrivateCluster* cluster = PrivateCluster::Shared();
            if (cluster == nullptr)
                GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
            database = cluster->NewDatabase();
            ASSERT_FALSE(database.empty()) << "createdb failed";
            served = database;
        } else {
            database = dir.filePath("server.sqlite").toStdString();
            served = "sqlite:" + database;
        }
        std::ostringstream out, err;
        ASSERT_EQ(RunReport({"--catalogue", database, "--import-products",
                             Docs + "/products.example.csv"},
                            out, err),
                  0)
            << err.str();
        viewer = AddToken("desk", "viewer");
        planner = AddToken("office", "planner");
        Start();
    }
    void TearDown() override {
        server.terminate();
        server.waitForFinished(30000);
    }

    void Start() { StartServer(server, port); }
    // Another server process on the same database.
    void StartServer(QProcess& process, int& at) {
        // The lists' working folders in the test's own: a killed server leaves its folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", dir.path());
        process.setProcessEnvironment(environment);
        process.start(STOWLY_SERVER,
                      {"--listen", "127.0.0.1:0", "--database", QString::fromStdString(served)});
        ASSERT_TRUE(process.waitForReadyRead(30000)) << process.readAllStandardError().data();
        const std::string line = process.readLine().toStdString();
        const std::size_t colon = line.rfind(':');
        ASSERT_NE(colon, std::string::npos) << line;
        at = std::stoi(line.substr(colon + 1));
    }

    std::string AddToken(const char* name, const char* role) {
        QProcess add;
        add.start(STOWLY_SERVER, {"token", "add", name, "--role", role, "--database",
                                  QString::fromStdString(served)});
        EXPECT_TRUE(add.waitForFinished(30000));
        EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().data();
        return add.readAllStandardOutput().trimmed().split('\n').last().toStdString();
    }

    httplib::Client Client(int at = 0) const {
        httplib::Client client("127.0.0.1", at != 0 ? at : port);
        client.set_read_timeout(30, 0);
        return client;
    }
    static httplib::Headers Bearer(const std::string& token) {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        return headers;
    }
    httplib::Result Get(const std::string& path, const std::string& token, int at = 0) const {
        return Client(at).Get(path, Bearer(token));
    }
    // The list as the raw body with its type, the options as query parameters.
    httplib::Result SendRaw(const std::string& body, const std::string& type,
                            const std::string& query, const std::string& token, int at = 0) const {
        return Client(at).Post("/api/v1/order-lists" + query, Bearer(token), body, type.c_str());
    }
    httplib::Result SendForm(const httplib::MultipartFormDataItems& items,
                             const std::string& token) const {
        return Client().Post("/api/v1/order-lists", Bearer(token), items);
    }

    // A list of `rows` orders of different bundles, long enough with advice to be caught running:
    // sizes scattered, so that every row is a new question for the advisor.
    static std::string LongList(int rows) {
        std::string list = "Заказ;Количество;Пачка\n";
        for (int k = 0; k < rows; ++k) {
            const int length = 180 + k * 7919 % 281, width = 150 + k * 104729 % (length - 149);
            list += "Б-" + std::to_string(k) + ";" + std::to_string(100 + k) + ";" +
                    std::to_string(length) + "x" + std::to_string(width) + "x100\n";
        }
        return list;
    }
    // A list of `rows` orders of a pallet or two each, every one calculated: a sheet and a
    // label or two an order, pages that take a few seconds to paint.
    static std::string PagesList(int rows) {
        std::string list = "Заказ;Количество;Пачка\n";
        for (int k = 0; k < rows; ++k)
            list += "С-" + std::to_string(k) + ";" + std::to_string(20 + k % 40) + ";" +
                    std::to_string(300 + k % 200) + "x" + std::to_string(200 + k % 50) + "x100\n";
        return list;
    }
    // Whether the list came to be running with at least `done` rows calculated (within 30 s).
    bool Running(const std::string& location, int done) const {
        for (int k = 0; k < 600; ++k) {
            const Json state = Json::parse(Get(location, viewer)->body);
            if (state["state"] == "running" && state["progress"]["done"] >= done)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The list's state once it is no longer queued or running, looking every `step`; with
    // `pages`, once its sheets and labels are made too (or two minutes passed).
    Json Settled(const std::string& location, bool pages = true,
                 std::chrono::milliseconds step = std::chrono::milliseconds(100)) const {
        Json state;
        for (auto waited = std::chrono::milliseconds(0); waited < std::chrono::minutes(2);
             waited += step) {
            const httplib::Result result = Get(location, viewer);
            if (!result || result->status != 200)
                return Json();
            state = Json::parse(result->body);
            if (state["state"] != "queued" && state["state"] != "running" &&
                (!pages || !state.contains("filesPending") || state["filesPending"].empty()))
                break;
            std::this_thread::sleep_for(step);
        }
        return state;
    }
    // The state as soon as the list is done, its pages most likely still being made.
    Json JustDone(const std::string& location) const {
        return Settled(location, false, std::chrono::milliseconds(10));
    }

    // The number of rows of a table of the server's database, read past the server.
    int CountRows(const char* table) {
        int count = -1;
        {
            QSqlDatabase db = AddConnection(ParseDatabaseName(database), "check", 5000);
            EXPECT_TRUE(db.open());
            QSqlQuery query(QString("SELECT COUNT(*) FROM ") + table, db);
            if (query.next())
                count = query.value(0).toInt();
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("check");
        return count;
    }

    // stowly-cli --orders over the same catalogue, with every file, in its own folder.
    std::string CliRun(const std::string& list, const std::vector<std::string>& options,
                       const QString& folder) const {
        QDir().mkpath(folder);
        const std::string at = folder.toStdString();
        std::vector<std::string> arguments = {"--catalogue",
                                              database,
                                              "--orders",
                                              list,
                                              "--json",
                                              "--xlsx",
                                              at + "/results.xlsx",
                                              "--csv",
                                              at + "/results.csv",
                                              "--pdf",
                                              at + "/sheets.pdf",
                                              "--labels",
                                              at + "/labels.pdf"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunReport(arguments, out, err), 0) << err.str();
        return out.str();
    }

    QTemporaryDir dir;
    // The database as the catalogue names it, and as the server's --database does.
    std::string database, served, viewer, planner;
    QProcess server;
    int port = 0;
};

// The tests of the order lists that need nothing but the database's engine.
class EveryEngine : public OrderLists, public ::testing::WithParamInterface<DatabaseEngine> {
  protected:
    DatabaseEngine Engine() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(OrderLists, EveryEngine,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         [](const ::testing::TestParamInfo<DatabaseEngine>& info) {
                             return EngineName(info.param);
                         });

// Each page's text of a PDF, the run's date and time left out: a list run twice is the same
// list, a minute apart or not.
std::vector<std::string> PdfTexts(const std::string& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(text.waitForFinished(60000));
    const std::string all = text.readAllStandardOutput().toStdString();
    const std::regex when(R"(\d\d\.\d\d\.\d{4}( \d\d:\d\d)?)");
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(std::regex_replace(all.substr(start, end - start), when, "<date>"));
    return pages;
}

std::vector<std::vector<std::string>> XlsxCells(const std::string& bytes) {
    const Table table = ReadXlsxBytes(bytes);
    std::vector<std::vector<std::string>> cells = {table.Header};
    for (const TableRow& row : table.Rows)
        cells.push_back(row.Cells);
    return cells;
}

struct SentList {
    const char* File;
    bool Form;                      // multipart, else the raw body
    std::vector<std::string> Query; // the options as query parameters or form fields
    std::vector<std::string> CliOptions;
};

class ListsLikeTheCommandLine
    : public OrderLists,
      public ::testing::WithParamInterface<std::tuple<SentList, DatabaseEngine>> {
  protected:
    DatabaseEngine Engine() const override { return std::get<1>(GetParam()); }
};

// A list sent is calculated as stowly-cli --orders calculates the same file: the orders' JSON
// byte for byte, the results table cell for cell (byte for byte as CSV), the sheets and labels
// page for page with the same text; the listing names who sent it, the file and its SHA-256.
TEST_P(ListsLikeTheCommandLine, SameJsonAndFiles) {
    const SentList& sent = std::get<0>(GetParam());
    const std::string path = Docs + "/" + sent.File;
    const std::string bytes = ReadBytes(path);
    const bool xlsx = std::string(sent.File).ends_with(".xlsx");
    const auto send = [&] {
        if (sent.Form) {
            httplib::MultipartFormDataItems items = {
                {"file", bytes, sent.File, xlsx ? XlsxType : "text/csv"}};
            for (std::size_t k = 0; k + 1 < sent.Query.size(); k += 2)
                items.push_back({sent.Query[k], sent.Query[k + 1], "", ""});
            return SendForm(items, planner);
        }
        std::string query = std::string("?name=") + sent.File;
        for (std::size_t k = 0; k + 1 < sent.Query.size(); k += 2)
            query += "&" + sent.Query[k] + "=" + sent.Query[k + 1];
        return SendRaw(bytes, xlsx ? XlsxType : "text/csv", query, planner);
    };
    const httplib::Result result = send();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 202) << result->body;
    const std::string location = result->get_header_value("Location");
    ASSERT_EQ(location.rfind("/api/v1/order-lists/", 0), 0u) << location;

    const Json state = Settled(location);
    ASSERT_EQ(state["state"], "done") << state.dump();
    EXPECT_EQ(state["progress"]["done"], 5);
    EXPECT_EQ(state["progress"]["rows"], 5);

    const QString cliFolder = dir.filePath("cli");
    const std::string expected = CliRun(path, sent.CliOptions, cliFolder);
    const httplib::Result orders = Get(location + "/orders.json", viewer);
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->body, expected);
    EXPECT_EQ(state["orders"], Json::parse(expected));

    const std::string at = cliFolder.toStdString();
    const httplib::Result csv = Get(location + "/results.csv", viewer);
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->status, 200);
    EXPECT_EQ(csv->body, ReadBytes(at + "/results.csv"));
    const httplib::Result table = Get(location + "/results.xlsx", viewer);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->get_header_value("Content-Type"), XlsxType);
    EXPECT_EQ(XlsxCells(table->body), XlsxCells(ReadBytes(at + "/results.xlsx")));
    for (const char* name : {"sheets.pdf", "labels.pdf"}) {
        SCOPED_TRACE(name);
        const httplib::Result pdf = Get(location + "/" + name, viewer);
        ASSERT_TRUE(pdf);
        ASSERT_EQ(pdf->status, 200) << pdf->body;
        const std::string served = dir.filePath(QString("served-") + name).toStdString();
        std::ofstream(served, std::ios::binary) << pdf->body;
        const std::vector<std::string> pages = PdfTexts(served);
        EXPECT_GT(pages.size(), 1u);
        EXPECT_EQ(pages, PdfTexts(at + "/" + name));
    }

    const httplib::Result listed = Get("/api/v1/order-lists", viewer);
    ASSERT_TRUE(listed);
    const Json first = Json::parse(listed->body)["orderLists"][0];
    EXPECT_EQ(first["location"], location);
    EXPECT_EQ(first["sentBy"], "office");
    EXPECT_EQ(first["name"], sent.File);
    EXPECT_EQ(first["sha256"],
              QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString());
    EXPECT_EQ(first["state"], "done");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ListsLikeTheCommandLine,
    ::testing::Combine(
        ::testing::Values(SentList{"orders.example.csv", true, {}, {}},
                          SentList{"orders.example.xlsx", false, {}, {}},
                          SentList{"orders.example.csv",
                                   false,
                                   {"advice", "true", "truck", "trailer", "bundle-weight", "12.5"},
                                   {"--advice", "--truck", "trailer", "--bundle-weight", "12.5"}},
                          SentList{"orders.example.xlsx",
                                   true,
                                   {"consolidate", "true", "pallet", "EUR", "max-height", "1800",
                                    "label-size", "A5"},
                                   {"--consolidate", "--pallet", "EUR", "--max-height", "1800",
                                    "--label-size", "A5"}}),
        ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql)),
    [](const ::testing::TestParamInfo<std::tuple<SentList, DatabaseEngine>>& info) {
        // Combine takes the engines fastest: each sample on one, then the other.
        return "Sample" + std::to_string(info.index / 2) + "_" +
               EngineName(std::get<1>(info.param));
    });

// Rows sent as JSON are the list a file with the same cells gives, the options as the request
// document names them.
TEST_P(EveryEngine, JsonRowsAreTheListAFileGives) {
    const std::string csv = "Заказ;Код;Количество;Ед. изм.;Пачка\n"
                            "А-1;A-1507;12000;ящики;\n"
                            "А-2;;500;пачки;600x400x150\n";
    const std::string path = dir.filePath("two.csv").toStdString();
    std::ofstream(path, std::ios::binary) << csv;
    const Json document = {
        {"rows",
         {{{"Заказ", "А-1"}, {"Код", "A-1507"}, {"Количество", 12000}, {"Ед. изм.", "ящики"}},
          {{"Заказ", "А-2"},
           {"Количество", 500},
           {"Ед. изм.", "пачки"},
           {"Пачка", "600x400x150"}}}},
        {"options", {{"pallet", {{"name", "EUR"}}}, {"advice", true}}}};
    const httplib::Result result = SendRaw(document.dump(), "application/json", "", planner);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 202) << result->body;
    const std::string location = result->get_header_value("Location");
    ASSERT_EQ(Settled(location)["state"], "done");
    const Json orders = Json::parse(Get(location + "/orders.json", viewer)->body);
    Json expected = Json::parse(CliRun(path, {"--pallet", "EUR", "--advice"}, dir.filePath("cli")));
    // A JSON row's line is its place among the rows; a file's counts its header too.
    for (Json& order : expected["orders"])
        order["line"] = order["line"].get<int>() - 1;
    EXPECT_EQ(orders, expected);
}

// A list none of whose orders has a pallet to label is done all the same, its refusals in its
// JSON and on its sheets; only the labels are missing, and say why.
TEST_P(EveryEngine, AListWithNothingToLabelIsDoneWithoutLabels) {
    const httplib::Result sent =
        SendRaw("Код;Количество\nXX-999;5\n", "text/csv", "?name=unknown.csv", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202) << sent->body;
    const std::string location = sent->get_header_value("Location");
    const Json state = Settled(location);
    ASSERT_EQ(state["state"], "done") << state.dump();
    EXPECT_EQ(state["orders"]["summary"]["refused"], 1);
    EXPECT_FALSE(state["labelsProblem"].get<std::string>().empty());
    EXPECT_FALSE(state["files"].contains("labels.pdf"));
    const httplib::Result labels = Get(location + "/labels.pdf", viewer);
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->status, 404);
    EXPECT_EQ(Json::parse(labels->body)["detail"], state["labelsProblem"]);
    EXPECT_EQ(Get(location + "/sheets.pdf", viewer)->status, 200);
}

// Only a planner sends lists; anybody with a token reads them; nobody without one does either.
TEST_P(EveryEngine, RolesGuardTheLists) {
    const std::string bytes = ReadBytes(Docs + "/orders.example.csv");
    const auto problemType = [](const httplib::Result& result) {
        return result ? Json::parse(result->body)["type"].get<std::string>() : std::string();
    };
    const httplib::Result byViewer = SendRaw(bytes, "text/csv", "", viewer);
    ASSERT_TRUE(byViewer);
    EXPECT_EQ(byViewer->status, 403);
    EXPECT_EQ(problemType(byViewer), "https://stowly.example/problems/forbidden");
    const httplib::Result byNobody = SendRaw(bytes, "text/csv", "", "");
    ASSERT_TRUE(byNobody);
    EXPECT_EQ(byNobody->status, 401);
    EXPECT_EQ(Get("/api/v1/order-lists", "")->status, 401);

    const httplib::Result sent = SendRaw(bytes, "text/csv", "", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202);
    const std::string location = sent->get_header_value("Location");
    EXPECT_EQ(Get(location, "")->status, 401);
    EXPECT_EQ(Get(location + "/orders.json", "")->status, 401);
    EXPECT_EQ(Get(location, viewer)->status, 200);
    EXPECT_EQ(Get("/api/v1/order-lists", viewer)->status, 200);
    EXPECT_EQ(Get("/api/v1/order-lists/0123456789abcdef01234567", viewer)->status, 404);
}

// Every path of the order lists is described, with the role it needs.
TEST_P(EveryEngine, EveryPathIsDescribed) {
    const Json paths = Json::parse(Client().Get("/api/v1/openapi.json")->body)["paths"];
    for (const char* path :
         {"/api/v1/order-lists", "/api/v1/order-lists/{id}", "/api/v1/order-lists/{id}/orders.json",
          "/api/v1/order-lists/{id}/results.xlsx", "/api/v1/order-lists/{id}/results.csv",
          "/api/v1/order-lists/{id}/sheets.pdf", "/api/v1/order-lists/{id}/labels.pdf"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(paths.contains(path));
        EXPECT_TRUE(paths[path]["get"].contains("x-least-role"));
    }
    EXPECT_EQ(paths["/api/v1/order-lists"]["post"]["x-least-role"], "planner");
}

struct BadUpload {
    const char* Name;
    std::string Body, Type, Query;
    int Status;
    const char* Problem;
    const char* Field;  // or none
    std::int64_t Line;  // 0: none
    const char* Column; // or none
};

class BadUploads : public OrderLists,
                   public ::testing::WithParamInterface<std::tuple<BadUpload, DatabaseEngine>> {
  protected:
    DatabaseEngine Engine() const override { return std::get<1>(GetParam()); }
};

// A list that cannot be taken is refused at once as a problem saying where: the line and the
// column of a row the file itself breaks, worded as stowly-cli words it, or the option or member.
TEST_P(BadUploads, AreProblemsSayingWhere) {
    const BadUpload& bad = std::get<0>(GetParam());
    const httplib::Result result = SendRaw(bad.Body, bad.Type, bad.Query, planner);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, bad.Status) << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/problem+json");
    const Json problem = Json::parse(result->body);
    EXPECT_EQ(problem["type"], std::string("https://stowly.example/problems/") + bad.Problem);
    EXPECT_FALSE(problem["detail"].get<std::string>().empty());
    if (bad.Field)
        EXPECT_EQ(problem["field"], bad.Field) << result->body;
    else
        EXPECT_FALSE(problem.contains("field")) << result->body;
    if (bad.Line > 0) {
        EXPECT_EQ(problem["line"], bad.Line) << result->body;
        EXPECT_EQ(problem["column"], bad.Column) << result->body;
        EXPECT_NE(problem["detail"].get<std::string>().find("строка " + std::to_string(bad.Line) +
                                                            ", столбец " + bad.Column),
                  std::string::npos)
            << result->body;
    } else {
        EXPECT_FALSE(problem.contains("line")) << result->body;
    }
    // Nothing refused is kept.
    EXPECT_EQ(Json::parse(Get("/api/v1/order-lists", viewer)->body)["orderLists"].size(), 0u);
}

const std::string Header = "Заказ;Код;Количество;Заказчик\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadUploads,
    ::testing::Combine(
        ::testing::Values(
            BadUpload{"QuoteNeverClosed",
                      Header + "А-1;A-1507;100;Ромашка\nА-2;A-1507;200;\"Лотос\nА-3;A-1507;300;X\n",
                      "text/csv", "", 422, "bad-row", nullptr, 3, "Заказчик"},
            BadUpload{"NoQuantityColumn", "Заказ;Код\nА-1;A-1507\n", "text/csv", "", 422,
                      "unreadable-list", nullptr, 0, nullptr},
            BadUpload{"WorkbookThatIsNone", "not a zip at all", XlsxType, "", 422,
                      "unreadable-list", nullptr, 0, nullptr},
            BadUpload{"UnknownOption", Header + "А-1;A-1507;100;X\n", "text/csv", "?colour=red",
                      400, "invalid-request", "colour", 0, nullptr},
            BadUpload{"OptionOfOneLoad", Header + "А-1;A-1507;100;X\n", "text/csv", "?stack=3", 422,
                      "refused-input", "stack", 0, nullptr},
            BadUpload{"UnknownVehicle", Header + "А-1;A-1507;100;X\n", "text/csv", "?truck=cart",
                      422, "refused-input", "truck", 0, nullptr},
            BadUpload{"JsonCellNotText", R"({"rows": [{"Код": "A-1507", "Количество": [1]}]})",
                      "application/json", "", 400, "invalid-request", "rows[0].Количество", 0,
                      nullptr},
            BadUpload{"JsonThatIsNone", R"({"rows": [{"Код": "A-1507")", "application/json", "",
                      400, "invalid-request", nullptr, 0, nullptr},
            BadUpload{"JsonTooDeep", R"({"rows": [{"Код": [[[[[[["A"]]]]]]]}]})",
                      "application/json", "", 400, "invalid-request", nullptr, 0, nullptr},
            BadUpload{"JsonOptionMisspelt",
                      R"({"rows": [], "options": {"palet": {"name": "EUR"}}})", "application/json",
                      "", 400, "invalid-request", "options.palet", 0, nullptr},
            BadUpload{"NotAList", "<html></html>", "text/html", "", 415, "unsupported-type",
                      nullptr, 0, nullptr},
            BadUpload{"TooLarge", std::string(MostUploadBytes + 1, 'x'), "text/csv", "", 413,
                      "too-large", nullptr, 0, nullptr}),
        ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql)),
    [](const ::testing::TestParamInfo<std::tuple<BadUpload, DatabaseEngine>>& info) {
        return std::string(std::get<0>(info.param).Name) + "_" +
               EngineName(std::get<1>(info.param));
    });

// A server killed in the middle of a long list leaves it unfinished once it starts again, with
// no half of its results kept and the database whole; lists sent afterwards are calculated.
// Meanwhile the list kept no report waiting.
TEST_P(EveryEngine, AKilledServerLeavesItsListUnfinished) {
    const httplib::Result sent = SendRaw(LongList(600), "text/csv", "?advice=true", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202) << sent->body;
    const std::string location = sent->get_header_value("Location");
    ASSERT_TRUE(Running(location, 1));
    // A report is answered while the list is under way: lists have threads of their own.
    const httplib::Result report = Client().Post(
        "/api/v1/report", Bearer(viewer),
        R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})", "application/json");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, 200);
    EXPECT_EQ(Json::parse(Get(location, viewer)->body)["state"], "running");
    server.kill();
    ASSERT_TRUE(server.waitForFinished(30000));
    Start();

    const Json state = Json::parse(Get(location, viewer)->body);
    EXPECT_EQ(state["state"], "unfinished") << state.dump();
    EXPECT_FALSE(state["detail"].get<std::string>().empty());
    EXPECT_FALSE(state.contains("orders"));
    EXPECT_EQ(Get(location + "/orders.json", viewer)->status, 409);
    EXPECT_EQ(Get(location + "/results.csv", viewer)->status, 409);
    EXPECT_EQ(CountRows("order_list_files"), 0);
    // A SQLite file the server wrote in when killed must be whole; PostgreSQL keeps itself whole
    // (its own recovery), and no test of ours could break it.
    if (Engine() == DatabaseEngine::Sqlite) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(QString::fromStdString(database));
            ASSERT_TRUE(db.open());
            QSqlQuery whole("PRAGMA integrity_check", db);
            ASSERT_TRUE(whole.next());
            EXPECT_EQ(whole.value(0).toString(), "ok");
        }
        QSqlDatabase::removeDatabase("check");
    }
    // Nor is anything of its run left in the temporary folder.
    EXPECT_TRUE(QDir(dir.path()).entryList({"stowly-order-list-*"}, QDir::Dirs).isEmpty());

    const httplib::Result after =
        SendRaw(ReadBytes(Docs + "/orders.example.csv"), "text/csv", "", planner);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->status, 202);
    EXPECT_EQ(Settled(after->get_header_value("Location"))["state"], "done");
    // Newest first.
    const Json listed = Json::parse(Get("/api/v1/order-lists", viewer)->body)["orderLists"];
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["location"], after->get_header_value("Location"));
    EXPECT_EQ(listed[1]["location"], location);
    EXPECT_EQ(listed[1]["state"], "unfinished");
}

// The history of a list through the API: one order per row of its orders' JSON, each with
// the pallets, bundles and weight of its report and what the list said of it; a customer's
// orders of some days with their pallets in one call, page after page; every answer as the
// description says, and a parameter that does not read refused naming it.
TEST_P(EveryEngine, TheHistoryHoldsEachOrderOfAList) {
    const std::string bytes = ReadBytes(Docs + "/orders.example.csv");
    const httplib::Result sent =
        SendRaw(bytes, "text/csv", "?name=day.csv&bundle-weight=12.5", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202) << sent->body;
    const std::string location = sent->get_header_value("Location");
    const Json state = Settled(location);
    ASSERT_EQ(state["state"], "done") << state.dump();
    const Json& orders = state["orders"]["orders"];
    std::vector<Json> answers;
    const auto history = [&](const std::string& query) {
        const httplib::Result result = Get("/api/v1/order-history" + query, viewer);
        EXPECT_TRUE(result);
        const std::string type = result->get_header_value("Content-Type");
        answers.push_back({{"method", "GET"},
                           {"path", "/api/v1/order-history"},
                           {"status", result->status},
                           {"type", type},
                           {"body", result->body}});
        return std::pair(result->status, Json::parse(result->body));
    };

    const auto [status, all] = history("?limit=500");
    ASSERT_EQ(status, 200);
    ASSERT_EQ(all["orders"].size(), orders.size());
    const std::vector<std::vector<std::string>> cells = {
        {"А-1507", "2026-12-14", "ООО «Ромашка»", "A-1507"},
        {"А-1508", "2026-12-14", "АО Северный склад", "L-0410"},
        {"А-1509", "2026-12-15", "ООО «Ромашка»", ""},
        {"А-1510", "2026-12-15", "ИП Васильев", ""},
        {"А-1511", "2026-12-15", "ООО \"Лотос\", склад 2", "L-0410"}};
    for (const Json& order : orders) {
        const int line = order["line"];
        SCOPED_TRACE(line);
        const Json* kept = nullptr;
        for (const Json& entry : all["orders"])
            if (entry["line"] == line)
                kept = &entry;
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ((*kept)["listId"], state["id"]);
        EXPECT_EQ((*kept)["sentAt"], state["sentAt"]);
        EXPECT_EQ((*kept)["sentBy"], "office");
        EXPECT_EQ((*kept)["listName"], "day.csv");
        const std::vector<std::string>& row = cells[static_cast<std::size_t>(line - 2)];
        EXPECT_EQ((*kept)["order"], row[0]);
        EXPECT_EQ((*kept)["date"], row[1]);
        EXPECT_EQ((*kept)["customer"], row[2]);
        EXPECT_EQ((*kept)["code"], row[3]);
        EXPECT_EQ((*kept)["pallets"], order["report"]["order"]["pallets"]);
        EXPECT_EQ((*kept)["bundles"], order["report"]["order"]["bundles"]);
        EXPECT_EQ((*kept)["grossKg"], order["report"]["weights"]["order"]["grossKg"]);
        EXPECT_EQ((*kept)["problem"], nullptr);
    }
    EXPECT_EQ(all["total"]["orders"], orders.size());
    EXPECT_EQ(all["total"]["pallets"], state["orders"]["summary"]["pallets"]);
    EXPECT_EQ(all["next"], nullptr);

    // What went to the customer on the 15th, and on how many pallets: one call.
    const auto [found, romashka] = history(
        "?customer=%D1%80%D0%BE%D0%BC%D0%B0%D1%88%D0%BA%D0%B0&from=2026-12-15&to=2026-12-15");
    ASSERT_EQ(found, 200);
    ASSERT_EQ(romashka["orders"].size(), 1u);
    EXPECT_EQ(romashka["orders"][0]["order"], "А-1509");
    EXPECT_EQ(romashka["total"]["orders"], 1);
    EXPECT_EQ(romashka["total"]["pallets"], romashka["orders"][0]["pallets"]);

    // Page after page by "next", newest day first.
    std::vector<std::string> paged;
    std::string query = "?limit=2";
    for (int pages = 0; pages < 5; ++pages) {
        const auto [code, page] = history(query);
        ASSERT_EQ(code, 200);
        EXPECT_EQ(page["total"], all["total"]);
        for (const Json& entry : page["orders"])
            paged.push_back(entry["order"]);
        if (page["next"].is_null())
            break;
        query = "?limit=2&after=" + page["next"].get<std::string>();
    }
    EXPECT_EQ(paged, (std::vector<std::string>{"А-1509", "А-1510", "А-1511", "А-1507", "А-1508"}));

    const std::pair<const char*, const char*> refused[] = {{"?from=14.12.2026", "from"},
                                                           {"?to=2026-02-30", "to"},
                                                           {"?from=2026-12-15&to=2026-12-14", "to"},
                                                           {"?limit=0", "limit"},
                                                           {"?limit=501", "limit"},
                                                           {"?after=2026-12-14", "after"}};
    for (const auto& [bad, parameter] : refused) {
        SCOPED_TRACE(bad);
        const auto [code, problem] = history(bad);
        EXPECT_EQ(code, 400);
        EXPECT_EQ(problem["type"], "https://stowly.example/problems/invalid-parameter");
        EXPECT_EQ(problem["field"], parameter);
        EXPECT_NE(problem["detail"].get<std::string>().find(parameter), std::string::npos);
    }
    ASSERT_FALSE(::testing::Test::HasFailure());
    ExpectDescribed(dir, answers);
}

// Servers sharing one database: a second one starting leaves the first's list running, and the
// list is done by the server it was sent to, its working folder kept meanwhile.
TEST_P(EveryEngine, ASecondServerOnTheDatabaseLeavesTheFirstsListsAlone) {
    const httplib::Result sent = SendRaw(LongList(600), "text/csv", "?advice=true", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202) << sent->body;
    const std::string location = sent->get_header_value("Location");
    ASSERT_TRUE(Running(location, 0));

    QProcess second;
    int secondPort = 0;
    StartServer(second, secondPort);
    EXPECT_EQ(Json::parse(Get(location, viewer)->body)["state"], "running");
    EXPECT_FALSE(QDir(dir.path()).entryList({"stowly-order-list-*"}, QDir::Dirs).isEmpty());
    EXPECT_EQ(Settled(location, false)["state"], "done");
    second.terminate();
    second.waitForFinished(30000);
}

// A list is done as soon as its orders and tables are in; its sheets and labels (a page per
// order) follow from the same run, each kept once made. Asked for meanwhile, a page file answers
// 409 file-not-ready with Retry-After; every answer is what the description says of it.
TEST_P(EveryEngine, AListIsDoneBeforeItsPagesWhichFollow) {
    const httplib::Result sent = SendRaw(PagesList(400), "text/csv", "?name=pages.csv", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202) << sent->body;
    const std::string location = sent->get_header_value("Location");
    std::vector<Json> answers;
    const auto get = [&](const std::string& path, const std::string& file) {
        httplib::Result result = Get(location + file, viewer);
        EXPECT_TRUE(result) << file;
        if (result)
            answers.push_back(AnswerRecord("GET", path, result));
        return result;
    };
    const Json done = JustDone(location);
    ASSERT_EQ(done["state"], "done") << done.dump().substr(0, 400);
    EXPECT_EQ(done["filesPending"], Json::array({"labels.pdf", "sheets.pdf"}));
    EXPECT_EQ(done["files"].size(), 3u) << done["files"].dump();
    EXPECT_TRUE(done["files"].contains("results.csv"));
    EXPECT_EQ(done["orders"]["summary"]["calculated"], 400);
    get("/api/v1/order-lists/{id}", "");
    const httplib::Result early = get("/api/v1/order-lists/{id}/sheets.pdf", "/sheets.pdf");
    ASSERT_TRUE(early);
    EXPECT_EQ(early->status, 409) << early->body.substr(0, 200);
    EXPECT_EQ(early->get_header_value("Content-Type"), "application/problem+json");
    EXPECT_EQ(early->get_header_value("Retry-After"), "1");
    if (early->status == 409) {
        const Json problem = Json::parse(early->body);
        EXPECT_EQ(problem["type"], "https://stowly.example/problems/file-not-ready");
        EXPECT_EQ(problem["detail"], Texts::Server::FileNotReady("sheets.pdf"));
    }
    EXPECT_EQ(get("/api/v1/order-lists/{id}/orders.json", "/orders.json")->status, 200);
    EXPECT_EQ(get("/api/v1/order-lists/{id}/results.xlsx", "/results.xlsx")->status, 200);

    const Json settled = Settled(location);
    ASSERT_EQ(settled["filesPending"], Json::array()) << settled["files"].dump();
    EXPECT_EQ(settled["orders"], done["orders"]);
    EXPECT_TRUE(settled["labelsProblem"].is_null());
    get("/api/v1/order-lists/{id}", "");
    for (const char* name : {"sheets.pdf", "labels.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(settled["files"][name], location + "/" + name);
        const httplib::Result file =
            get(std::string("/api/v1/order-lists/{id}/") + name, std::string("/") + name);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_EQ(file->body.substr(0, 5), "%PDF-");
    }
    ExpectDescribed(dir, answers);
}

// A server killed while it makes a done list's pages: the list stays done with its orders and
// tables, and once a server starts again the pages it was making are not made, saying why,
// instead of being waited for for ever.
TEST_P(EveryEngine, AServerKilledWhileMakingPagesLeavesThemNotMade) {
    const httplib::Result sent = SendRaw(PagesList(400), "text/csv", "", planner);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 202) << sent->body;
    const std::string location = sent->get_header_value("Location");
    const Json done = JustDone(location);
    ASSERT_EQ(done["state"], "done");
    ASSERT_TRUE(done["filesPending"].is_array());
    ASSERT_FALSE(done["filesPending"].empty());
    const std::string orders = Get(location + "/orders.json", viewer)->body;
    server.kill();
    ASSERT_TRUE(server.waitForFinished(30000));
    Start();

    const Json state = Json::parse(Get(location, viewer)->body);
    EXPECT_EQ(state["state"], "done");
    EXPECT_EQ(state["filesPending"], Json::array());
    EXPECT_EQ(state["orders"], done["orders"]);
    for (const Json& name : done["filesPending"]) {
        SCOPED_TRACE(name.get<std::string>());
        EXPECT_FALSE(state["files"].contains(name.get<std::string>()));
        const httplib::Result file = Get(location + "/" + name.get<std::string>(), viewer);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 404);
        EXPECT_EQ(Json::parse(file->body)["detail"], Texts::Server::FileStopped);
    }
    EXPECT_EQ(Get(location + "/results.csv", viewer)->status, 200);
    EXPECT_EQ(Get(location + "/orders.json", viewer)->body, orders);
    EXPECT_TRUE(QDir(dir.path()).entryList({"stowly-order-list-*"}, QDir::Dirs).isEmpty());
}

// Two server processes on one database serve the same lists: a list sent to either is read
// through the other, its state, its orders' JSON and every file byte for byte the same.
TEST_P(EveryEngine, TwoServersOnOneDatabaseServeTheSameList) {
    QProcess second;
    int secondPort = 0;
    StartServer(second, secondPort);
    const std::string bytes = ReadBytes(Docs + "/orders.example.csv");
    const std::pair<int, int> ways[] = {{port, secondPort}, {secondPort, port}};
    for (const auto& [to, through] : ways) {
        SCOPED_TRACE(to == port ? "sent to the first" : "sent to the second");
        const httplib::Result sent =
            SendRaw(bytes, "text/csv", "?consolidate=true&advice=true", planner, to);
        ASSERT_TRUE(sent);
        ASSERT_EQ(sent->status, 202) << sent->body;
        const std::string location = sent->get_header_value("Location");
        const Json state = Settled(location);
        ASSERT_EQ(state["state"], "done") << state.dump();
        ASSERT_EQ(state["filesPending"], Json::array());
        EXPECT_EQ(state["files"].size(), 5u) << state["files"].dump();
        const httplib::Result here = Get(location, viewer, to);
        const httplib::Result there = Get(location, viewer, through);
        ASSERT_TRUE(here);
        ASSERT_TRUE(there);
        EXPECT_EQ(there->status, 200);
        EXPECT_EQ(there->body, here->body);
        for (const auto& [name, path] : state["files"].items()) {
            SCOPED_TRACE(name);
            const httplib::Result mine = Get(path, viewer, to);
            const httplib::Result other = Get(path, viewer, through);
            ASSERT_TRUE(mine);
            ASSERT_TRUE(other);
            EXPECT_EQ(other->status, 200);
            EXPECT_EQ(other->get_header_value("Content-Type"),
                      mine->get_header_value("Content-Type"));
            EXPECT_FALSE(other->body.empty());
            EXPECT_EQ(other->body, mine->body);
        }
    }
    second.terminate();
    second.waitForFinished(30000);
}

} // namespace
