#include "catalogue/serials.h"

#include "catalogue/catalogue.h"
#include "tests/support/privatecluster.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

class Serials : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string path = dir.filePath("catalogue.sqlite").toStdString();

    // Runs one SQL statement on the file outside the catalogue's code.
    void Execute(const char* sql) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "direct");
            db.setDatabaseName(QString::fromStdString(path));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(sql)) << sql;
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("direct");
    }
};

// The serials' rules on every engine: a SQLite file, and a database of the private PostgreSQL
// cluster (skipped where PostgreSQL is not installed).
class SerialsOn : public ::testing::TestWithParam<DatabaseEngine> {
  protected:
    void SetUp() override {
        if (GetParam() == DatabaseEngine::Sqlite)
            return;
        PrivateCluster* cluster = PrivateCluster::Shared();
        if (cluster == nullptr)
            GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
        path = cluster->NewDatabase();
        ASSERT_FALSE(path.empty()) << "createdb failed";
    }
    QTemporaryDir dir;
    std::string path = dir.filePath("catalogue.sqlite").toStdString();
};

INSTANTIATE_TEST_SUITE_P(Serials, SerialsOn,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         [](const auto& info) {
                             return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
                         });

// Each take starts where the last one of that prefix ended, however the file was opened in
// between, as two runs of the program would take them; another prefix counts on its own.
TEST_P(SerialsOn, FollowOnAcrossRunsAndCountEachPrefixApart) {
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 3), 0);
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 12), 3);
    EXPECT_EQ(TakeSsccSerials(path, "0614141", 5), 0);
    {
        // The products live beside the counters, untouched by them.
        Catalogue catalogue(path, CatalogueAccess::Change);
        Product product;
        product.Code = "L-1";
        product.BundleLength = "410";
        product.BundleWidth = "300";
        product.BundleHeight = "100";
        catalogue.Save(product);
    }
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 1), 15);
    EXPECT_EQ(TakeSsccSerials(path, "0614141", 1), 5);
    EXPECT_EQ(StoredProducts(path).size(), 1u);
}

// The last serials of a prefix are handed out; after them the prefix refuses, taking nothing,
// rather than starting again.
TEST_P(SerialsOn, APrefixUsedUpIsRefusedWithNothingTaken) {
    const std::string prefix = "400638133393"; // 12 digits: 100000 SSCCs
    EXPECT_EQ(TakeSsccSerials(path, prefix, 99'990), 0);
    try {
        TakeSsccSerials(path, prefix, 11);
        ADD_FAILURE() << "took past the end";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("номера SSCC префикса GS1 «400638133393» "
                            "исчерпаны"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(TakeSsccSerials(path, prefix, 10), 99'990);
    EXPECT_THROW(TakeSsccSerials(path, prefix, 1), CatalogueError);
}

// A catalogue made before the counters existed gets their table with its first take; a file
// that is no catalogue is refused and left as it was.
TEST_F(Serials, OlderCataloguesGetTheTableAndForeignFilesAreRefused) {
    { Catalogue made(path, CatalogueAccess::Change); }
    Execute("DROP TABLE sscc_serials");
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 2), 0);
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 2), 2);

    const std::string foreign = dir.filePath("other.sqlite").toStdString();
    path = foreign;
    Execute("CREATE TABLE notes (text TEXT)");
    EXPECT_THROW(TakeSsccSerials(foreign, "4006381", 1), CatalogueError);
}

// Four programs labelling at once: every serial is handed out once, none is skipped.
TEST_P(SerialsOn, TakesAtTheSameTimeNeverShareASerial) {
    TakeSsccSerials(path, "4006381", 0);
    constexpr int Labellers = 4, Takes = 30, Each = 3;
    std::vector<std::int64_t> firsts[Labellers];
    std::vector<std::string> refusals[Labellers];
    std::vector<std::thread> labellers;
    for (int who = 0; who < Labellers; ++who)
        labellers.emplace_back([this, &taken = firsts[who], &refused = refusals[who]] {
            for (int n = 0; n < Takes; ++n) {
                try {
                    taken.push_back(TakeSsccSerials(path, "4006381", Each, 30000));
                } catch (const CatalogueError& error) {
                    refused.push_back(error.what());
                }
            }
        });
    for (std::thread& labeller : labellers)
        labeller.join();
    for (const auto& refused : refusals)
        EXPECT_TRUE(refused.empty()) << refused.front();
    std::set<std::int64_t> serials;
    for (const auto& taken : firsts)
        for (const std::int64_t first : taken)
            for (int n = 0; n < Each; ++n)
                EXPECT_TRUE(serials.insert(first + n).second) << first + n << " twice";
    ASSERT_EQ(serials.size(), std::size_t{Labellers} * Takes * Each);
    EXPECT_EQ(*serials.rbegin(), Labellers * Takes * Each - 1);
}

} // namespace
