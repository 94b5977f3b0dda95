/*
 * Runs the command-line report to write floor files (pattern CSV and JSON, and label PDFs) and
 * checks what they hold. Centre and corner origins must differ by half a bundle's sides in both
 * formats. The best layer must be used when asked for, labels must come one page per pallet, and
 * SSCC barcodes must scan as printed and number on across runs through one catalogue file. Bad
 * input must be refused with a message and no file left behind. CsvRows requires CRLF line ends
 * and splits on plain commas with no quoting, and JsonFile expects an object at the top; the pages
 * are rendered and scanned through the report test helpers.
 */
#include "numbers/sscc.h"
#include "tests/cli/runreport.h"
#include "tests/report/pdftools.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each line must end in CRLF; the carriage return is dropped, and the line is split on every
// comma, since the files hold no quoted fields.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.empty() || line.back() != '\r') << "not a CRLF line: " << line;
        line.pop_back();
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// A file that is not a JSON object fails the expectation and gives an empty object, so later
// lookups read as undefined values.
QJsonObject JsonFile(const std::string& path) {
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(path)));
    EXPECT_TRUE(document.isObject()) << path;
    return document.object();
}

class FloorFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Names a file inside the test's temporary directory, which is removed with everything in it
    // when the fixture ends.
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

// The same load from both origins: every bundle's centre lies half its sides from its corner,
// and the CSV and the JSON give the same bundles in the same order.
TEST_F(FloorFiles, CentreAndCornerDifferByHalfTheSidesInBothFormats) {
    // 411 and 301 are odd, so half of each falls on .5 mm, which the halves check below needs; the
    // overhang and --alternate stay the same for both origins.
    const std::vector<std::string> load = {"411x301x100", "--overhang", "50x0", "--alternate"};
    // Both runs write a CSV and a JSON named after the origin, so corner.csv and centre.csv can be
    // compared row for row.
    for (const std::string origin : {"corner", "centre"}) {
        std::vector<std::string> arguments = load;
        arguments.insert(arguments.end(), {"--pattern-origin", origin, "--pattern-csv",
                                           Path((origin + ".csv").c_str()), "--pattern-json",
                                           Path((origin + ".json").c_str())});
        const Outcome r = Report(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const auto corner = CsvRows(ReadFile(Path("corner.csv")));
    const auto centre = CsvRows(ReadFile(Path("centre.csv")));
    ASSERT_EQ(corner.size(), centre.size());
    EXPECT_EQ(corner[0], (std::vector<std::string>{"layer", "index", "x_corner_mm", "y_corner_mm",
                                                   "z_mm", "length_mm", "width_mm", "height_mm",
                                                   "rotation", "layer_kind", "mirrored"}));
    EXPECT_EQ(centre[0][2], "x_centre_mm");
    EXPECT_EQ(centre[0][3], "y_centre_mm");
    const QJsonArray cornerJson = JsonFile(Path("corner.json"))["bundles"].toArray();
    const QJsonArray centreJson = JsonFile(Path("centre.json"))["bundles"].toArray();
    // The JSON bundles array has one entry per CSV data row, the CSV's header row excepted.
    ASSERT_EQ(static_cast<std::size_t>(cornerJson.size()), corner.size() - 1);
    bool halves = false;
    for (std::size_t i = 1; i < corner.size(); ++i) {
        const auto& a = corner[i];
        const auto& b = centre[i];
        const double length = std::stod(a[5]), width = std::stod(a[6]);
        // A bundle listed 411 long and 301 wide whose corner is at x 0, y 0 must show its centre
        // at 205.5 and 150.5. EXPECT_EQ on doubles holds here because halves of whole millimetres
        // are exact.
        EXPECT_EQ(std::stod(b[2]) - std::stod(a[2]), length / 2) << "row " << i;
        EXPECT_EQ(std::stod(b[3]) - std::stod(a[3]), width / 2) << "row " << i;
        halves = halves || b[2].find(".5") != std::string::npos;
        // The JSON holds the same bundle.
        const QJsonObject j = cornerJson[static_cast<qsizetype>(i - 1)].toObject();
        const QJsonObject k = centreJson[static_cast<qsizetype>(i - 1)].toObject();
        EXPECT_EQ(j["layer"].toInteger(), std::stoll(a[0]));
        EXPECT_EQ(j["index"].toInteger(), std::stoll(a[1]));
        EXPECT_EQ(j["xMm"].toDouble(), std::stod(a[2]));
        EXPECT_EQ(k["yMm"].toDouble(), std::stod(b[3]));
        EXPECT_EQ(j["zMm"].toDouble(), std::stod(a[4]));
        EXPECT_EQ(j["rotation"].toInteger(), std::stoll(a[8]));
        // The mirrored column must read 1 on even layers and 0 on odd ones.
        EXPECT_EQ(a[10], std::stoll(a[0]) % 2 == 0 ? "1" : "0") << "the even layers mirrored";
    }
    EXPECT_TRUE(halves) << "odd sides give centres at half millimetres";
}

TEST_F(FloorFiles, TheBestLayerWhenAskedFor) {
    const std::string json = Path("best.json");
    const Outcome r = Report({"410x310x100", "--pattern-layer", "best", "--pattern-json", json});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject pattern = JsonFile(json);
    EXPECT_EQ(pattern["layerKind"].toString(), "best");
    // Two blocks hold 5 of these a layer; the advisor's layer 6, 18 layers high.
    EXPECT_EQ(pattern["bundlesPerLayer"].toInteger(), 6);
    // The array holds every bundle of the load: bundles per layer times the number of layers.
    EXPECT_EQ(pattern["bundles"].toArray().size(),
              pattern["bundlesPerLayer"].toInteger() * pattern["layers"].toInteger());
}

// 1000 bundles of 410x300x100 with a 50x0 overhang must make 8 pallets, and the PDF must have one
// label page for each; the page count line of PdfInfo is matched.
TEST_F(FloorFiles, LabelsAPagePerPallet) {
    const std::string pdf = Path("labels.pdf");
    const Outcome r = Report({"410x300x100", "--overhang", "50x0", "--bundles", "1000", "--labels",
                              pdf, "--order", "A-1507", "--customer", "ООО «Ромашка»"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_search(PdfInfo(pdf), std::regex("\nPages: +8\n"))) << PdfInfo(pdf);
    EXPECT_NE(PdfText(pdf).find("Заказчик: ООО «Ромашка»"), std::string::npos);
}

// With a company prefix every pallet's barcode is its SSCC, read back as printed, and a second
// run numbers on from the first: no SSCC twice, across runs of the program.
TEST_F(FloorFiles, SsccLabelsScanAsPrintedAndNeverRepeatAcrossRuns) {
    // Both runs are given the same catalogue file, which holds the serial counter that makes the
    // second run go on from the first.
    const std::string catalogue = Path("catalogue.sqlite");
    std::set<std::string> ssccs;
    for (const char* run : {"first.pdf", "second.pdf"}) {
        SCOPED_TRACE(run);
        const std::string pdf = Path(run);
        const Outcome r =
            Report({"410x300x100", "--overhang", "50x0", "--bundles", "300", "--labels", pdf,
                    "--order", "З-113", "--gs1-prefix", "4006381", "--catalogue", catalogue});
        ASSERT_EQ(r.status, 0) << r.err;
        const QString pages = dir.filePath(QString(run) + ".pages");
        ASSERT_TRUE(QDir().mkpath(pages));
        // Each page is rendered to a PNG for scanning; the 300 bundles must make 3 pallets, hence
        // 3 pages and 3 texts in each run.
        const QStringList pngs = PdfPagePngs(pdf, pages, 300);
        const std::vector<std::string> texts = PdfPageTexts(pdf);
        ASSERT_EQ(pngs.size(), 3);
        ASSERT_EQ(texts.size(), 3u);
        for (int n = 0; n < 3; ++n) {
            const std::string scanned = Scanned(pngs[n], "code128");
            // A Code 128 scan gives the application identifier 00 followed by the 18-digit SSCC,
            // 20 characters in all; the page's text must show the same SSCC after "(00)".
            ASSERT_EQ(scanned.size(), 20u) << scanned;
            EXPECT_EQ(scanned.substr(0, 2), "00");
            const std::string sscc = scanned.substr(2);
            EXPECT_NE(texts[static_cast<std::size_t>(n)].find("(00) " + sscc), std::string::npos)
                << texts[static_cast<std::size_t>(n)];
            EXPECT_NE(Scanned(pngs[n], "qrcode").find("Заказ: З-113\n"), std::string::npos);
            // One set spans both runs, so an SSCC of the first run used again in the second fails
            // here.
            EXPECT_TRUE(ssccs.insert(sscc).second) << sscc << " twice";
        }
    }
    // The serials follow on: 0 to 5 of the prefix, each with its check digit.
    std::set<std::string> expected;
    // Two runs of 3 pallets on a new catalogue must take serials 0 to 5, each made into a full
    // SSCC with its check digit by Sscc.
    for (std::int64_t serial = 0; serial < 6; ++serial)
        expected.insert(Sscc("4006381", serial));
    EXPECT_EQ(ssccs, expected);
}

// Each mistake says what is wrong and leaves no file behind, and an old file as it was.
TEST_F(FloorFiles, BadInputGivesTheReasonAndNoFile) {
    // Each case runs twice: first with nothing at out, then over a file holding "old", which must
    // come through unchanged.
    const std::string out = Path("out");
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"2000x2000x100", "--pattern-csv", out}, "пачка не помещается на поддон"},
        {{"600x400x3000", "--pattern-json", out}, "пачка не помещается на поддон"},
        {{"600x400x300", "--labels", out}, "--labels " + out + ": a label per pallet"},
        {{"600x400x300", "--bundles", "0", "--labels", out}, "не задано количество пачек"},
        {{"600x400x300", "--bundles", "10", "--labels", out, "--label-size", "A4"},
         "--label-size A4: the label size is A6, A5 or 100x150"},
        {{"600x400x300", "--pattern-csv", out, "--pattern-origin", "middle"},
         "--pattern-origin middle: the origin is corner or centre"},
        {{"600x400x300", "--pattern-csv", out, "--pattern-layer", "pinwheel"},
         "--pattern-layer pinwheel: the layer is two-block or best"},
        {{"600x400x300", "--pattern-origin", "centre"}, "needs --pattern-csv or --pattern-json"},
        {{"600x400x300", "--bundles", "10", "--order", "A-1"}, "--order A-1: goes on the labels"},
        {{"600x400x300", "--bundles", "10", "--labels", out, "--gs1-prefix", "40O6381"},
         "--gs1-prefix 40O6381: a GS1 company prefix is digits only"},
        {{"600x400x300", "--bundles", "10", "--labels", out, "--gs1-prefix", "40063"},
         "--gs1-prefix 40063: a GS1 company prefix has 6 to 12 digits"},
        {{"600x400x300", "--bundles", "10", "--labels", out, "--gs1-prefix", "4006381333931"},
         "--gs1-prefix 4006381333931: a GS1 company prefix has 6 to 12 digits"},
        {{"600x400x300", "--bundles", "10", "--gs1-prefix", "4006381"},
         "--gs1-prefix 4006381: goes on the labels"},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments[0] + " ... " + c.arguments.back();
        for (const bool old : {false, true}) {
            SCOPED_TRACE(name + (old ? ", over an old file" : ""));
            // The old file is written and closed at the end of this block, before the run starts.
            if (old) {
                std::ofstream file(out);
                file << "old";
            }
            const Outcome r = Report(c.arguments);
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            // rfind from position 0 checks that the error begins with the program's prefix, not
            // merely that it contains it.
            EXPECT_EQ(r.err.rfind("stowly-cli: ", 0), 0u) << r.err;
            if (old)
                EXPECT_EQ(ReadFile(out), "old");
            else
                EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
            // At most one file, the old one, may be left in the folder, so nothing the failed run
            // wrote may remain.
            EXPECT_LE(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "a leftover";
            // Removed after each pass so that the next pass, which expects no file, starts clean.
            QFile::remove(QString::fromStdString(out));
        }
    }
}

} // namespace
