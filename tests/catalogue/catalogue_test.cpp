#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "catalogue/sqlconnection.h"
#include "tests/support/privatecluster.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

Product BoxProduct() {
    Product p;
    p.Code = "A-1507";
    p.Name = "Ящик 400×300×200";
    p.Customer = "ООО «Ромашка»; склад 2";
    p.BoxLength = "400";
    p.BoxWidth = "300";
    p.BoxHeight = "200.5";
    p.FluteProfile = "C - 3.7";
    p.BoxesPerBundle = "10";
    p.BoxGrams = "350";
    p.PalletName = "EUR2";
    p.PalletLength = "1200";
    p.PalletWidth = "1000";
    p.TareKg = "33";
    p.MaxHeight = "1800";
    p.HeightIncludesPallet = false;
    p.LengthOverhang = "30";
    p.WidthOverhang = "0";
    p.DrawingColour = MakeColour(12, 34, 56);
    return p;
}

Product BundleProduct(const std::string& code) {
    Product p;
    p.Code = code;
    p.BundleLength = "410";
    p.BundleWidth = "300";
    p.BundleHeight = "100";
    p.BundleKg = "12.5";
    p.PalletLength = "1200";
    p.PalletWidth = "800";
    p.MaxHeight = "2000";
    return p;
}

// "P7": a code of a prefix and a number.
std::string Code(std::string prefix, int number) {
    prefix += std::to_string(number);
    return prefix;
}

class CatalogueFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string path = dir.filePath("stowly/catalogue.sqlite").toStdString();
};

// The tests every engine must pass alike: a SQLite file, and a database of the private
// PostgreSQL cluster (skipped where PostgreSQL is not installed).
class EveryEngine : public ::testing::TestWithParam<DatabaseEngine> {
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
    // Runs statements on the database outside the catalogue's code.
    void Execute(const QStringList& statements) {
        {
            QSqlDatabase db = AddConnection(ParseDatabaseName(path), "direct", 5000);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            for (const QString& statement : statements)
                EXPECT_TRUE(q.exec(statement))
                    << statement.toStdString() << ": " << q.lastError().text().toStdString();
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("direct");
    }
    QTemporaryDir dir;
    std::string path = dir.filePath("stowly/catalogue.sqlite").toStdString();
};

std::string EngineName(const ::testing::TestParamInfo<DatabaseEngine>& info) {
    return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryEngine,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         EngineName);

TEST_P(EveryEngine, KeepsEveryMemberOfAProductAcrossOpenings) {
    {
        Catalogue catalogue(path, CatalogueAccess::Change);
        catalogue.Save(BoxProduct());
        catalogue.Save(BundleProduct("B-2"));
    }
    const Catalogue catalogue(path, CatalogueAccess::Read);
    EXPECT_EQ(catalogue.Find("A-1507"), BoxProduct());
    EXPECT_EQ(catalogue.Find("B-2"), BundleProduct("B-2"));
    EXPECT_EQ(catalogue.Find("a-1507"), std::nullopt) << "codes are matched exactly";
    EXPECT_EQ(catalogue.Find("C-3"), std::nullopt);
}

TEST_P(EveryEngine, ListsByCodeSearchesAndReplacesAndRemoves) {
    Catalogue catalogue(path, CatalogueAccess::Change);
    for (const char* code : {"C-3", "A-1", "B-2"})
        catalogue.Save(BundleProduct(code));
    Product named = BundleProduct("B-2");
    named.Name = "Лоток";
    named.Customer = "ООО Ромашка";
    catalogue.Save(named); // the same code: replaced, not added
    std::vector<std::string> codes;
    for (const Product& p : catalogue.List())
        codes.push_back(p.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"A-1", "B-2", "C-3"}));
    EXPECT_EQ(catalogue.Find("B-2")->Name, "Лоток");
    // The search looks at the code, the name and the customer, in any letter case.
    struct Search {
        const char* Text;
        std::size_t Found;
    };
    Product yo = BundleProduct("Ё-7");
    yo.Name = "Лоток для ёлочных игрушек";
    yo.Customer = "ООО «Берёза» 100%_";
    catalogue.Save(yo);
    // The database narrows a search down by its own text; what it finds is what the search
    // compares, whatever the letter case, "е" or "ё", or LIKE's own wildcards.
    for (const Search& s :
         {Search{"ромашка", 1}, Search{"лоТОК", 2}, Search{"c-3", 1}, Search{"-", 4},
          Search{"нет такого", 0}, Search{"ЕЛОЧН", 1}, Search{"берёза", 1}, Search{"е-7", 1},
          Search{"%", 1}, Search{"0%_", 1}, Search{"_", 1}, Search{"A_1", 0}, Search{"A%1", 0},
          Search{"\\", 0}, Search{"игрушек\nооо", 0}}) {
        EXPECT_EQ(catalogue.List(s.Text).size(), s.Found) << s.Text;
    }
    EXPECT_TRUE(catalogue.Remove("A-1"));
    EXPECT_FALSE(catalogue.Remove("A-1"));
    EXPECT_EQ(catalogue.List().size(), 3u);
}

TEST_P(EveryEngine, ReplacingUnderAnotherCodeMovesTheProductInOneChange) {
    Catalogue catalogue(path, CatalogueAccess::Change);
    for (const char* code : {"A-1", "B-2"})
        catalogue.Save(BundleProduct(code));
    Product renamed = BundleProduct("A-9");
    renamed.Name = "Лоток";
    catalogue.Replace("A-1", renamed);
    EXPECT_EQ(catalogue.Find("A-1"), std::nullopt);
    EXPECT_EQ(catalogue.Find("A-9"), renamed);
    // Onto a code that is taken: that product is replaced, the old code is gone.
    catalogue.Replace("A-9", BundleProduct("B-2"));
    EXPECT_EQ(catalogue.Find("A-9"), std::nullopt);
    EXPECT_EQ(catalogue.List().size(), 1u);
    // A replacement refused leaves the product where it was.
    EXPECT_THROW(catalogue.Replace("B-2", BundleProduct("")), CatalogueError);
    EXPECT_EQ(catalogue.Find("B-2"), BundleProduct("B-2"));
}

TEST_P(EveryEngine, EachSaveGivesTheRowItsNextVersion) {
    Catalogue catalogue(path, CatalogueAccess::Change);
    catalogue.Save(BundleProduct("A-1"));
    EXPECT_EQ(catalogue.Find("A-1")->Version.Number, 1);
    Product edited = *catalogue.Find("A-1");
    edited.Name = "Лоток";
    catalogue.Save(edited);
    EXPECT_EQ(catalogue.Find("A-1")->Version.Number, 2);
    catalogue.Save(BundleProduct("A-1")); // without a version: saved over whatever is there
    EXPECT_EQ(catalogue.Find("A-1")->Version.Number, 3);
    EXPECT_EQ(catalogue.List().front().Version.Number, 3);
    catalogue.Replace("A-1", BundleProduct("A-2"));
    EXPECT_EQ(catalogue.Find("A-2")->Version.Number, 1);
}

// Two planners edit one product: the second to save, having read it before the first saved,
// is refused with nothing changed, whatever the first did to it.
struct StaleEdit {
    const char* Name;
    // What the other planner does between the read and the save.
    std::function<void(Catalogue&)> Meanwhile;
    // The stale save.
    std::function<void(Catalogue&, const Product& read)> Save;
};

TEST_P(EveryEngine, ASaveFromAnOlderVersionIsRefusedAndChangesNothing) {
    const auto otherEdits = [](Catalogue& c) {
        Product other = *c.Find("A-1");
        other.Name = "Чужая правка";
        c.Save(other);
    };
    const auto mine = [](const Product& read) {
        Product edited = read;
        edited.Name = "Моя правка";
        return edited;
    };
    const StaleEdit cases[] = {
        {"edited meanwhile, saved", otherEdits,
         [&](Catalogue& c, const Product& read) { c.Save(mine(read)); }},
        {"removed meanwhile, saved", [](Catalogue& c) { c.Remove("A-1"); },
         [&](Catalogue& c, const Product& read) { c.Save(mine(read)); }},
        {"edited meanwhile, saved with others at once", otherEdits,
         [&](Catalogue& c, const Product& read) {
             c.SaveAll({BundleProduct("N-1"), mine(read), BundleProduct("N-2")});
         }},
        // The product form's way: both planners save through Replace under the code they read.
        {"edited in the form meanwhile, saved from the form",
         [](Catalogue& c) {
             Product other = *c.Find("A-1");
             other.Name = "Чужая правка";
             c.Replace("A-1", other);
         },
         [&](Catalogue& c, const Product& read) { c.Replace("A-1", mine(read)); }},
        {"edited meanwhile, moved to another code", otherEdits,
         [&](Catalogue& c, const Product& read) {
             Product moved = mine(read);
             moved.Code = "A-9";
             c.Replace("A-1", moved);
         }},
    };
    int n = 0;
    for (const StaleEdit& c : cases) {
        SCOPED_TRACE(c.Name);
        if (GetParam() == DatabaseEngine::Sqlite)
            path = dir.filePath(QString("stale%1.sqlite").arg(++n)).toStdString();
        else
            path = PrivateCluster::Shared()->NewDatabase();
        Catalogue first(path, CatalogueAccess::Change), second(path, CatalogueAccess::Change);
        first.Save(BundleProduct("A-1"));
        const Product read = *second.Find("A-1");
        c.Meanwhile(first);
        const std::vector<Product> before = first.List();
        try {
            c.Save(second, read);
            ADD_FAILURE() << "saved over the other planner's change";
        } catch (const CatalogueConflict& conflict) {
            EXPECT_NE(std::string(conflict.what()).find("'A-1'"), std::string::npos)
                << conflict.what();
            EXPECT_NE(std::string(conflict.what()).find("другим пользователем"), std::string::npos)
                << conflict.what();
        }
        const std::vector<Product> after = first.List();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k) {
            EXPECT_EQ(after[k], before[k]);
            EXPECT_EQ(after[k].Version.Number, before[k].Version.Number);
        }
    }
}

// A catalogue made by the program before row versions (schema 1) is moved on when opened for
// changes: its products are kept, at the first version.
TEST_P(EveryEngine, AnOlderSchemaIsMovedOnKeepingItsProducts) {
    QStringList columns;
    for (const ProductTextField& field : ProductTextFields)
        columns << QString(field.Name) +
                       (QString(field.Name) == "code" ? " TEXT PRIMARY KEY" : " TEXT NOT NULL");
    columns << "height_includes_pallet INTEGER NOT NULL"
            << "colour BIGINT NOT NULL";
    QStringList made = {"CREATE TABLE products (" + columns.join(", ") + ")",
                        "CREATE TABLE sscc_serials (prefix TEXT PRIMARY KEY NOT NULL, next "
                        "BIGINT NOT NULL)",
                        "INSERT INTO products (code, name, customer, bundle_length, bundle_width, "
                        "bundle_height, box_length, box_width, box_height, flute_profile, "
                        "boxes_per_bundle, box_grams, bundle_kg, pallet_name, pallet_length, "
                        "pallet_width, tare_kg, max_height, length_overhang, width_overhang, "
                        "height_includes_pallet, colour) VALUES ('OLD-1', 'Лоток', '', '410', "
                        "'300', '100', '', '', '', '', '', '', '', '', '1200', '800', '', "
                        "'2000', '', '', 1, 12632256)",
                        "INSERT INTO sscc_serials VALUES ('4006381', 7)"};
    if (GetParam() == DatabaseEngine::Sqlite) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        made << "PRAGMA application_id=1400141676"
             << "PRAGMA user_version=1";
    } else {
        made << "CREATE TABLE catalogue_schema (application INTEGER NOT NULL, version INTEGER "
                "NOT NULL)"
             << "INSERT INTO catalogue_schema VALUES (1400141676, 1)";
    }
    Execute(made);
    {
        const Catalogue reader(path, CatalogueAccess::Read);
        EXPECT_EQ(reader.StoredSchemaVersion(), 1) << "reading moves nothing on";
        ASSERT_TRUE(reader.Find("OLD-1"));
        EXPECT_EQ(reader.Find("OLD-1")->Name, "Лоток");
    }
    Catalogue catalogue(path, CatalogueAccess::Change);
    EXPECT_EQ(catalogue.StoredSchemaVersion(), Catalogue::SchemaVersion);
    // The products that were there are found by the search as the ones saved since are.
    EXPECT_EQ(catalogue.List("ЛОТОК").size(), 1u);
    EXPECT_EQ(catalogue.List("old-").size(), 1u);
    Product old = *catalogue.Find("OLD-1");
    EXPECT_EQ(old.Version.Number, 1);
    old.Name = "Лоток 2";
    catalogue.Save(old);
    EXPECT_EQ(catalogue.Find("OLD-1")->Version.Number, 2);
    // A planner's file goes on numbering where it stood; a plant's database moves on to the
    // next digit of its own, away from the planners' files that numbered alongside it.
    EXPECT_EQ(TakeSsccSerials(path, "4006381", 1),
              GetParam() == DatabaseEngine::Sqlite ? 7 : SsccRangeSize("4006381"));
    catalogue.Save(BundleProduct("NEW-1"));
    EXPECT_EQ(catalogue.List("-1").size(), 2u);
}

// A catalogue a newer program has moved on is refused, for reading and for changes, and left
// as it was.
TEST_P(EveryEngine, ANewerSchemaIsRefused) {
    { Catalogue(path, CatalogueAccess::Change).Save(BundleProduct("A-1")); }
    Execute({GetParam() == DatabaseEngine::Sqlite ? "PRAGMA user_version=99"
                                                  : "UPDATE catalogue_schema SET version = 99"});
    for (const CatalogueAccess access : {CatalogueAccess::Read, CatalogueAccess::Change}) {
        try {
            Catalogue catalogue(path, access);
            ADD_FAILURE() << "opened";
        } catch (const CatalogueError& error) {
            EXPECT_NE(std::string(error.what()).find("более новой версией"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(TakeSsccSerials(path, "4006381", 1), CatalogueError);
}

// How long the planners below save at once: a few seconds in every run of the suite, longer
// where STOWLY_PLANNERS_SECONDS asks (ctest runs it a full minute on PostgreSQL).
std::chrono::seconds PlannersSaving() {
    const char* asked = std::getenv("STOWLY_PLANNERS_SECONDS");
    const int seconds = asked != nullptr ? std::atoi(asked) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 3);
}

// Four planners at once: each edits shared products (counting its saves in the product's name)
// and adds products of its own. A save that reports success is there, a conflict is reported
// rather than lost or silently applied: each product's count ends equal to the saves reported
// for it.
TEST_P(EveryEngine, PlannersSavingAtOnceLoseNothingAndHearOfEveryConflict) {
    constexpr int Planners = 4, Shared = 3;
    {
        Catalogue catalogue(path, CatalogueAccess::Change);
        for (int k = 0; k < Shared; ++k) {
            Product product = BundleProduct(Code("S", k));
            product.Name = "0";
            catalogue.Save(product);
        }
    }
    std::atomic<int> saves[Shared] = {}, conflicts{0}, failures{0};
    std::vector<std::vector<std::string>> added(Planners);
    const auto until = std::chrono::steady_clock::now() + PlannersSaving();
    std::vector<std::thread> planners;
    for (int who = 0; who < Planners; ++who)
        planners.emplace_back([&, who] {
            try {
                Catalogue catalogue(path, CatalogueAccess::Change, 30000);
                for (int n = 0; std::chrono::steady_clock::now() < until; ++n) {
                    const int k = (n + who) % Shared;
                    Product product = *catalogue.Find(Code("S", k));
                    product.Name = std::to_string(std::stoi(product.Name) + 1);
                    try {
                        catalogue.Save(product);
                        ++saves[k];
                    } catch (const CatalogueConflict&) {
                        ++conflicts;
                    }
                    if (n % 4 == 0) {
                        added[who].push_back(Code("T" + std::to_string(who) + "-", n));
                        catalogue.Save(BundleProduct(added[who].back()));
                    }
                }
            } catch (const std::exception& failure) {
                ++failures;
                ADD_FAILURE() << failure.what();
            }
        });
    for (std::thread& planner : planners)
        planner.join();
    EXPECT_EQ(failures, 0);
    const Catalogue catalogue(path, CatalogueAccess::Read);
    int total = 0;
    for (int k = 0; k < Shared; ++k) {
        const Product product = *catalogue.Find(Code("S", k));
        EXPECT_EQ(product.Name, std::to_string(saves[k])) << Code("S", k);
        EXPECT_EQ(product.Version.Number, saves[k] + 1);
        total += saves[k];
    }
    // Read at once: a minute's run adds thousands.
    std::set<std::string> stored;
    for (const Product& product : catalogue.List())
        stored.insert(product.Code);
    for (const auto& codes : added)
        for (const std::string& code : codes)
            EXPECT_TRUE(stored.contains(code)) << code << " was saved and is gone";
    RecordProperty("seconds", static_cast<int>(PlannersSaving().count()));
    RecordProperty("saves", total);
    RecordProperty("conflicts", conflicts.load());
}

// A plant's IT may keep the catalogue in a schema of its own, found through the search path.
TEST(CatalogueOnPostgresql, LivesInTheSchemaOfTheSearchPath) {
    PrivateCluster* cluster = PrivateCluster::Shared();
    if (cluster == nullptr)
        GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
    const std::string name = cluster->NewDatabase();
    const std::string database = ParseDatabaseName(name).Database;
    ASSERT_TRUE(cluster->Sql(database, "CREATE SCHEMA plant"));
    ASSERT_TRUE(cluster->Sql(database, "ALTER DATABASE " + database + " SET search_path = plant"));
    {
        Catalogue catalogue(name, CatalogueAccess::Change);
        catalogue.Save(BundleProduct("A-1"));
    }
    EXPECT_EQ(TakeSsccSerials(name, "4006381", 2), SsccRangeSize("4006381"));
    const Catalogue catalogue(name, CatalogueAccess::Read);
    EXPECT_EQ(catalogue.List().size(), 1u);
    EXPECT_EQ(catalogue.Find("A-1"), BundleProduct("A-1"));
    EXPECT_EQ(catalogue.SerialCounters(), (std::vector<SerialCounter>{{"4006381", 2, 1, true}}));
    std::string tables;
    ASSERT_TRUE(cluster->Sql(database,
                             "SELECT string_agg(schemaname || '.' || tablename, ' ' ORDER BY "
                             "tablename) FROM pg_tables WHERE tablename = 'products'",
                             &tables));
    EXPECT_EQ(tables, "plant.products\n");
}

TEST_P(EveryEngine, AnEmptyCodeIsRefused) {
    Catalogue catalogue(path, CatalogueAccess::Change);
    EXPECT_THROW(catalogue.Save(BundleProduct("")), CatalogueError);
    EXPECT_TRUE(catalogue.List().empty());
}

TEST_F(CatalogueFile, CarriesItsSchemaVersionAndMarkInTheFile) {
    { Catalogue catalogue(path, CatalogueAccess::Change); }
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
    db.setDatabaseName(QString::fromStdString(path));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA user_version") && q.next());
        EXPECT_EQ(q.value(0).toInt(), Catalogue::SchemaVersion);
        ASSERT_TRUE(q.exec("PRAGMA application_id") && q.next());
        EXPECT_NE(q.value(0).toInt(), 0);
        ASSERT_TRUE(q.exec("PRAGMA journal_mode") && q.next());
        EXPECT_EQ(q.value(0).toString(), "wal");
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("probe");
}

TEST_F(CatalogueFile, ReadingNeverMakesAFileAndAnEmptyCodeIsRefused) {
    EXPECT_THROW(Catalogue(path, CatalogueAccess::Read), CatalogueError);
    EXPECT_FALSE(std::filesystem::exists(path));
    Catalogue catalogue(path, CatalogueAccess::Change);
    EXPECT_THROW(catalogue.Save(BundleProduct("")), CatalogueError);
    EXPECT_TRUE(catalogue.List().empty());
}

// A file that is not a catalogue this program may write: refused with a message that says
// why, whether opened to read or to change, and left byte for byte as it was.
struct RefusedFile {
    const char* Name;
    std::function<void(const std::string& path)> Make;
    const char* Reason;
};

void MakeSqlite(const std::string& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& statement : statements)
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("maker");
}

TEST_F(CatalogueFile, RefusesAFileItMustNotWriteAndLeavesItAsItWas) {
    const std::string full = dir.filePath("full.sqlite").toStdString();
    {
        Catalogue catalogue(full, CatalogueAccess::Change);
        for (int i = 0; i < 200; ++i)
            catalogue.Save(BundleProduct(Code("P", i)));
    }
    const std::string whole = Bytes(full);
    const RefusedFile cases[] = {
        {"text", [](const std::string& p) { WriteBytes(p, "code;name\nA-1;Ящик\n"); }, "поврежден"},
        {"random bytes",
         [](const std::string& p) {
             std::string bytes(8192, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
             WriteBytes(p, bytes);
         },
         "поврежден"},
        {"a catalogue cut short",
         [&](const std::string& p) { WriteBytes(p, whole.substr(0, whole.size() / 2)); },
         "поврежден"},
        {"a catalogue with its pages scrambled",
         [&](const std::string& p) {
             std::string bytes = whole;
             for (std::size_t i = 4096; i < bytes.size(); i += 7)
                 bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
             WriteBytes(p, bytes);
         },
         "поврежден"},
        {"another program's database",
         [](const std::string& p) {
             MakeSqlite(p, {"CREATE TABLE notes (text)", "INSERT INTO notes VALUES ('x')"});
         },
         "не каталог изделий"},
        {"a newer catalogue",
         [](const std::string& p) {
             MakeSqlite(p, {"CREATE TABLE products (code TEXT PRIMARY KEY)",
                            "PRAGMA application_id=1400141676", "PRAGMA user_version=99"});
         },
         "более новой версией"},
    };
    int n = 0;
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = dir.filePath(QString("refused%1.sqlite").arg(++n)).toStdString();
        c.Make(file);
        const std::string before = Bytes(file);
        for (const CatalogueAccess access : {CatalogueAccess::Read, CatalogueAccess::Change}) {
            try {
                Catalogue catalogue(file, access);
                ADD_FAILURE() << "opened";
            } catch (const CatalogueError& error) {
                EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos)
                    << error.what();
                EXPECT_NE(std::string(error.what()).find(file), std::string::npos)
                    << "names the file: " << error.what();
            }
        }
        EXPECT_EQ(Bytes(file), before) << "the file was written to";
    }
}

TEST_F(CatalogueFile, AReadOnlyFileIsReadButNeverWritten) {
    {
        Catalogue catalogue(path, CatalogueAccess::Change);
        catalogue.Save(BoxProduct());
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = Bytes(path);
    try {
        Catalogue catalogue(path, CatalogueAccess::Change);
        ADD_FAILURE() << "opened for changes";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find("только для чтения"), std::string::npos)
            << error.what();
    }
    const Catalogue catalogue(path, CatalogueAccess::Read);
    EXPECT_EQ(catalogue.Find("A-1507"), BoxProduct());
    EXPECT_THROW(const_cast<Catalogue&>(catalogue).Save(BundleProduct("X")), CatalogueError);
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(CatalogueFile, AFileLockedByAnotherProgramIsReportedAndNothingChanges) {
    {
        Catalogue catalogue(path, CatalogueAccess::Change);
        catalogue.Save(BundleProduct("A-1"));
    }
    Catalogue catalogue(path, CatalogueAccess::Change, 100);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec("BEGIN EXCLUSIVE"));
        try {
            catalogue.Save(BundleProduct("B-2"));
            ADD_FAILURE() << "saved past the lock";
        } catch (const CatalogueError& error) {
            EXPECT_NE(std::string(error.what()).find("открыт другой программой"), std::string::npos)
                << error.what();
        }
        ASSERT_TRUE(hold.exec("ROLLBACK"));
        hold.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    // The lock gone, the same catalogue saves again and the refused change never arrived.
    EXPECT_EQ(catalogue.Find("B-2"), std::nullopt);
    catalogue.Save(BundleProduct("C-3"));
    EXPECT_EQ(catalogue.List().size(), 2u);
}

// The catalogue_saver program, started on `path`; the codes it reported as committed.
struct Saver {
    QProcess process;
    std::vector<std::string> committed;
    void Start(const std::string& path, const std::string& prefix, int count) {
        process.start(
            STOWLY_CATALOGUE_SAVER,
            {QString::fromStdString(path), QString::fromStdString(prefix), QString::number(count)});
        ASSERT_TRUE(process.waitForStarted());
    }
    // Reads what it printed until it has reported `wanted` commits or has ended.
    void ReadUntil(std::size_t wanted) {
        while (committed.size() < wanted) {
            if (!process.canReadLine() && !process.waitForReadyRead(30000))
                break;
            while (process.canReadLine())
                committed.push_back(process.readLine().trimmed().toStdString());
        }
    }
};

// Killed with no chance to clean up while it saves one product after another, a program leaves
// a catalogue that opens, passes SQLite's check, and holds every product it had committed.
TEST_F(CatalogueFile, AProgramKilledWhileSavingLosesNothingItCommitted) {
    for (const int round : {1, 2, 3}) {
        SCOPED_TRACE(round);
        const std::string prefix = Code("R", round) + "-";
        Saver saver;
        saver.Start(path, prefix, 0);
        saver.ReadUntil(40 * static_cast<std::size_t>(round));
        ASSERT_GE(saver.committed.size(), 40u) << saver.process.readAllStandardError().data();
        ::kill(static_cast<pid_t>(saver.process.processId()), SIGKILL);
        ASSERT_TRUE(saver.process.waitForFinished());
        // What it printed after the last read was committed too.
        while (saver.process.canReadLine())
            saver.committed.push_back(saver.process.readLine().trimmed().toStdString());
        EXPECT_EQ(saver.process.exitStatus(), QProcess::CrashExit);

        Catalogue catalogue(path, CatalogueAccess::Change);
        for (const std::string& code : saver.committed) {
            const std::optional<Product> product = catalogue.Find(code);
            ASSERT_TRUE(product) << code << " was committed and is gone";
            EXPECT_EQ(product->Customer, "ООО «Заказчик»");
        }
        // And the catalogue takes changes again.
        catalogue.Save(BundleProduct(Code("after", round)));
    }
}

TEST_F(CatalogueFile, TwoProgramsSavingAtOnceKeepEveryProductOfBoth) {
    { Catalogue catalogue(path, CatalogueAccess::Change); }
    Saver first, second;
    first.Start(path, "L", 150);
    second.Start(path, "R", 150);
    first.ReadUntil(150);
    second.ReadUntil(150);
    ASSERT_TRUE(first.process.waitForFinished());
    ASSERT_TRUE(second.process.waitForFinished());
    EXPECT_EQ(first.process.exitCode(), 0) << first.process.readAllStandardError().data();
    EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardError().data();
    const Catalogue catalogue(path, CatalogueAccess::Read);
    const std::vector<Product> products = catalogue.List();
    std::set<std::string> codes;
    for (const Product& p : products)
        codes.insert(p.Code);
    EXPECT_EQ(codes.size(), 300u);
    for (int i = 1; i <= 150; ++i) {
        EXPECT_TRUE(codes.contains(Code("L", i)));
        EXPECT_TRUE(codes.contains(Code("R", i)));
    }
}

// Several programs saving into a catalogue that does not exist yet, and one reading it: the
// first to take the write lock makes the schema, the others wait for it and save after it;
// every save lands and the reader sees the catalogue before it or after it, never half made.
TEST_F(CatalogueFile, ProgramsCreatingOneCatalogueAtOnceLoseNoSave) {
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        const std::string file = dir.filePath(QString("new%1/c.sqlite").arg(round)).toStdString();
        std::vector<std::unique_ptr<Saver>> savers;
        for (int k = 0; k < 4; ++k) {
            savers.push_back(std::make_unique<Saver>());
            savers.back()->Start(file, Code("S", k) + "-", 1);
        }
        QProcess reader;
        reader.start(STOWLY_CATALOGUE_SAVER, {QString::fromStdString(file), "-", "list"});
        ASSERT_TRUE(reader.waitForStarted());
        for (const auto& saver : savers) {
            ASSERT_TRUE(saver->process.waitForFinished(60000));
            EXPECT_EQ(saver->process.exitCode(), 0)
                << saver->process.readAllStandardError().toStdString();
        }
        ASSERT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        std::set<std::string> codes;
        for (const Product& p : StoredProducts(file))
            codes.insert(p.Code);
        EXPECT_EQ(codes, (std::set<std::string>{"S0-1", "S1-1", "S2-1", "S3-1"}));
    }
}

// Reading asks nothing of the folder: a catalogue in a folder nobody may write is listed
// (by a user other than the superuser, whom no permission stops).
TEST_F(CatalogueFile, AReadOnlyCatalogueInAReadOnlyFolderIsListed) {
    if (::geteuid() != 0 && ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs setpriv";
    {
        Catalogue catalogue(path, CatalogueAccess::Change);
        catalogue.Save(BoxProduct());
        catalogue.Save(BundleProduct("B-2"));
    }
    const std::string folder = std::filesystem::path(path).parent_path();
    ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const std::string before = Bytes(path);
    QProcess reader;
    QString program = STOWLY_CATALOGUE_SAVER;
    QStringList arguments = {QString::fromStdString(path), "-", "list"};
    if (::geteuid() == 0) {
        // The superuser would pass every permission check; the reader runs as nobody.
        arguments.prepend(program);
        arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + arguments;
        program = "/usr/bin/setpriv";
    }
    reader.start(program, arguments);
    ASSERT_TRUE(reader.waitForFinished(60000));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(reader.readAllStandardOutput().toStdString(), "A-1507\nB-2\n");
    EXPECT_EQ(Bytes(path), before);
}

// Only a regular file holds a catalogue: a pipe (which would hold the open forever), a folder
// and a device are refused at once, for reading and for changes, and left as they are.
TEST_F(CatalogueFile, AnythingButARegularFileIsRefusedAtOnce) {
    const std::string pipe = dir.filePath("pipe.sqlite").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = dir.filePath("folder.sqlite").toStdString();
    std::filesystem::create_directory(folder);
    // Should the pipe be opened after all, a writer that comes and goes ends the wait, so the
    // test fails instead of hanging.
    std::atomic<bool> done{false};
    std::thread unblock([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!done) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    for (const std::string& file : {pipe, folder, std::string("/dev/null")}) {
        SCOPED_TRACE(file);
        for (const CatalogueAccess access : {CatalogueAccess::Read, CatalogueAccess::Change}) {
            try {
                Catalogue catalogue(file, access);
                ADD_FAILURE() << "opened";
            } catch (const CatalogueError& error) {
                EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
                EXPECT_NE(std::string(error.what()).find("не обычный файл"), std::string::npos)
                    << error.what();
            }
        }
        EXPECT_THROW(StoredProducts(file), CatalogueError);
    }
    done = true;
    unblock.join();
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(Catalogue, LivesInTheUsersDataDirectory) {
    const std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/of/user", 1);
    EXPECT_EQ(Catalogue::DefaultPath(), "/data/of/user/stowly/catalogue.sqlite");
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/planner", 1);
    EXPECT_EQ(Catalogue::DefaultPath(), "/home/planner/.local/share/stowly/catalogue.sqlite");
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

// The search matches code, name and customer whatever the case, and "е" and "ё" alike either way
// round: planners type "Ежик" for "Ёжик" and the other way.
TEST(Catalogue, SearchTakesEAndYoAlike) {
    Product product;
    product.Code = "Ё-12";
    product.Name = "Лоток для ёлочных игрушек";
    product.Customer = "ООО «Берёза»";
    const struct {
        const char* search;
        bool found;
    } cases[] = {
        {"", true},         {"елочн", true},  {"ЁЛОЧН", true},
        {"береза", true},   {"БЕРЁЗА", true}, {"е-12", true},
        {"ё-12", true},     {"ель", false},   {"Лоток для ел", true},
        {"Ромашка", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductMatches(product, c.search), c.found) << c.search;
}

} // namespace
