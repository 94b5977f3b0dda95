#include "catalogue/catalogue.h"
#include "catalogue/productcsv.h"
#include "catalogue/serials.h"
#include "catalogue/sqlconnection.h"
#include "server/routes.h"
#include "tests/server/servertask.h"
#include "tests/support/privatecluster.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// The catalogue as a plant shares it: servers killed in the middle of a change, and two server
// processes over one PostgreSQL database.

namespace {

using Json = nlohmann::json;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string AddToken(const std::string& database, const char* name, const char* role) {
    const Ran made = ServerTask({"token", "add", name, "--role", role, "--database", Q(database)});
    EXPECT_EQ(made.Status, 0) << made.Err;
    const std::string out = made.Out.substr(0, made.Out.find_last_not_of('\n') + 1);
    return out.substr(out.rfind('\n') + 1);
}

// Ends the program with no chance to finish anything or clean up, as a power cut or the OOM
// killer would end it. A program already ended has no id, and kill(0) would end the tests.
void KillNow(QProcess& process) {
    const qint64 id = process.processId();
    if (id > 0)
        ::kill(static_cast<pid_t>(id), SIGKILL);
    process.waitForFinished(30000);
}

// A stowly-server serving the database on a free port of 127.0.0.1.
class ServerProcess {
  public:
    void Start(const std::string& database) {
        process.start(STOWLY_SERVER, {"--listen", "127.0.0.1:0", "--database", Q(database)});
        ASSERT_TRUE(process.waitForReadyRead(30000)) << process.readAllStandardError().data();
        const std::string line = process.readLine().toStdString();
        ASSERT_NE(line.rfind(':'), std::string::npos) << line;
        port = std::stoi(line.substr(line.rfind(':') + 1));
    }
    void Kill() { KillNow(process); }
    ~ServerProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(30000);
        }
    }

    httplib::Result Call(const std::string& method, const std::string& path,
                         const std::string& token, const std::string& body = "",
                         httplib::Headers headers = {}) const {
        headers.emplace("Authorization", "Bearer " + token);
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        client.set_write_timeout(60, 0);
        if (method == "GET")
            return client.Get(path, headers);
        if (method == "PUT")
            return client.Put(path, headers, body, "application/json");
        return client.Post(path, headers, body, "text/csv");
    }

    QProcess process;
    int port = 0;
};

// Whether another connection is writing products at this moment: on SQLite it holds the write
// lock, on PostgreSQL it has rows of the table changed in a transaction not yet ended.
bool WritingProducts(const std::string& database) {
    const DatabaseName name = ParseDatabaseName(database);
    bool writing = false;
    {
        QSqlDatabase db = AddConnection(name, "probe", 0);
        if (db.open()) {
            QSqlQuery q(db);
            if (name.Engine == DatabaseEngine::Sqlite) {
                writing = !q.exec("BEGIN IMMEDIATE");
                if (!writing)
                    q.exec("ROLLBACK");
            } else {
                writing = q.exec("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = "
                                 "l.relation WHERE c.relname = 'products' AND l.mode = "
                                 "'RowExclusiveLock' AND l.pid <> pg_backend_pid()") &&
                          q.next() && q.value(0).toInt() > 0;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("probe");
    return writing;
}

// SQLite's own check of the whole file: "ok", or what is wrong.
std::string IntegrityCheck(const std::string& database) {
    std::string answer;
    {
        QSqlDatabase db = AddConnection(ParseDatabaseName(database), "check", 5000);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("PRAGMA integrity_check") && q.next())
                answer = q.value(0).toString().toStdString();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("check");
    return answer;
}

// Waits until a change of the products is well under way: still going on a while after it was
// first seen (opening a catalogue for changes takes the lock for a moment too).
bool WaitUntilWritingProducts(const std::string& database) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (WritingProducts(database)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (WritingProducts(database))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Products in the CSV import's columns.
std::string GeneratedCsv(int rows) {
    std::string csv = "code;name;customer;bundle_length;bundle_width;bundle_height\n";
    for (int k = 0; k < rows; ++k) {
        const std::string number = std::to_string(100000 + k);
        csv += "K-" + number + ";Лоток " + number + ";Завод " + std::to_string(k % 7) + ";" +
               std::to_string(300 + k % 400) + ";310;100\n";
    }
    return csv;
}

std::vector<Product> Stored(const std::string& database) {
    return Catalogue(database, CatalogueAccess::Read).List();
}

// Whether the catalogue holds exactly these products, each at the version it had.
void ExpectUnchanged(const std::vector<Product>& now, const std::vector<Product>& before) {
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t k = 0; k < now.size(); ++k) {
        EXPECT_EQ(now[k], before[k]);
        EXPECT_EQ(now[k].Version.Number, before[k].Version.Number) << now[k].Code;
    }
}

// Every product of `wanted` is in `now` as it was written, and `kept` too; nothing else.
void ExpectAllOf(const std::vector<Product>& now, const std::vector<Product>& wanted,
                 const Product& kept) {
    std::map<std::string, const Product*> byCode;
    for (const Product& product : now)
        byCode.emplace(product.Code, &product);
    ASSERT_EQ(now.size(), wanted.size() + 1);
    ASSERT_TRUE(byCode.contains(kept.Code));
    EXPECT_EQ(*byCode[kept.Code], kept);
    for (const Product& product : wanted) {
        ASSERT_TRUE(byCode.contains(product.Code)) << product.Code;
        EXPECT_EQ(*byCode[product.Code], product);
    }
}

// Rows enough that writing them takes a second or more on either engine, in a file the server
// takes (the most it reads of a request's body).
constexpr int ImportedRows = 75000;

constexpr const char* Bundle = R"("bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300})";

// The plant's database on either engine: a SQLite file, or a database of the private
// PostgreSQL cluster (skipped where PostgreSQL is not installed).
class KilledServer : public ::testing::TestWithParam<DatabaseEngine> {
  protected:
    void SetUp() override {
        if (GetParam() == DatabaseEngine::Sqlite) {
            database = "sqlite:" + dir.filePath("plant.sqlite").toStdString();
            return;
        }
        PrivateCluster* cluster = PrivateCluster::Shared();
        if (cluster == nullptr)
            GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
        database = cluster->NewDatabase();
        ASSERT_FALSE(database.empty()) << "createdb failed";
    }

    QTemporaryDir dir;
    std::string database;
};

std::string EngineName(const ::testing::TestParamInfo<DatabaseEngine>& info) {
    return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
}

INSTANTIATE_TEST_SUITE_P(SharedCatalogue, KilledServer,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         EngineName);

// A server killed while it imports a large CSV file: started again, its catalogue holds every
// product of the file or none of them, what was there before is as it was or replaced by the
// file, every product reads, and the catalogue takes changes again.
TEST_P(KilledServer, DuringAnImportLeavesAllOfTheFileOrNoneAndTakesChangesAgain) {
    const std::string planner = AddToken(database, "office", "planner");
    ServerProcess server;
    ASSERT_NO_FATAL_FAILURE(server.Start(database));
    // One product the file replaces, one it leaves alone.
    ASSERT_EQ(
        server.Call("PUT", "/api/v1/products/K-100000", planner, "{" + std::string(Bundle) + "}")
            ->status,
        201);
    ASSERT_EQ(server
                  .Call("PUT", "/api/v1/products/KEEP-1", planner,
                        R"({"name": "Оставить", )" + std::string(Bundle) + "}")
                  ->status,
              201);
    const std::vector<Product> before = Stored(database);
    const std::string csv = GeneratedCsv(ImportedRows);
    ASSERT_LT(csv.size(), MostUploadBytes);
    const std::vector<Product> file = ReadProductsCsv(csv, '.').Products;
    ASSERT_EQ(file.size(), static_cast<std::size_t>(ImportedRows));

    std::atomic<bool> answered{false};
    std::thread import([&] {
        const httplib::Result result = server.Call("POST", "/api/v1/products/import", planner, csv);
        answered = static_cast<bool>(result);
    });
    const bool underWay = WaitUntilWritingProducts(database);
    server.Kill();
    import.join();
    ASSERT_TRUE(underWay) << "the import never began";
    ASSERT_FALSE(answered) << "the import ended before the kill; the file is too small";

    if (GetParam() == DatabaseEngine::Sqlite) {
        EXPECT_EQ(IntegrityCheck(database), "ok");
    }
    ASSERT_NO_FATAL_FAILURE(server.Start(database));
    const std::vector<Product> after = Stored(database);
    const bool all = after.size() != before.size();
    RecordProperty("kept", all ? "all of the file" : "none of the file");
    if (all)
        ExpectAllOf(after, file, before.back());
    else
        ExpectUnchanged(after, before);

    // Read through the server started again, and changed through it.
    const std::string viewer = AddToken(database, "desk", "viewer");
    for (const Product& product : after) {
        if (&product != &after.front() && &product != &after.back() && product.Code != "K-100000")
            continue;
        const httplib::Result got = server.Call("GET", "/api/v1/products/" + product.Code, viewer);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, 200) << product.Code << ": " << got->body;
    }
    const httplib::Result kept = server.Call("GET", "/api/v1/products/KEEP-1", viewer);
    const httplib::Result changed =
        server.Call("PUT", "/api/v1/products/KEEP-1", planner,
                    R"({"name": "Изменено", )" + std::string(Bundle) + "}",
                    {{"If-Match", kept->get_header_value("ETag")}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200) << changed->body;
    const httplib::Result added =
        server.Call("PUT", "/api/v1/products/NEW-1", planner, "{" + std::string(Bundle) + "}");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 201) << added->body;
    EXPECT_EQ(Catalogue(database, CatalogueAccess::Read).Find("KEEP-1")->Name, "Изменено");
}

// The plant's PostgreSQL database, skipped where PostgreSQL is not installed.
class PlantDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        cluster = PrivateCluster::Shared();
        if (cluster == nullptr)
            GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
        database = cluster->NewDatabase();
        ASSERT_FALSE(database.empty()) << "createdb failed";
    }
    PrivateCluster* cluster = nullptr;
    QTemporaryDir dir;
    std::string database;
};

// A planner's catalogue copied in by import-catalogue, killed in the middle of the copy: the
// plant's database holds all of it or none (products and serial counters alike), what was
// there is kept, a save works, and the copy run again brings everything.
TEST_F(PlantDatabase, ImportCatalogueKilledMidwayCopiesAllOrNothing) {
    // Fewer than the server's import: copied into PostgreSQL they take seconds to write, and
    // the copy run again below writes them all.
    constexpr int Products = 20000;
    const std::string planner = dir.filePath("planner.sqlite").toStdString();
    std::vector<Product> copied = ReadProductsCsv(GeneratedCsv(Products), '.').Products;
    Catalogue(planner, CatalogueAccess::Change).SaveAll(copied);
    ASSERT_EQ(TakeSsccSerials(planner, "4006381", 5), 0);
    Product kept;
    kept.Code = "KEEP-1";
    kept.BundleLength = "600";
    kept.BundleWidth = "400";
    kept.BundleHeight = "300";
    Catalogue(database, CatalogueAccess::Change).Save(kept);
    const std::vector<Product> before = Stored(database);

    QProcess import;
    import.start(STOWLY_SERVER, {"import-catalogue", Q(planner), "--database", Q(database)});
    const bool underWay = WaitUntilWritingProducts(database);
    KillNow(import);
    ASSERT_EQ(import.state(), QProcess::NotRunning);
    ASSERT_TRUE(underWay) << "the copy never began: " << import.readAllStandardError().data();
    EXPECT_EQ(import.exitStatus(), QProcess::CrashExit) << "the copy ended before the kill";

    const std::vector<Product> after = Stored(database);
    const std::vector<SerialCounter> counters =
        Catalogue(database, CatalogueAccess::Read).SerialCounters();
    if (after.size() == before.size()) {
        ExpectUnchanged(after, before);
        EXPECT_TRUE(counters.empty());
    } else {
        ExpectAllOf(after, copied, kept);
        EXPECT_EQ(counters, (std::vector<SerialCounter>{{"4006381", 5, 0, false}}));
    }
    Product saved = *Catalogue(database, CatalogueAccess::Read).Find("KEEP-1");
    saved.Name = "Изменено";
    Catalogue(database, CatalogueAccess::Change).Save(saved);

    const Ran again = ServerTask({"import-catalogue", Q(planner), "--database", Q(database)});
    ASSERT_EQ(again.Status, 0) << again.Err;
    ExpectAllOf(Stored(database), copied, saved);
    EXPECT_EQ(TakeSsccSerials(database, "4006381", 1), SsccRangeSize("4006381"));
}

// Two servers over one PostgreSQL database, as a plant runs them behind one address: what is
// saved through one is read through the other at once with the same tag, two planners editing
// one product through different servers cannot both win, and searches answer alike.
TEST_F(PlantDatabase, TwoServersShareEveryProductAndRefuseStaleChanges) {
    const std::string planner = AddToken(database, "office", "planner");
    const std::string viewer = AddToken(database, "desk", "viewer");
    ServerProcess servers[2];
    ASSERT_NO_FATAL_FAILURE(servers[0].Start(database));
    ASSERT_NO_FATAL_FAILURE(servers[1].Start(database));
    const std::string path = "/api/v1/products/A-1";

    const httplib::Result made =
        servers[0].Call("PUT", path, planner, R"({"name": "Лоток", )" + std::string(Bundle) + "}");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 201) << made->body;
    const httplib::Result seenByOther = servers[1].Call("GET", path, viewer);
    ASSERT_EQ(seenByOther->status, 200);
    EXPECT_EQ(seenByOther->body, made->body);
    EXPECT_EQ(seenByOther->get_header_value("ETag"), made->get_header_value("ETag"));

    // Each planner reads the product through a server of their own, and both save.
    const std::string seen = servers[0].Call("GET", path, viewer)->get_header_value("ETag");
    EXPECT_EQ(servers[1].Call("GET", path, viewer)->get_header_value("ETag"), seen);
    const httplib::Result first =
        servers[0].Call("PUT", path, planner, R"({"name": "first", )" + std::string(Bundle) + "}",
                        {{"If-Match", seen}});
    ASSERT_EQ(first->status, 200) << first->body;
    const httplib::Result second =
        servers[1].Call("PUT", path, planner, R"({"name": "second", )" + std::string(Bundle) + "}",
                        {{"If-Match", seen}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 412) << second->body;
    for (const ServerProcess& server : servers) {
        const httplib::Result now = server.Call("GET", path, viewer);
        EXPECT_EQ(Json::parse(now->body)["name"], "first");
        EXPECT_EQ(now->get_header_value("ETag"), first->get_header_value("ETag"));
    }

    // Many planners at once through both servers, all with the tag they saw: one of them wins
    // each round, and the product is the winner's as both servers tell it.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const std::string tag =
            servers[round % 2].Call("GET", path, viewer)->get_header_value("ETag");
        std::atomic<int> refused{0};
        std::vector<std::string> won;
        std::vector<std::string> wonTags;
        std::mutex winners;
        std::vector<std::thread> planners;
        for (int c = 0; c < 8; ++c)
            planners.emplace_back([&, c] {
                const std::string name =
                    "round " + std::to_string(round) + " planner " + std::to_string(c);
                const httplib::Result result = servers[c % 2].Call(
                    "PUT", path, planner,
                    R"({"name": ")" + name + R"(", )" + std::string(Bundle) + "}",
                    {{"If-Match", tag}});
                if (result && result->status == 200) {
                    const std::lock_guard<std::mutex> lock(winners);
                    won.push_back(name);
                    wonTags.push_back(result->get_header_value("ETag"));
                } else if (result && result->status == 412) {
                    ++refused;
                }
            });
        for (std::thread& thread : planners)
            thread.join();
        ASSERT_EQ(won.size(), 1u);
        EXPECT_EQ(refused, 7);
        for (const ServerProcess& server : servers) {
            const httplib::Result now = server.Call("GET", path, viewer);
            EXPECT_EQ(Json::parse(now->body)["name"], won.front());
            EXPECT_EQ(now->get_header_value("ETag"), wonTags.front());
        }
    }

    // Products saved through either server, searched through both.
    const char* names[] = {"Лоток северный", "Ящик", "Крышка Север", "Короб", "Лоток малый"};
    int n = 0;
    for (const char* name : names) {
        const std::string code = "S-" + std::to_string(++n);
        ASSERT_EQ(
            servers[n % 2]
                .Call("PUT", "/api/v1/products/" + code, planner,
                      R"({"name": ")" + std::string(name) + R"(", )" + std::string(Bundle) + "}")
                ->status,
            201);
    }
    const std::pair<std::string, std::vector<std::string>> searches[] = {
        {"%D1%81%D0%B5%D0%B2%D0%B5%D1%80", {"S-1", "S-3"}}, // "север"
        {"%D0%BB%D0%BE%D1%82%D0%BE%D0%BA", {"S-1", "S-5"}}, // "лоток"
        {"S-", {"S-1", "S-2", "S-3", "S-4", "S-5"}},
        {"", {"A-1", "S-1", "S-2", "S-3", "S-4", "S-5"}},
    };
    for (const auto& [search, codes] : searches) {
        SCOPED_TRACE(search);
        const std::string query = "/api/v1/products?limit=2&q=" + search;
        std::vector<std::string> found[2];
        for (int s = 0; s < 2; ++s) {
            std::string next;
            for (int page = 0; page < 10; ++page) {
                const httplib::Result answer =
                    servers[s].Call("GET", query + (next.empty() ? "" : "&after=" + next), viewer);
                ASSERT_EQ(answer->status, 200) << answer->body;
                const Json json = Json::parse(answer->body);
                for (const Json& product : json["products"])
                    found[s].push_back(product["code"]);
                if (json["next"].is_null())
                    break;
                next = json["next"];
            }
        }
        EXPECT_EQ(found[0], codes);
        EXPECT_EQ(found[1], codes);
    }
}

} // namespace
