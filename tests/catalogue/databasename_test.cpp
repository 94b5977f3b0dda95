#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DatabaseName Sqlite(const std::string& path) {
    DatabaseName name;
    name.Path = path;
    return name;
}

DatabaseName Postgresql(const std::string& host, int port, const std::string& user,
                        const std::string& database, const std::string& password = "") {
    DatabaseName name;
    name.Engine = DatabaseEngine::Postgresql;
    name.Host = host;
    name.Port = port;
    name.User = user;
    name.Database = database;
    name.Password = password;
    return name;
}

struct NameCase {
    const char* Text;
    DatabaseName Read;
    const char* Shown;
};

class ReadsDatabaseNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReadsDatabaseNames, IntoTheEngineAndItsParts) {
    const NameCase& c = GetParam();
    EXPECT_EQ(ParseDatabaseName(c.Text), c.Read);
    EXPECT_EQ(ParseDatabaseName(c.Text).Shown(), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReadsDatabaseNames,
    ::testing::Values(
        NameCase{"/var/lib/stowly/catalogue.sqlite", Sqlite("/var/lib/stowly/catalogue.sqlite"),
                 "/var/lib/stowly/catalogue.sqlite"},
        NameCase{"catalogue.sqlite", Sqlite("catalogue.sqlite"), "catalogue.sqlite"},
        NameCase{"sqlite:/srv/c.sqlite", Sqlite("/srv/c.sqlite"), "/srv/c.sqlite"},
        // A path that merely holds a colon or an equals sign later on is still a file.
        NameCase{"./host=x.sqlite", Sqlite("./host=x.sqlite"), "./host=x.sqlite"},
        NameCase{"C:catalogue", Sqlite("C:catalogue"), "C:catalogue"},
        NameCase{"postgresql://planner@db.plant:5433/stowly",
                 Postgresql("db.plant", 5433, "planner", "stowly"),
                 "postgresql://planner@db.plant:5433/stowly"},
        NameCase{"postgres://planner:s%40cret@10.0.0.5/stowly",
                 Postgresql("10.0.0.5", 0, "planner", "stowly", "s@cret"),
                 "postgresql://planner@10.0.0.5/stowly"},
        NameCase{"postgresql://[::1]:5432/stowly", Postgresql("::1", 5432, "", "stowly"),
                 "postgresql://[::1]:5432/stowly"},
        NameCase{"postgresql://%2Frun%2Fpostgresql/stowly",
                 Postgresql("/run/postgresql", 0, "", "stowly"),
                 "host=/run/postgresql dbname=stowly"},
        NameCase{"postgresql:///stowly?host=/tmp/pg&user=it",
                 Postgresql("/tmp/pg", 0, "it", "stowly"), "host=/tmp/pg dbname=stowly user=it"},
        NameCase{"host=/tmp/pg dbname=stowly", Postgresql("/tmp/pg", 0, "", "stowly"),
                 "host=/tmp/pg dbname=stowly"},
        NameCase{"  dbname = 'plant catalogue'  user=it port=6432 password='a \\'b'",
                 Postgresql("", 6432, "it", "plant catalogue", "a 'b"),
                 "postgresql://it@:6432/plant catalogue"}));

struct BadName {
    const char* Text;
    const char* Why;
};

class RefusesDatabaseNames : public ::testing::TestWithParam<BadName> {};

TEST_P(RefusesDatabaseNames, SayingWhatIsWrong) {
    const BadName& c = GetParam();
    try {
        ParseDatabaseName(c.Text);
        ADD_FAILURE() << "read";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find(c.Why), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos)
            << "shows a password: " << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RefusesDatabaseNames,
    ::testing::Values(BadName{"", "имя пустое"}, BadName{"sqlite:", "имя пустое"},
                      BadName{"postgresql://db.plant", "не названа база"},
                      BadName{"postgresql://db.plant:99999/stowly", "порт"},
                      BadName{"postgresql://db.plant:54x/stowly", "порт"},
                      BadName{"postgresql://[::1/stowly", "адрес сервера"},
                      BadName{"postgresql://db/st%zzowly", "%XX"},
                      BadName{"postgresql://db/stowly?sslmode=require", "sslmode"},
                      BadName{"host=/tmp dbname='stowly", "кавычка"},
                      BadName{"host=/tmp service=x dbname=stowly", "service"},
                      BadName{"host=/tmp user=it", "не названа база"},
                      BadName{"postgresql://it:s3cret@db.plant:99999/stowly", "порт"},
                      BadName{"host=/tmp user=it password='s3cret x'", "не названа база"},
                      BadName{"postgresql://db/stowly?password=s3cret&sslmode=1", "sslmode"}));

struct Masked {
    const char* Text;
    const char* Shown;
};

class MasksPasswords : public ::testing::TestWithParam<Masked> {};

// A name is shown as given, but for its password, whether it reads or not.
TEST_P(MasksPasswords, AndNothingElse) {
    EXPECT_EQ(MaskedDatabaseName(GetParam().Text), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MasksPasswords,
    ::testing::Values(Masked{"/srv/password=x.sqlite", "/srv/password=x.sqlite"},
                      Masked{"sqlite:password=x", "sqlite:password=x"},
                      Masked{"postgresql://planner@db.plant:5433/stowly",
                             "postgresql://planner@db.plant:5433/stowly"},
                      Masked{"postgresql://planner:s%40cr:et@db.plant:5433/stowly",
                             "postgresql://planner:***@db.plant:5433/stowly"},
                      Masked{"postgres://planner:pw@db.plant", "postgres://planner:***@db.plant"},
                      Masked{"postgresql:///stowly?host=/tmp&password=pw&user=it",
                             "postgresql:///stowly?host=/tmp&password=***&user=it"},
                      Masked{"host=/tmp dbname=stowly password=pw user=it",
                             "host=/tmp dbname=stowly password=*** user=it"},
                      Masked{"dbname=stowly password = 'a \\'b c' user=it",
                             "dbname=stowly password = *** user=it"},
                      Masked{"dbname=stowly password='unclosed", "dbname=stowly password=***"},
                      Masked{"dbname=stowly mypassword=x", "dbname=stowly mypassword=x"}));

} // namespace
