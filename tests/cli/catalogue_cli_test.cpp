/*
 * Drives the command-line report through Report with catalogue options and checks what it prints
 * and refuses. A product saved with --save-product must report the same as its options typed
 * again, and options given beside --product must win over what the product holds. Listing, CSV
 * export and import must work all or nothing, and failures must exit with status 2 and a message
 * naming the file and the reason. CatalogueOptions puts a file in a temporary directory first in
 * every run, so the runs of one test share that catalogue. The last tests point XDG_DATA_HOME at a
 * fresh folder, or use a database of the shared PostgreSQL cluster and are skipped where there is
 * none.
 */
#include "tests/cli/runreport.h"
#include "tests/support/privatecluster.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// the stream then yields no characters.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each test gets its own temporary directory, and with it a catalogue path that does not exist
// until a run saves into it.
class CatalogueOptions : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string file = dir.filePath("catalogue.sqlite").toStdString();
    // The refusal cases below put a second --catalogue at the end and expect it to take over from
    // this one, so the fixture's file must come first.
    Outcome Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--catalogue", file});
        return Report(arguments);
    }
};

// A product saved from options reports exactly as those options typed again, and options
// beside --product replace what it holds.
TEST_F(CatalogueOptions, AProductReportsAsItsInputsTypedByHand) {
    // Typed holds what is saved as the product. Later holds options that belong only to the
    // report, such as quantities or --json, and is added both after the typed options and after
    // --product.
    struct Case {
        std::vector<std::string> Typed, Later;
    };
    const Case cases[] = {
        {{"410x300x100", "--pallet", "EUR2", "--overhang", "30x0", "--bundle-weight", "12.5"},
         {"--bundles", "1000"}},
        {{"--box", "400x300x200", "--per-bundle", "10", "--profile", "C", "--box-weight", "350"},
         {"--boxes", "1001"}},
        {{"600x400x150", "--max-height", "1500", "--height-without-pallet", "--color", "red",
          "--pallet", "1100x1100"},
         {"--bundles", "40", "--json"}},
    };
    // Codes run P1, P2, P3 in the order of the cases; the check after the loop relies on P1 being
    // the first case, the EUR2 bundle with a 30x0 overhang and 12.5 kg.
    int n = 0;
    for (const Case& c : cases) {
        std::string code = "P";
        code += std::to_string(++n);
        std::vector<std::string> save = c.Typed;
        save.insert(save.end(), {"--save-product", code});
        // The output with --save-product must equal the output of the same options alone: saving
        // may not change the report.
        const Outcome saved = Run(save);
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(saved.out, Run(c.Typed).out) << "saving changes the report";

        // The same Later options follow both lists, so the two reports differ only in whether the
        // product's inputs were typed or read back from the catalogue.
        std::vector<std::string> typed = c.Typed, fromProduct = {"--product", code};
        typed.insert(typed.end(), c.Later.begin(), c.Later.end());
        fromProduct.insert(fromProduct.end(), c.Later.begin(), c.Later.end());
        const Outcome expected = Run(typed), got = Run(fromProduct);
        ASSERT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(got.out, expected.out) << code;

        // An option beside the product wins over it.
        typed.insert(typed.end(), {"--max-height", "1200", "--overhang", "0x20"});
        // These come after the product in the list, so the 1200 height and the 0x20 overhang must
        // override the saved values for the two reports to match.
        fromProduct.insert(fromProduct.end(), {"--max-height", "1200", "--overhang", "0x20"});
        EXPECT_EQ(Run(fromProduct).out, Run(typed).out) << code;
    }
    // A bundle given beside a product replaces its sizes and keeps the rest.
    EXPECT_EQ(
        Run({"--product", "P1", "500x300x200"}).out,
        Run({"500x300x200", "--pallet", "EUR2", "--overhang", "30x0", "--bundle-weight", "12.5"})
            .out);
}

// The expected listing puts A-1 before B-2 though B-2 was saved first. Each row holds code, name,
// customer and the bundle or box, separated by tabs, with an empty field left between tabs where
// nothing was given.
TEST_F(CatalogueOptions, ListsTheProductsWithTheirNamesAndCustomers) {
    ASSERT_EQ(Run({"600x400x300", "--save-product", "B-2", "--name", "Лоток"}).status, 0);
    ASSERT_EQ(Run({"--box", "400x300x200", "--per-bundle", "10", "--save-product", "A-1",
                   "--customer", "ООО «Ромашка»"})
                  .status,
              0);
    const Outcome listed = Run({"--list-products"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "A-1\t\tООО «Ромашка»\tящик 400x300x200\n"
                          "B-2\tЛоток\t\tпачка 600x400x300\n");
    // Saved again under its code, the product is replaced with the name it had kept.
    ASSERT_EQ(Run({"--product", "B-2", "--max-height", "1500", "--save-product", "B-2"}).status, 0);
    EXPECT_EQ(Run({"--list-products"}).out, listed.out);
    // The 1500 mm limit is now stored with B-2, so its report must differ from the bare bundle's.
    EXPECT_NE(Run({"--product", "B-2"}).out, Run({"600x400x300"}).out);
}

// Every case must exit with status 2 and a message containing its text; the cases cover a bad
// product, options that need --save-product or labels, a file that is not a database, and a
// missing catalogue.
TEST_F(CatalogueOptions, RefusesWhatItCannotDoWithAMessage) {
    ASSERT_EQ(Run({"600x400x300", "--save-product", "B-2"}).status, 0);
    // Plain text under a .sqlite name, so the catalogue code meets a file it cannot open as a
    // database.
    std::ofstream(dir.filePath("bad.sqlite").toStdString()) << "not a database at all";
    const std::string bad = dir.filePath("bad.sqlite").toStdString();
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    const Case cases[] = {
        {{"--product", "X-9"}, "stowly-cli: no product 'X-9' in the catalogue"},
        {{"600x400x300", "--name", "Лоток"}, "stowly-cli: --name Лоток: names the product saved"},
        {{"600x400x300", "--customer", "ООО"}, "stowly-cli: --customer ООО: goes on the labels"},
        {{"600x400x300", "--save-product", ""}, "stowly-cli: у изделия должен быть код"},
        // A bundle no layer of its pallet holds, as the form and the import refuse it.
        {{"2010x1414x100", "--pallet", "EUR", "--save-product", "B-9"},
         "stowly-cli: пачка не помещается на поддон (bundle_length); изделие 'B-9' не сохранено"},
        {{"600x400x300", "--save-product", "C", "--catalogue", bad}, "поврежден"},
        {{"--list-products", "--catalogue", bad}, "поврежден"},
        {{"--export-products", dir.filePath("out.csv").toStdString(), "--catalogue", bad},
         "поврежден"},
        {{"--list-products", "--catalogue", dir.filePath("none.sqlite").toStdString()},
         "такого файла нет"},
    };
    for (const Case& c : cases) {
        const Outcome r = Run(c.Arguments);
        EXPECT_EQ(r.status, 2) << c.Message;
        EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
    }
    // Refusals must leave the damaged file byte for byte as written, the refused B-9 unsaved, and
    // no out.csv from the export that failed.
    EXPECT_EQ(ReadBytes(bad), "not a database at all");
    EXPECT_NE(Run({"--product", "B-9"}).status, 0) << "a product refused was stored";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.csv"))) << "an export that failed";
}

// The export of the fixture's catalogue, imported into a fresh file, must list and report the
// same; then a CSV with one good row and one bad row must be refused whole.
TEST_F(CatalogueOptions, ExportsAndImportsAllOrNothing) {
    ASSERT_EQ(Run({"600x400x300", "--pallet", "EUR", "--save-product", "B-2"}).status, 0);
    ASSERT_EQ(Run({"--box", "400x300x200", "--per-bundle", "10", "--save-product", "A-1"}).status,
              0);
    const std::string csv = dir.filePath("products.csv").toStdString();
    ASSERT_EQ(Run({"--export-products", csv}).status, 0);
    const std::string other = dir.filePath("other.sqlite").toStdString();
    const Outcome imported = Report({"--catalogue", other, "--import-products", csv});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "imported 2 products\n");
    EXPECT_EQ(Report({"--catalogue", other, "--list-products"}).out, Run({"--list-products"}).out);
    EXPECT_EQ(Report({"--catalogue", other, "--product", "A-1", "--json"}).out,
              Run({"--product", "A-1", "--json"}).out);

    const std::string bad = dir.filePath("bad.csv").toStdString();
    // Counting the header, row 2 is N-1, which is valid, and row 3 is N-2, whose width 'x' is not
    // an integer; neither may be kept.
    std::ofstream(bad) << "code;bundle_length;bundle_width;bundle_height\nN-1;600;400;300\n"
                          "N-2;600;x;300\n";
    const Outcome refused = Report({"--catalogue", other, "--import-products", bad});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("bad.csv: строка 3, столбец bundle_width: 'x': не целое число\n"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("nothing was imported"), std::string::npos) << refused.err;
    EXPECT_EQ(Report({"--catalogue", other, "--product", "N-1"}).status, 2)
        << "a good row of a refused file was imported";
}

// Before the first product is saved the user's own catalogue does not exist yet: it is listed
// and exported as an empty one, and nothing is created by reading it.
// Every message names its file, and the line and column where there is one, with the reason
// in the program's own words: no driver's or library's wording.
TEST_F(CatalogueOptions, MessagesSayWhatAndWhere) {
    // Each case must fail with status 2 and contain the path and the reason, with none of the
    // driver's or library's own phrases.
    ASSERT_EQ(Run({"410x300x100", "--save-product", "L-410"}).status, 0);
    const std::string list = dir.filePath("orders.csv").toStdString();
    std::ofstream(list) << "code;quantity\nL-410;10\n";
    const std::string products = dir.filePath("products.csv").toStdString();
    // 1e308 reads as a number but is not an integer, and it sits on row 3 counting the header, so
    // the message must name that row and the bundle_length column.
    std::ofstream(products) << "code;bundle_length;bundle_width;bundle_height\n"
                               "A;600;400;300\n"
                               "B;1e308;400;300\n";
    const std::string missing = dir.filePath("nowhere.csv").toStdString();
    const std::string folder = dir.path().toStdString();
    // A misspelt catalogue path given with --orders must be reported as a missing file, not
    // created.
    const std::string typo = dir.filePath("catalouge.sqlite").toStdString();
    // The folder does not exist, so the PDF cannot be written and the message must give the path
    // followed by the system's wording.
    const std::string pdf = dir.filePath("no-folder/x.pdf").toStdString();
    struct Case {
        std::vector<std::string> Arguments;
        std::vector<std::string> Says;
    };
    const Case cases[] = {
        {{"--catalogue", file, "--orders", folder}, {folder, "Is a directory"}},
        {{"--catalogue", typo, "--orders", list}, {typo, "такого файла нет"}},
        {{"--catalogue", file, "--import-products", missing}, {missing, "No such file"}},
        {{"--catalogue", file, "--import-products", products},
         {products, "строка 3, столбец bundle_length: '1e308': не целое число"}},
        {{"410x300x100", "--pdf", pdf}, {pdf + ": No such file or directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.back());
        const Outcome r = Report(c.Arguments);
        EXPECT_EQ(r.status, 2);
        for (const std::string& says : c.Says)
            EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
        // Wording from the file streams, the SQL driver and the file layer must not reach the
        // message.
        for (const char* foreign : {"basic_filebuf", "Unable to fetch row", "Error opening"})
            EXPECT_EQ(r.err.find(foreign), std::string::npos) << r.err;
    }
}

// XDG_DATA_HOME is pointed at an empty temporary folder, so the user's catalogue is looked for
// there. It is set back before any expectation, so a failing check cannot leave it changed for
// later tests.
TEST(UsersOwnCatalogue, IsEmptyUntilTheFirstProductIsSaved) {
    QTemporaryDir data;
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const Outcome listed = Report({"--list-products"});
    const std::string csv = data.filePath("products.csv").toStdString();
    const Outcome exported = Report({"--export-products", csv});
    // Checked after the listing and the export but before the save: reading alone must not have
    // created the program's data folder.
    const bool created = QFileInfo::exists(data.filePath("stowly"));
    const Outcome saved = Report({"600x400x300", "--save-product", "B-2"});
    const Outcome listedAfter = Report({"--list-products"});
    qputenv("XDG_DATA_HOME", before);

    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "");
    EXPECT_EQ(exported.status, 0) << exported.err;
    // The first newline is the last byte, so the export holds exactly one line, the header.
    EXPECT_EQ(ReadBytes(csv).find('\n'), ReadBytes(csv).size() - 1) << "only the header row";
    EXPECT_FALSE(created);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(listedAfter.out, "B-2\t\t\tпачка 600x400x300\n");
}

} // namespace

namespace {

// --catalogue names a plant's PostgreSQL database as well as a file: a product saved there is
// listed and reports as its inputs typed by hand; a name of neither form is refused.
TEST(CatalogueOnPostgresql, ProductsAreSavedListedAndReported) {
    PrivateCluster* cluster = PrivateCluster::Shared();
    if (cluster == nullptr)
        GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
    // A fresh database for each run, so PG-1 cannot exist before the save.
    const std::string database = cluster->NewDatabase();
    ASSERT_FALSE(database.empty());
    const std::vector<std::string> typed = {"410x300x100", "--pallet", "EUR2"};
    std::vector<std::string> save = typed;
    save.insert(save.end(), {"--save-product", "PG-1", "--name", "Лоток", "--catalogue", database});
    const Outcome saved = Report(save);
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Outcome listed = Report({"--list-products", "--catalogue", database});
    EXPECT_EQ(listed.out, "PG-1\tЛоток\t\tпачка 410x300x100\n") << listed.err;
    const Outcome got = Report({"--product", "PG-1", "--catalogue", database});
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, Report(typed).out);
    // A URL with port 0 must be refused, with a message that mentions the port.
    const Outcome refused = Report({"--list-products", "--catalogue", "postgresql://db:0/x"});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("порт"), std::string::npos) << refused.err;
}

} // namespace
