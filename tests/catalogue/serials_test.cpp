#include "catalogue/serials.h"

#include "catalogue/catalogue.h"
#include "catalogue/cataloguecopy.h"
#include "catalogue/sqlconnection.h"
#include "numbers/sscc.h"
#include "tests/support/privatecluster.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
    // Where the engine's catalogues number a prefix from by default: a planner's file from the
    // extension digit 0, a plant's database from 1.
    std::int64_t Base(const std::string& prefix) const {
        return GetParam() == DatabaseEngine::Sqlite ? 0 : SsccRangeSize(prefix);
    }
};

INSTANTIATE_TEST_SUITE_P(Serials, SerialsOn,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         [](const auto& info) {
                             return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
                         });

// Each take starts where the last one of that prefix ended, however the file was opened in
// between, as two runs of the program would take them; another prefix counts on its own.
TEST_P(SerialsOn, FollowOnAcrossRunsAndCountEachPrefixApart) {
    const std::int64_t base = Base("4006381"), other = Base("0614141");
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 3), base);
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 12), base + 3);
    EXPECT_EQ(TakeSsccSerials(path, "0614141", 5), other);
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
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 1), base + 15);
    EXPECT_EQ(TakeSsccSerials(path, "0614141", 1), other + 5);
    EXPECT_EQ(StoredProducts(path).size(), 1u);
}

// The last serials of the catalogue's range are handed out; after them the range refuses,
// taking nothing, rather than starting again; a digit of its own asked for goes on.
TEST_P(SerialsOn, ARangeUsedUpIsRefusedWithNothingTaken) {
    const std::string prefix = "400638133393"; // 12 digits: 100000 SSCCs, 10000 a digit
    ASSERT_EQ(SsccRangeSize(prefix), 10'000);
    EXPECT_EQ(TakeSsccSerials(path, prefix, 9'990), Base(prefix));
    try {
        TakeSsccSerials(path, prefix, 11);
        ADD_FAILURE() << "took past the end";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("номера SSCC префикса GS1 «400638133393» с цифрой расширения"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(TakeSsccSerials(path, prefix, 10), Base(prefix) + 9'990);
    EXPECT_THROW(TakeSsccSerials(path, prefix, 1), CatalogueError);
    EXPECT_EQ(TakeSsccSerials(path, prefix, 1, 5000, 5), 50'000);
    EXPECT_EQ(TakeSsccSerials(path, prefix, 1), 50'001);
}

// The digit asked for at the first labels is the catalogue's from then on, and shown as such;
// a digit that is none, or another catalogue's, is refused with nothing taken.
TEST_P(SerialsOn, TheDigitAskedForIsFixedAndShown) {
    const std::string prefix = "4006381";
    const std::int64_t size = SsccRangeSize(prefix);
    SsccRange before = ReadSsccRange(path, prefix);
    EXPECT_FALSE(before.Extension);
    EXPECT_EQ(before.Default, GetParam() == DatabaseEngine::Sqlite ? 0 : 1);
    EXPECT_THROW(TakeSsccSerials(path, prefix, 1, 5000, 10), CatalogueError);
    EXPECT_THROW(TakeSsccSerials(path, prefix, 1, 5000, -1), CatalogueError);
    EXPECT_EQ(TakeSsccSerials(path, prefix, 3, 5000, 4), 4 * size);
    EXPECT_EQ(TakeSsccSerials(path, prefix, 2), 4 * size + 3);
    const SsccRange fixed = ReadSsccRange(path, prefix);
    EXPECT_EQ(fixed.Extension, 4);
    EXPECT_EQ(fixed.Next, 5);
    EXPECT_TRUE(fixed.Taken.empty());
    // Moved to another digit, the catalogue never numbers from the one it left.
    EXPECT_EQ(TakeSsccSerials(path, prefix, 1, 5000, 7), 7 * size);
    const SsccRange moved = ReadSsccRange(path, prefix);
    EXPECT_EQ(moved.Extension, 7);
    EXPECT_EQ(moved.Taken, std::vector<int>{4});
    try {
        TakeSsccSerials(path, prefix, 1, 5000, 4);
        ADD_FAILURE() << "went back to a digit it left";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find("цифрой расширения 4"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(TakeSsccSerials(path, prefix, 1), 7 * size + 1);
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
    const std::int64_t base = TakeSsccSerials(path, "4006381", 0);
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
    EXPECT_EQ(*serials.begin(), base);
    EXPECT_EQ(*serials.rbegin(), base + Labellers * Takes * Each - 1);
}

// The SSCCs of `count` pallets labelled from the catalogue `name`.
std::vector<std::string> Labelled(const std::string& name, const std::string& prefix,
                                  std::int64_t count) {
    const std::int64_t first = TakeSsccSerials(name, prefix, count);
    std::vector<std::string> ssccs;
    for (std::int64_t n = 0; n < count; ++n)
        ssccs.push_back(Sscc(prefix, first + n));
    return ssccs;
}

// The SSCCs both have: none where the two catalogues are kept apart.
std::vector<std::string> Shared(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

// A planner's own file and the plant's database, labelling one prefix without a word between
// them, hand out no SSCC twice; nor do two files when one was made from the other.
TEST(SerialsOfTwoCatalogues, OnePrefixNeverRepeats) {
    QTemporaryDir dir;
    const std::string planner = dir.filePath("planner.sqlite").toStdString();
    const std::vector<std::string> own = Labelled(planner, "4006381", 46);
    if (PrivateCluster* cluster = PrivateCluster::Shared()) {
        const std::string plant = cluster->NewDatabase();
        ASSERT_FALSE(plant.empty());
        EXPECT_EQ(Shared(own, Labelled(plant, "4006381", 46)), std::vector<std::string>{});
    }
    // A copy of the planner's file knows its digit and numbers from another.
    const std::string copy = dir.filePath("copy.sqlite").toStdString();
    ExportCatalogue(planner, copy);
    const std::vector<std::string> copied = Labelled(copy, "4006381", 46);
    EXPECT_EQ(Shared(own, copied), std::vector<std::string>{});
    EXPECT_EQ(Shared(own, Labelled(planner, "4006381", 10)), std::vector<std::string>{});
    const SsccRange known = ReadSsccRange(copy, "4006381");
    EXPECT_EQ(known.Taken, std::vector<int>{0});
    EXPECT_EQ(known.Extension, 1);
}

// Two files that number one prefix from one digit are never copied together: the copy is
// refused, naming the prefix and the digit, with nothing copied; once one of them has moved to
// another digit, the copy goes through and the digit left is known as the other's.
TEST(SerialsOfTwoCatalogues, ACopyOfASecondCatalogueOnOneDigitIsRefused) {
    QTemporaryDir dir;
    const std::string first = dir.filePath("first.sqlite").toStdString(),
                      second = dir.filePath("second.sqlite").toStdString();
    const std::vector<std::string> labelled = Labelled(first, "4006381", 5);
    Labelled(second, "4006381", 3);
    {
        Catalogue(first, CatalogueAccess::Change).Save([] {
            Product product;
            product.Code = "L-1";
            product.BundleLength = "410";
            product.BundleWidth = "300";
            product.BundleHeight = "100";
            return product;
        }());
    }
    try {
        CopyCatalogue(first, second);
        ADD_FAILURE() << "copied";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find("'4006381' цифрой расширения 0"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(Catalogue(second, CatalogueAccess::Read).Find("L-1")) << "half a copy";

    TakeSsccSerials(second, "4006381", 1, 5000, 2);
    const CopyReport report = CopyCatalogue(first, second);
    EXPECT_EQ(report.Products, 1);
    const SsccRange range = ReadSsccRange(second, "4006381");
    EXPECT_EQ(range.Extension, 2);
    EXPECT_EQ(range.Taken, std::vector<int>{0});
    EXPECT_EQ(Shared(labelled, Labelled(second, "4006381", 20)), std::vector<std::string>{});
}

// A catalogue of the schema before ranges: a planner's file that numbered 46 pallets goes on at
// 46, the plant's database that numbered the same 46 moves on to a digit of its own, and the
// two never meet again.
TEST(SerialsOfTwoCatalogues, TheUpgradeKeepsAnOldPairApart) {
    QTemporaryDir dir;
    const std::string planner = dir.filePath("planner.sqlite").toStdString();
    const auto olden = [](QSqlDatabase& db, bool postgresql) {
        QSqlQuery query(db);
        for (const char* sql :
             {"DROP TABLE sscc_taken", "ALTER TABLE sscc_serials DROP COLUMN extension",
              "DELETE FROM sscc_serials", "INSERT INTO sscc_serials VALUES ('4006381', 46)"})
            EXPECT_TRUE(query.exec(sql)) << sql << ": " << query.lastError().text().toStdString();
        EXPECT_TRUE(query.exec(postgresql ? "UPDATE catalogue_schema SET version = 3"
                                          : "PRAGMA user_version=3"));
    };
    { Catalogue made(planner, CatalogueAccess::Change); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "olden");
        db.setDatabaseName(QString::fromStdString(planner));
        ASSERT_TRUE(db.open());
        olden(db, false);
        db.close();
    }
    QSqlDatabase::removeDatabase("olden");
    EXPECT_EQ(TakeSsccSerials(planner, "4006381", 1), 46);

    PrivateCluster* cluster = PrivateCluster::Shared();
    if (cluster == nullptr)
        GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
    const std::string plant = cluster->NewDatabase();
    { Catalogue made(plant, CatalogueAccess::Change); }
    const DatabaseName name = ParseDatabaseName(plant);
    {
        QSqlDatabase db = AddConnection(name, "olden-plant", 5000);
        db = QSqlDatabase();
        OpenConnection(name, "olden-plant");
        QSqlDatabase opened = QSqlDatabase::database("olden-plant", false);
        olden(opened, true);
        opened.close();
    }
    QSqlDatabase::removeDatabase("olden-plant");
    {
        // Read before it is moved on, it shows its counters as the move will leave them.
        const Catalogue read(plant, CatalogueAccess::Read);
        EXPECT_EQ(read.StoredSchemaVersion(), 3);
        EXPECT_EQ(read.SerialCounters(),
                  (std::vector<SerialCounter>{{"4006381", 0, 1, true}, {"4006381", 46, 0, false}}));
    }
    const std::vector<std::string> plantSide = Labelled(plant, "4006381", 100);
    EXPECT_EQ(plantSide.front(), Sscc("4006381", SsccRangeSize("4006381")));
    EXPECT_EQ(Shared(plantSide, Labelled(planner, "4006381", 100)), std::vector<std::string>{});
    const SsccRange range = ReadSsccRange(plant, "4006381");
    EXPECT_EQ(range.Taken, std::vector<int>{0}) << "the digit it numbered before";
}

} // namespace
