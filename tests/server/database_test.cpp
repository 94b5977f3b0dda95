#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "catalogue/serials.h"
#include "catalogue/sqlconnection.h"
#include "cli/report.h"
#include "server/serveroptions.h"
#include "server/serverschema.h"
#include "tests/server/servertask.h"
#include "tests/support/privatecluster.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

Product BundleProduct(const std::string& code, const std::string& name) {
    Product p;
    p.Code = code;
    p.Name = name;
    p.BundleLength = "410";
    p.BundleWidth = "300";
    p.BundleHeight = "100";
    p.PalletLength = "1200";
    p.PalletWidth = "800";
    p.MaxHeight = "2000";
    return p;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// What stowly-cli prints for a product of the catalogue.
std::string ProductReport(const std::string& catalogue, const std::string& code) {
    std::ostringstream out, err;
    EXPECT_EQ(RunReport({"--catalogue", catalogue, "--product", code, "--json"}, out, err), 0)
        << code << ": " << err.str();
    return out.str();
}

// Products of every kind a planner keeps, beside the guide's sample: boxes of several
// profiles with their weights, bundles by weight, pallets named and sized, overhangs, the
// height with and without the pallet, colours.
constexpr const char* PlannersProducts =
    "code;name;customer;bundle_length;bundle_width;bundle_height;box_length;box_width;"
    "box_height;flute_profile;boxes_per_bundle;box_grams;bundle_kg;pallet_name;pallet_length;"
    "pallet_width;tare_kg;max_height;length_overhang;width_overhang;height_includes_pallet;"
    "colour\n"
    "G-1;Ящик 600;ООО «Ромашка»;;;;600;400;300;C - 3.7;8;420;;EUR;1200;800;25;1800;20;10;1;"
    "#FF8000\n"
    "G-2;Короб;;;;;350;250;150;BC - 6.9;20;280;;;1200;1000;30;2000;0;25;0;#0080FF\n"
    "G-3;Лоток;Юг;320;240;80;;;;;;;7.5;EUR2;1200;1000;33;1600;15;15;0;#336699\n"
    "G-4;Ящик мелкий;;;;;200;150;100;E - 1.5;50;90;;;1140;1140;20;1500;0;0;1;#808080\n";

// --database takes every name the catalogue takes; a name of neither form is refused naming it.
TEST(ServerDatabase, TheDatabaseOptionTakesEveryCatalogueName) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string Database;
        DatabaseTask Task;
        std::string File;
    };
    const Case cases[] = {
        {{"--database", "sqlite:/srv/s.sqlite"}, "sqlite:/srv/s.sqlite", DatabaseTask::None, ""},
        {{"--database", "/srv/s.sqlite"}, "/srv/s.sqlite", DatabaseTask::None, ""},
        {{"migrate", "--database", "postgresql://it@db/stowly"},
         "postgresql://it@db/stowly",
         DatabaseTask::Migrate,
         ""},
        {{"import-catalogue", "planner.sqlite", "--database", "host=/run/pg dbname=stowly"},
         "host=/run/pg dbname=stowly",
         DatabaseTask::ImportCatalogue,
         "planner.sqlite"},
        {{"export-catalogue", "out.sqlite"},
         DefaultDatabasePath(),
         DatabaseTask::ExportCatalogue,
         "out.sqlite"},
    };
    for (const Case& c : cases) {
        const ServerCommand command = ParseServerArguments(c.Arguments);
        EXPECT_EQ(command.Settings.DatabasePath, c.Database);
        EXPECT_EQ(command.Task, c.Task);
        EXPECT_EQ(command.CatalogueFile, c.File);
    }
    const std::vector<std::vector<std::string>> refused = {
        {"--database", "postgresql://db"},
        {"--database", ""},
        {"import-catalogue", "--database", "sqlite:x"},
        {"migrate", "--listen", "127.0.0.1:0"},
    };
    for (const auto& arguments : refused)
        EXPECT_THROW(ParseServerArguments(arguments), ServerUsageError) << arguments[1];
}

// The plant's PostgreSQL database: migrated alone, a planner's SQLite catalogue copied in (what
// the database holds kept, every product or counter left out listed), copied out again to a
// SQLite file, and served with its tokens.
TEST(ServerDatabase, APostgresqlDatabaseTakesACatalogueInAndOutAndServes) {
    PrivateCluster* cluster = PrivateCluster::Shared();
    if (cluster == nullptr)
        GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
    const std::string database = cluster->NewDatabase();
    ASSERT_FALSE(database.empty());
    QTemporaryDir dir;

    Ran migrated = ServerTask({"migrate", "--database", Q(database)});
    ASSERT_EQ(migrated.Status, 0) << migrated.Err;
    EXPECT_EQ(Catalogue(database, CatalogueAccess::Read).StoredSchemaVersion(),
              Catalogue::SchemaVersion);

    const std::string planner = dir.filePath("planner.sqlite").toStdString();
    {
        Catalogue catalogue(planner, CatalogueAccess::Change);
        catalogue.Save(BundleProduct("A-1", "Лоток"));
        catalogue.Save(BundleProduct("B-2", "Ящик планировщика"));
    }
    const std::string own = dir.filePath("own.csv").toStdString();
    std::ofstream(own, std::ios::binary) << PlannersProducts;
    for (const std::string& file : {std::string(STOWLY_DOCS "/products.example.csv"), own}) {
        std::ostringstream out, err;
        ASSERT_EQ(RunReport({"--catalogue", planner, "--import-products", file}, out, err), 0)
            << file << ": " << err.str();
    }
    // Every product the copy brings, with the report the planner had of it.
    std::map<std::string, std::string> reports;
    for (const Product& product : Catalogue(planner, CatalogueAccess::Read).List())
        if (product.Code != "B-2")
            reports[product.Code] = ProductReport(planner, product.Code);
    ASSERT_EQ(reports.size(), 7u);
    EXPECT_EQ(TakeSsccSerials(planner, "4006381", 5), 0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "planner");
        db.setDatabaseName(Q(planner));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("INSERT INTO sscc_serials (prefix, next) VALUES ('12x', 3)");
        db.close();
    }
    QSqlDatabase::removeDatabase("planner");
    Catalogue(database, CatalogueAccess::Change).Save(BundleProduct("B-2", "Ящик завода"));

    const Ran imported = ServerTask({"import-catalogue", Q(planner), "--database", Q(database)});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_NE(imported.Out.find("skipped B-2: в базе уже есть другое изделие"), std::string::npos)
        << imported.Out;
    EXPECT_NE(imported.Out.find("skipped 12x: это не префикс GS1"), std::string::npos)
        << imported.Out;
    EXPECT_NE(imported.Out.find("copied 7 products and 1 SSCC serial counter"), std::string::npos)
        << imported.Out;
    {
        const Catalogue plant(database, CatalogueAccess::Read), own(planner, CatalogueAccess::Read);
        EXPECT_EQ(plant.Find("A-1"), BundleProduct("A-1", "Лоток"));
        EXPECT_EQ(plant.Find("B-2")->Name, "Ящик завода");
        for (const auto& [code, report] : reports) {
            EXPECT_EQ(plant.Find(code), own.Find(code)) << code;
            EXPECT_EQ(ProductReport(database, code), report) << code;
        }
    }
    // The serials the planner handed out are never handed out again by the plant: it numbers
    // from a digit of its own, and knows the planner's.
    EXPECT_EQ(TakeSsccSerials(database, "4006381", 1), SsccRangeSize("4006381"));

    const std::string exported = dir.filePath("out/plant.sqlite").toStdString();
    QDir().mkpath(dir.filePath("out"));
    const Ran out = ServerTask({"export-catalogue", Q(exported), "--database", Q(database)});
    ASSERT_EQ(out.Status, 0) << out.Err;
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files), QStringList{"plant.sqlite"})
        << "the export's temporary files are gone";
    {
        const Catalogue copy(exported, CatalogueAccess::Read);
        EXPECT_EQ(copy.List().size(), 8u);
        EXPECT_EQ(copy.Find("B-2")->Name, "Ящик завода");
        EXPECT_EQ(copy.SerialCounters(),
                  (std::vector<SerialCounter>{{"4006381", 5, 0, false}, {"4006381", 1, 1, false}}));
    }

    // A database that cannot be reached is reported, with nothing written.
    const std::string nowhere = "host=" + dir.path().toStdString() + " dbname=none";
    const Ran refused =
        ServerTask({"export-catalogue", dir.filePath("x.sqlite"), "--database", Q(nowhere)});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("нет связи с сервером базы данных"), std::string::npos)
        << refused.Err;
    EXPECT_FALSE(QFile::exists(dir.filePath("x.sqlite")));

    // Served from the same database, with a token kept there.
    const Ran token =
        ServerTask({"token", "add", "desk", "--role", "viewer", "--database", Q(database)});
    ASSERT_EQ(token.Status, 0) << token.Err;
    const std::string secret = token.Out.substr(token.Out.rfind('\n', token.Out.size() - 2) + 1);
    QProcess server;
    server.start(STOWLY_SERVER, {"--listen", "127.0.0.1:0", "--database", Q(database)});
    ASSERT_TRUE(server.waitForReadyRead(30000)) << server.readAllStandardError().data();
    const std::string line = server.readLine().toStdString();
    httplib::Client client("127.0.0.1", std::stoi(line.substr(line.rfind(':') + 1)));
    client.set_read_timeout(30, 0);
    const httplib::Headers headers = {
        {"Authorization", "Bearer " + secret.substr(0, secret.find_last_not_of('\n') + 1)}};
    const auto answer = client.Post(
        "/api/v1/report", headers,
        R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    // The server's report of each product it now keeps is the planner's.
    for (const auto& [code, report] : reports) {
        const auto product = client.Get("/api/v1/products/" + code, headers);
        ASSERT_TRUE(product);
        ASSERT_EQ(product->status, 200) << code << ": " << product->body;
        nlohmann::json request = nlohmann::json::parse(product->body);
        for (const char* own : {"code", "name", "customer"})
            request.erase(own);
        const auto served =
            client.Post("/api/v1/report", headers, request.dump(), "application/json");
        ASSERT_TRUE(served);
        EXPECT_EQ(served->body, report) << code;
    }
    const auto stranger = client.Post("/api/v1/report", {{"Authorization", "Bearer stw_x"}}, "{}",
                                      "application/json");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 401);
    server.terminate();
    server.waitForFinished(30000);
}

// The plant's database stopped while the server runs: requests are answered 503 (the server
// stays up), and once the database is back the next request is served.
TEST(ServerDatabase, ADatabaseGoneAnswers503AndTheNextRequestAfterItsReturnIsServed) {
    PrivateCluster* cluster = PrivateCluster::Shared();
    if (cluster == nullptr)
        GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
    const std::string database = cluster->NewDatabase();
    ASSERT_FALSE(database.empty());
    const Ran token =
        ServerTask({"token", "add", "desk", "--role", "viewer", "--database", Q(database)});
    ASSERT_EQ(token.Status, 0) << token.Err;
    const std::string lastLine = token.Out.substr(token.Out.rfind('\n', token.Out.size() - 2) + 1);
    const std::string secret = lastLine.substr(0, lastLine.find('\n'));
    QProcess server;
    server.start(STOWLY_SERVER, {"--listen", "127.0.0.1:0", "--database", Q(database)});
    ASSERT_TRUE(server.waitForReadyRead(30000)) << server.readAllStandardError().data();
    const std::string line = server.readLine().toStdString();
    httplib::Client client("127.0.0.1", std::stoi(line.substr(line.rfind(':') + 1)));
    client.set_read_timeout(30, 0);
    // A search reads the catalogue; a report needs the database for its token only, and the
    // server may remember a token it admitted a moment ago.
    const auto search = [&] {
        return client.Get("/api/v1/products?q=a", {{"Authorization", "Bearer " + secret}});
    };
    auto answer = search();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;

    ASSERT_TRUE(cluster->Stop());
    answer = search();
    const bool restarted = cluster->Restart();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503) << answer->body;
    EXPECT_NE(answer->body.find("problems/unavailable"), std::string::npos) << answer->body;
    // The database's own message names its host, database and user: the server's log keeps it,
    // the client is told the catalogue is not there.
    for (const std::string key : {"host=", "dbname="}) {
        const std::size_t at = database.find(key) + key.size();
        const std::string value = database.substr(at, database.find(' ', at) - at);
        EXPECT_EQ(answer->body.find(value), std::string::npos) << answer->body;
    }
    ASSERT_TRUE(restarted);

    answer = search();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    server.terminate();
    server.waitForFinished(30000);
}

// One statement on the database, whichever engine holds it; the first column of its first row.
QVariant Sql(const std::string& database, const QString& statement) {
    QVariant value;
    {
        const DatabaseName name = ParseDatabaseName(database);
        AddConnection(name, "test-sql", 5000);
        OpenConnection(name, "test-sql");
        QSqlQuery query(QSqlDatabase::database("test-sql", false));
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        if (query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase("test-sql");
    return value;
}

// A new empty database of each engine the machine can run.
class ServerSchema : public ::testing::TestWithParam<DatabaseEngine> {
  protected:
    void SetUp() override {
        if (GetParam() == DatabaseEngine::Sqlite) {
            database = "sqlite:" + dir.filePath("server.sqlite").toStdString();
            return;
        }
        PrivateCluster* cluster = PrivateCluster::Shared();
        if (cluster == nullptr)
            GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
        database = cluster->NewDatabase();
        ASSERT_FALSE(database.empty());
    }
    QTemporaryDir dir;
    std::string database;
};

// A database an earlier server made its tables in, before they had versions, is taken on
// keeping its tokens; one a newer server moved on is refused by every command, which leaves it
// as it was.
TEST_P(ServerSchema, AnEarlierServersTablesAreTakenOnAndNewerOnesRefused) {
    ASSERT_EQ(
        ServerTask({"token", "add", "desk", "--role", "viewer", "--database", Q(database)}).Status,
        0);
    EXPECT_EQ(Sql(database, "SELECT max(version) FROM server_schema").toInt(),
              ServerSchemaVersion());
    Sql(database, "DROP TABLE server_schema");
    const Ran migrated = ServerTask({"migrate", "--database", Q(database)});
    EXPECT_EQ(migrated.Status, 0) << migrated.Err;
    EXPECT_EQ(Sql(database, "SELECT max(version) FROM server_schema").toInt(),
              ServerSchemaVersion());
    EXPECT_EQ(Sql(database, "SELECT count(*) FROM api_tokens").toInt(), 1);

    Sql(database, "UPDATE server_schema SET version = version + 1");
    const QStringList commands[] = {
        {"migrate", "--database", Q(database)},
        {"token", "add", "office", "--role", "planner", "--database", Q(database)},
        {"--listen", "127.0.0.1:0", "--database", Q(database)},
    };
    for (const QStringList& command : commands) {
        const Ran refused = ServerTask(command);
        EXPECT_EQ(refused.Status, 2) << command.join(' ').toStdString();
        EXPECT_NE(refused.Err.find("более новой версией"), std::string::npos) << refused.Err;
    }
    EXPECT_EQ(Sql(database, "SELECT max(version) FROM server_schema").toInt(),
              ServerSchemaVersion() + 1);
    EXPECT_EQ(Sql(database, "SELECT count(*) FROM api_tokens").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerSchema,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         [](const auto& info) {
                             return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
                         });

} // namespace
