/*
 * Tests the command-line report through Report, which gives back an exit status, standard output
 * and standard error for an argument list. The checks cover the printed text block, the JSON
 * figures and their nulls, the error message and status of each bad option, help and version, and
 * the pictures, layer plans and PDF it writes. Json and At parse the output and walk
 * slash-separated member paths, while ReadFile and Count inspect written files. EveryOption is a
 * hand-kept option list checked against ParseArguments and the --help text in both directions. The
 * output-failure tests use /dev/full, a missing directory, a failing streambuf and a file-size
 * limit in a death-test child.
 */
#include "reportcore/options.h"
#include "tests/cli/runreport.h"
#include "tests/report/pdftools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <streambuf>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The JSON output, which must parse.
QJsonObject Json(const Outcome& r) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    // EXPECT rather than ASSERT, so a bad document still returns an object (empty when the text is
    // no object) and the caller's own checks go on to report which members are missing.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
    EXPECT_TRUE(document.isObject()) << r.out;
    return document.object();
}

// A member by its path, such as "order/pallets"; undefined when any step is missing.
QJsonValue At(const QJsonObject& object, const QString& path) {
    // Each step turns the current value into an object and looks up the key. A non-object becomes
    // an empty object, so after the first missing step every later lookup stays undefined instead
    // of failing; for "order/pallets" the walk is root, then order, then pallets.
    QJsonValue value = object;
    for (const QString& key : path.split('/'))
        value = value.toObject().value(key);
    return value;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes exact, so whole SVG documents from separate runs can be compared
    // for equality.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(Report, PrintsTheTextBlockLinesInOrder) {
    // 1000 bundles at 126 a pallet (18 layers of 7): seven full pallets hold 882, so an eighth is
    // needed and holds the remaining 118.
    const Outcome r = Report({"410x300x100", "--overhang", "50x0", "--bundles", "1000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Всего в укладке 126 пачек.\n"
                     "18 слоев по 7 пачек.\n"
                     "Свесы: 30 мм. по длине, 0 мм. по ширине\n"
                     "Количество поддонов: 8\n"
                     "Размер поддона: 1200 x 800\n"
                     "Высота паллет: 1950 мм.\n"
                     "Размер пачки: 410 x 300\n"
                     "На последнем поддоне: 118 пачек.\n");
}

TEST(Report, TurnsThePalletAsTheWindowDoesAndShowsItTurned) {
    // The pallet is given as 800x1200 and the overhang as 0x50, the swapped form of the previous
    // test's input; the checks below expect the same pallet and overhang lines, so the overhang
    // turns with the pallet.
    const Outcome r = Report({"410", "300", "100", "--pallet", "800x1200", "--overhang", "0x50"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Размер поддона: 1200 x 800\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Свесы: 30 мм. по длине, 0 мм. по ширине\n"), std::string::npos);
    // Without an order there are no pallet lines.
    EXPECT_EQ(r.out.find("поддонов"), std::string::npos);
}

TEST(Report, HeightWithoutPalletGivesTheWholeHeightToTheLoad) {
    const Outcome r = Report({"600x400x150", "--height-without-pallet", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject json = Json(r);
    // With the whole 2000 mm default height given to the load, 13 layers of 150 mm make 1950 mm; a
    // 14th would reach 2100 mm and exceed it.
    EXPECT_EQ(At(json, "stackHeightMm"), 2000);
    EXPECT_EQ(At(json, "layers"), 13);
}

TEST(Report, JsonHoldsEveryFigure) {
    // The same input as the pallet-turning test plus an order, so inputs keep the 800x1200 as
    // typed while the figures use the turned 1200x800 frame.
    const Outcome r = Report({"410", "300", "100", "--pallet", "800x1200", "--overhang", "0x50",
                              "--bundles", "1000", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject json = Json(r);
    // The inputs as given, the figures in the turned pallet's frame.
    const std::pair<const char*, QJsonValue> expected[] = {
        {"inputs/bundle/lengthMm", 410},
        {"inputs/bundle/widthMm", 300},
        {"inputs/bundle/heightMm", 100},
        {"inputs/pallet/lengthMm", 800},
        {"inputs/pallet/widthMm", 1200},
        {"inputs/maxHeightMm", 2000},
        {"inputs/heightIncludesPallet", true},
        {"inputs/maxOverhang/alongLengthMm", 0},
        {"inputs/maxOverhang/alongWidthMm", 50},
        {"inputs/bundlesInOrder", 1000},
        {"inputs/colour", "#c0c0c0"},
        {"inputs/textOnPicture", true},
        {"palletTurned", true},
        {"pallet/lengthMm", 1200},
        {"pallet/widthMm", 800},
        {"overhang/alongLengthMm", 30},
        {"overhang/alongWidthMm", 0},
        {"footprint/lengthMm", 1230},
        {"footprint/widthMm", 800},
        {"bundlesPerLayer", 7},
        {"layers", 18},
        {"bundlesPerPallet", 126},
        {"twoBlockLayer/lengthwiseRows", 1},
        {"stackHeightMm", 1850},
        {"loadHeightMm", 1950},
        {"order/bundles", 1000},
        {"order/pallets", 8},
        {"order/bundlesOnLastPallet", 118},
        {"textLines",
         QJsonArray{"Всего в укладке 126 пачек.", "18 слоев по 7 пачек.",
                    "Свесы: 30 мм. по длине, 0 мм. по ширине", "Количество поддонов: 8",
                    "Размер поддона: 1200 x 800", "Высота паллет: 1950 мм.",
                    "Размер пачки: 410 x 300", "На последнем поддоне: 118 пачек."}},
    };
    // QJsonValue equality also compares the kind of value, so a count written as a string or a
    // flag written as 0 fails; the path is streamed so a failure names the member.
    for (const auto& [path, value] : expected)
        EXPECT_EQ(At(json, path), value) << path;
    // The output must be the bare document: its first byte opens the object and it ends with the
    // closing brace and one newline, so no text line leaks in when --json is given.
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
}

TEST(Report, JsonSaysNullWhereThereIsNoValue) {
    // No order, no advice.
    QJsonObject json = Json(Report({"600x400x300", "--json"}));
    // isNull is false for the undefined value At gives when a member is absent, so each of these
    // must be present in the output as an explicit JSON null.
    for (const char* path : {"inputs/bundlesInOrder", "inputs/box", "order", "bestLayer",
                             "overhangAdvice", "adviceLines"})
        EXPECT_TRUE(At(json, path).isNull()) << path;
    // An order, but a pallet that holds nothing: no pallet count.
    json = Json(Report({"600x400x3000", "--bundles", "10", "--json"}));
    // A 3000 mm bundle is taller than the 2000 mm default height, so no layer fits; the order
    // count is still echoed, but pallets and the last pallet's share are null rather than a
    // division by zero per pallet.
    EXPECT_EQ(At(json, "bundlesPerPallet"), 0);
    EXPECT_EQ(At(json, "order/bundles"), 10);
    EXPECT_TRUE(At(json, "order/pallets").isNull());
    EXPECT_TRUE(At(json, "order/bundlesOnLastPallet").isNull());
}

// One refused command line with its expected exit status and standard error.
struct ErrorCase {
    std::vector<std::string> arguments;
    int status;
    // Written without the newline; the test appends one when comparing.
    std::string message; // the whole of standard error
};

// The refusal shared by the overflow cases at the end of the table, where the counts would not fit
// in a 64-bit integer.
const std::string TooMany = "stowly-cli: Количество пачек или слоев слишком велико для расчета: "
                            "проверьте размеры поддона, пачки и высоту укладки.";

// Every option error names the option and its value, in English, after the program's name.
const ErrorCase errorCases[] = {
    {{},
     1,
     "stowly-cli: no bundle size: give a length, width and height other than 0 (see --help)"},
    {{"600x0x300"},
     1,
     "stowly-cli: no bundle size: give a length, width and height other than 0 (see --help)"},
    {{"600x400x300.5"}, 2, "stowly-cli: '300.5' is not a valid integer value."},
    // Several fractional sizes: the first in reading order is named.
    {{"1.5", "2.5", "3.5"}, 2, "stowly-cli: '1.5' is not a valid integer value."},
    {{"600x400x300", "--pallet", "12a0x800"},
     2,
     "stowly-cli: --pallet 12a0x800: '12a0' is not a valid floating point value"},
    {{"600x400x300", "--pallet", "1200"},
     2,
     "stowly-cli: --pallet 1200: give both sizes, length x width, such as 1200x800"},
    {{"600x400x300", "--pallet", "-1200x800"},
     2,
     "stowly-cli: --pallet -1200x800: must not be negative"},
    {{"600x400x300", "--overhang", "5.5x0"},
     2,
     "stowly-cli: --overhang 5.5x0: '5.5' is not a valid integer value"},
    {{"600x400x300", "--overhang", "50"},
     2,
     "stowly-cli: --overhang 50: give both sizes, length x width, such as 1200x800"},
    {{"600x400x300", "--overhang", "0x-50"},
     2,
     "stowly-cli: --overhang 0x-50: must not be negative"},
    {{"600x400x300", "--max-height", "-1"}, 2, "stowly-cli: --max-height -1: must not be negative"},
    {{"-600", "400", "300"}, 2, "stowly-cli: -600 400 300: must not be negative"},
    {{"600x400x300", "--bundles", "many"},
     2,
     "stowly-cli: --bundles many: 'many' is not a valid integer value"},
    {{"600x400x300", "--bundles", "-5"}, 2, "stowly-cli: --bundles -5: must not be negative"},
    {{"600x400x300", "--bundles="}, 2, "stowly-cli: --bundles '': '' is not a valid integer value"},
    {{"--box", "400x300x200", "--boxes", "-1", "--per-bundle", "10"},
     2,
     "stowly-cli: --boxes -1: must not be negative"},
    {{"--box", "400x300x200", "--per-bundle", "-10"},
     2,
     "stowly-cli: --per-bundle -10: must be at least 1"},
    {{"--box", "400x300x200", "--per-bundle", "0"},
     2,
     "stowly-cli: --per-bundle 0: must be at least 1"},
    {{"--box", "400x300x200", "--per-bundle", "10", "--boxes", "1000", "--bundles", "100"},
     2,
     "stowly-cli: --boxes 1000: give either --boxes or --bundles, not both"},
    {{"600x400x300", "--per-bundle", "10"},
     2,
     "stowly-cli: --per-bundle 10: counts boxes, so it needs --box instead of a bundle size"},
    {{"600x400x300", "--boxes", "1000"},
     2,
     "stowly-cli: --boxes 1000: counts boxes, so it needs --box instead of a bundle size"},
    {{"600x400x300", "--box", "400x300x200"},
     2,
     "stowly-cli: --box 400x300x200: give either a bundle size or --box, not both"},
    {{"600x400x300", "--color", "clPlaid"},
     2,
     "stowly-cli: --color clPlaid: unknown colour: give a name such as silver or clRed, #RRGGBB, "
     "$00BBGGRR or a number"},
    {{"600x400x300", "--color", "#12345G"},
     2,
     "stowly-cli: --color #12345G: unknown colour: give a name such as silver or clRed, #RRGGBB, "
     "$00BBGGRR or a number"},
    {{"--box", "400x300x200", "--per-bundle", "10", "--profile", "Z"},
     2,
     "stowly-cli: --profile Z: the profile has no thickness: end it with the board thickness in "
     "mm, such as \"C - 3.7\""},
    {{"600x400x300", "--profile", "B-3.1"},
     2,
     "stowly-cli: --profile B-3.1: the profile's thickness is negative: put a space after the "
     "sign, such as \"B - 3.1\""},
    {{"600x400x300", "--frobnicate"}, 2, "stowly-cli: --frobnicate: unknown option (see --help)"},
    {{"600x400x300", "--pallet"}, 2, "stowly-cli: --pallet: needs a value"},
    {{"1", "2", "3", "4"}, 2, "stowly-cli: too many bundle size arguments"},
    {{"600x400x300", "--png", "/x.png", "--size", "0x10"},
     2,
     "stowly-cli: --size 0x10: the picture size must be W x H, at least 1 x 1 and at most 20000 x "
     "20000"},
    {{"600x400x300", "--png", "/x.png", "--size", "ax10"},
     2,
     "stowly-cli: --size ax10: 'a' is not a valid integer value"},
    {{"600x400x300", "--settings", "/nonexistent/stowly.ini"},
     2,
     "stowly-cli: --settings /nonexistent/stowly.ini: no such file"},
    // Counts that no 64-bit integer holds are refused before any figure is printed.
    {{"1x1x1", "--pallet", "1000000x1000000", "--max-height", "2000000000"}, 2, TooMany},
    {{"1x2147483647x1", "--pallet", "7e16x7e16"}, 2, TooMany},
    {{"600x400x300", "--max-height", "1e300"}, 2, TooMany},
    {{"600x400x300", "--max-height", "-1e300"},
     2,
     "stowly-cli: --max-height -1e300: must not be negative"},
    // A size past the double range is named as what it is.
    {{"13", "46E1900"}, 2, "stowly-cli: 'INF' is not a valid integer value."},
};

TEST(Report, ErrorsGoToStandardErrorWithTheirStatus) {
    // Status 1 in the table marks a missing bundle size and 2 every other refusal. Standard error
    // must match exactly, and standard output must be empty, so nothing is printed before the
    // arguments are checked.
    for (const ErrorCase& c : errorCases) {
        const Outcome r = Report(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Report, HelpAndVersionPrintAndSucceed) {
    // Both spellings must print usage and succeed; the last check shows help is honoured even when
    // another argument on the line would be refused.
    for (const char* option : {"-h", "--help"}) {
        const Outcome r = Report({option});
        EXPECT_EQ(r.status, 0) << option;
        // rfind from position 0 tests that the output starts with the usage line, not just that it
        // contains it somewhere.
        EXPECT_EQ(r.out.rfind("Usage: stowly-cli", 0), 0u) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    // Help wins over a mistake elsewhere on the line.
    EXPECT_EQ(Report({"600x400x300", "--bundles", "-5", "-h"}).status, 0);
}

TEST(Report, ColourOptionTakesNamesWithoutTheirPrefixAndHexTriples) {
    // Each call makes its own temporary directory, reads the SVG back and lets the directory go,
    // so calls cannot see each other's files. Equal documents mean the colour reached the drawing
    // identically.
    const auto svgFor = [](const std::string& colour) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("load.svg").toStdString();
        const Outcome r = Report({"600x400x300", "--color", colour, "--svg", path});
        EXPECT_EQ(r.status, 0) << colour << ": " << r.err;
        return ReadFile(path);
    };
    const std::string red = svgFor("clRed");
    EXPECT_EQ(svgFor("red"), red);
    EXPECT_EQ(svgFor("RED"), red);
    EXPECT_EQ(svgFor("#FF0000"), red);
    EXPECT_EQ(svgFor("#ff0000"), red);
    EXPECT_EQ(svgFor("silver"), svgFor("clSilver"));
    EXPECT_NE(svgFor("#0000FF"), red);
    // In the $00BBGGRR form the FF byte sits in the blue position, so this must draw exactly what
    // #0000FF draws.
    EXPECT_EQ(svgFor("#0000FF"), svgFor("$00FF0000")); // blue, written the settings file's way
}

// Every option of the command line, written out here rather than taken from the parser, and
// whether it takes a value. An option added to the parser belongs here too, and then the tests
// below hold it to a line of its own in --help.
struct ListedOption {
    // The long option exactly as typed on the command line.
    const char* Name;
    // Whether the option takes the next argument (or "=value") as its value.
    bool TakesValue;
};

// HelpDescribesEveryOption also counts entries against the set of their names, so the same name
// listed twice fails it.
const ListedOption EveryOption[] = {
    {"--pallet", true},
    {"--max-height", true},
    {"--height-without-pallet", false},
    {"--overhang", true},
    {"--bundles", true},
    {"--box", true},
    {"--profile", true},
    {"--per-bundle", true},
    {"--boxes", true},
    {"--settings", true},
    {"--request", true},
    {"--color", true},
    {"--png", true},
    {"--svg", true},
    {"--size", true},
    {"--no-text", false},
    {"--json", false},
    {"--advice", false},
    {"--best-png", true},
    {"--best-svg", true},
    {"--svg-visible-only", false},
    {"--pdf", true},
    {"--plan-svg", true},
    {"--plan-png", true},
    {"--best-plan-svg", true},
    {"--best-plan-png", true},
    {"--alternate", false},
    {"--list-pallets", false},
    {"--box-weight", true},
    {"--bundle-weight", true},
    {"--pallet-weight", true},
    {"--max-gross", true},
    {"--pattern-csv", true},
    {"--pattern-json", true},
    {"--pattern-origin", true},
    {"--pattern-layer", true},
    {"--labels", true},
    {"--label-size", true},
    {"--order", true},
    {"--customer", true},
    {"--product-code", true},
    {"--product-name", true},
    {"--gs1-prefix", true},
    {"--truck", true},
    {"--stack", true},
    {"--side-loading", false},
    {"--list-trucks", false},
    {"--truck-plan-svg", true},
    {"--truck-plan-png", true},
    {"--catalogue", true},
    {"--product", true},
    {"--save-product", true},
    {"--name", true},
    {"--list-products", false},
    {"--import-products", true},
    {"--export-products", true},
    {"--consolidate", false},
    {"--orders", true},
    {"--csv", true},
    {"--xlsx", true},
    {"--help", false},
    {"--version", false},
};

// Whether the parser takes the arguments without a usage error.
bool Accepts(const std::vector<std::string>& arguments) {
    // Only UsageError counts as a refusal; any other exception escapes and fails the calling test
    // instead of reading as "not accepted".
    try {
        ParseArguments(arguments);
        return true;
    } catch (const UsageError&) {
        return false;
    }
}

// The options --help gives a line of their own ("  --pallet LxW   pallet length..."), each with
// whether that line shows a value after the name; an option described twice (--pallet as sizes
// and as a name) is listed once per way.
std::multimap<std::string, bool> DescribedOptions(const std::string& help) {
    // Two leading spaces, an optional "-h, " prefix, the option name in group 1, an optional
    // letters-only value word in group 2, then two or more spaces before the description. A value
    // word holding digits or symbols makes the whole line fail to match, so that option would
    // count as undescribed.
    const std::regex line(R"(  (?:-h, )?(--[a-z][a-z0-9-]*)( [A-Za-z]+)?  +\S.*)");
    std::multimap<std::string, bool> described;
    std::istringstream lines(help);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        // regex_match must cover the whole line, so option names that appear only inside
        // description prose are not counted here.
        if (std::regex_match(text, match, line))
            described.emplace(match[1], match[2].matched);
    }
    return described;
}

// The parser's own behaviour tells a valued option from a flag: a value after a valued option
// is taken by it, after a flag it is a bundle size; "=value" is refused on a flag.
TEST(Report, EveryListedOptionIsTheParsersAsListed) {
    // Proves Accepts can say no; otherwise the checks in the loop could pass against a parser that
    // takes anything.
    EXPECT_FALSE(Accepts({"--no-such-option"})) << "the parser takes anything";
    for (const ListedOption& option : EveryOption) {
        SCOPED_TRACE(option.Name);
        const std::string name = option.Name;
        // Accepted either way: a valued option takes the "7", while after a flag the "7" is read
        // as a bundle size argument.
        ASSERT_TRUE(Accepts({name, "7"}));
        // The bundle list stays empty exactly when the option swallowed the "7" as its value.
        EXPECT_EQ(ParseArguments({name, "7"}).bundle.empty(), option.TakesValue);
        // The "=7" form is accepted only by valued options; a flag must refuse it.
        EXPECT_EQ(Accepts({name + "=7"}), option.TakesValue);
        // A valued option left without its value must be refused, while a flag alone is accepted.
        EXPECT_EQ(Accepts({name}), !option.TakesValue) << "a value left out";
    }
    // The short form is checked separately because EveryOption holds only long names.
    EXPECT_TRUE(ParseArguments({"-h"}).help);
}

TEST(Report, HelpDescribesEveryOption) {
    const Outcome r = Report({"--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A multimap, because --help may describe one option on more than one line.
    const std::multimap<std::string, bool> described = DescribedOptions(r.out);
    std::set<std::string> listed;
    for (const ListedOption& option : EveryOption) {
        SCOPED_TRACE(option.Name);
        listed.insert(option.Name);
        const auto [first, last] = described.equal_range(option.Name);
        // ASSERT stops this option's checks, as the loop below would have nothing to look at.
        ASSERT_NE(first, last) << "no line of its own in --help";
        for (auto it = first; it != last; ++it)
            EXPECT_EQ(it->second, option.TakesValue) << "its value shown or not";
    }
    // The set drops repeated names, so a duplicate in EveryOption makes it smaller than the array.
    EXPECT_EQ(listed.size(), std::size(EveryOption)) << "an option listed twice";
    std::set<std::string> names;
    for (const auto& [name, value] : described)
        names.insert(name);
    // Equal sets mean no option is described that the list lacks, and none listed without a line.
    EXPECT_EQ(names, listed) << "--help describes an option the list does not have";
}

// Whatever option the help names, in a line of its own or in passing, is one the parser takes,
// and the help names no more options than the list holds: an option renamed in one place but
// not the other, or help for an option the parser lost, shows here.
TEST(Report, EveryOptionTheHelpNamesIsOneTheParserTakes) {
    const Outcome r = Report({"--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The name must end in a letter, so trailing punctuation in prose such as "--pallet." or a
    // hyphen at a line break is left out of the match.
    const std::regex option(R"(--[a-z][a-z0-9-]*[a-z])");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), option);
         it != std::sregex_iterator(); ++it)
        named.insert(it->str());
    for (const std::string& name : named)
        EXPECT_TRUE(Accepts({name, "7"})) << name;
    // Every name found is accepted (checked above), and their count must equal the list's count,
    // so the help cannot name an option beyond the list.
    EXPECT_EQ(named.size(), std::size(EveryOption));
}

TEST(Report, VersionPrintsTheBuildsVersionAndNothingElse) {
    const Outcome r = Report({"--version", "600x400x300", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The other arguments must add nothing: the whole output is one line of dot-separated numbers
    // after the program name.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("stowly-cli [0-9]+(\\.[0-9]+)+\n"))) << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(Report, WritesThePictureAsPngAndSvgOfTheRequestedSize) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("load.png").toStdString();
    const std::string svg = dir.filePath("load.svg").toStdString();
    // 600 x 400 x 300 on 1200 x 800: 4 bundles a layer, 6 layers; with the pallet's 7 boxes
    // that is 31 boxes of three faces each.
    const Outcome r =
        Report({"600x400x300", "--png", png, "--svg", svg, "--size", "500x600", "--no-text"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), QSize(500, 600));
    const std::string document = ReadFile(svg);
    EXPECT_NE(document.find("width=\"500\""), std::string::npos);
    EXPECT_NE(document.find("height=\"600\""), std::string::npos);
    // A quadrilateral with four integer points and lowercase six-digit fill and stroke colours;
    // the count of matches gives the faces drawn.
    const std::regex polygon("<polygon points=\"(-?\\d+,-?\\d+ ){3}-?\\d+,-?\\d+\" "
                             "fill=\"#[0-9a-f]{6}\" stroke=\"#[0-9a-f]{6}\"");
    const auto count = std::distance(
        std::sregex_iterator(document.begin(), document.end(), polygon), std::sregex_iterator());
    // 31 boxes drawn as three faces each, the box count worked out in the comment above.
    EXPECT_EQ(count, 31 * 3);
    // --no-text removes the picture's text block, so no text element may appear at all.
    EXPECT_EQ(document.find("<text"), std::string::npos);
}

// By default the SVG is the whole operation list; --svg-visible-only leaves out what the picture
// covers, keeping the order of what stays.
TEST(Report, SvgVisibleOnlyKeepsTheVisiblePolygonsInOrder) {
    QTemporaryDir dir;
    // Every run writes the same path in the shared directory and the document is read right after,
    // so each call sees its own output.
    const auto polygons = [&](std::vector<std::string> arguments) {
        const std::string svg = dir.filePath("load.svg").toStdString();
        arguments.insert(arguments.end(), {"600x400x300", "--no-text", "--svg", svg});
        const Outcome r = Report(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string document = ReadFile(svg);
        const std::regex polygon("<polygon [^>]*>");
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(document.begin(), document.end(), polygon);
             it != std::sregex_iterator(); ++it)
            found.push_back(it->str());
        return found;
    };
    const std::vector<std::string> every = polygons({});
    const std::vector<std::string> visible = polygons({"--svg-visible-only"});
    // Without the flag the full list is kept: the same 31 boxes of three faces as in the PNG and
    // SVG test.
    EXPECT_EQ(every.size(), 31u * 3);
    EXPECT_FALSE(visible.empty());
    // Strictly fewer, so the option must have dropped at least one covered face.
    EXPECT_LT(visible.size(), every.size());
    // An ordered subset: each visible polygon is found after the one before it.
    auto next = every.begin();
    for (const std::string& shape : visible) {
        // The search starts after the previous match, so order is enforced and repeated identical
        // polygons each consume their own occurrence.
        next = std::find(next, every.end(), shape);
        ASSERT_NE(next, every.end()) << shape;
        ++next;
    }
}

TEST(Report, PictureTextBlockFollowsTheNoTextOption) {
    QTemporaryDir dir;
    const std::string svg = dir.filePath("load.svg").toStdString();
    // Without --no-text the text block is drawn; 24 is the 4 bundles a layer times 6 layers named
    // for this bundle size above.
    ASSERT_EQ(Report({"600x400x300", "--svg", svg}).status, 0);
    const std::string document = ReadFile(svg);
    EXPECT_NE(document.find("Всего в укладке 24 пачек."), std::string::npos);
}

TEST(Report, UnwritablePictureIsAnError) {
    // The directory does not exist, so the write fails before any data is written.
    const Outcome r = Report({"600x400x300", "--png", "/nonexistent-dir/x.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

} // namespace

namespace {

TEST(Report, DerivesTheBundleFromABoxAsTheBundleCalculatorDoes) {
    const Outcome r =
        Report({"--box", "400x300x200", "--per-bundle", "10", "--boxes", "1001", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject json = Json(r);
    EXPECT_EQ(At(json, "inputs/bundle/lengthMm"), 705);
    EXPECT_EQ(At(json, "inputs/bundle/widthMm"), 506);
    EXPECT_EQ(At(json, "inputs/bundle/heightMm"), 62);
    EXPECT_EQ(At(json, "inputs/bundlesInOrder"), 101);
    EXPECT_EQ(At(json, "inputs/box/lengthMm"), 400);
    EXPECT_EQ(At(json, "inputs/box/widthMm"), 300);
    EXPECT_EQ(At(json, "inputs/box/heightMm"), 200);
    EXPECT_EQ(At(json, "inputs/box/boxesPerBundle"), 10);
    EXPECT_EQ(At(json, "inputs/box/boxesInOrder"), 1001);
    // No --profile was given, so this is the profile used by default, with its thickness shown
    // below.
    EXPECT_EQ(At(json, "inputs/box/fluteProfile"), "B - 3.1");
    EXPECT_EQ(At(json, "inputs/box/boardThicknessMm"), 3.1);
}

TEST(Report, BoxProfileDecidesTheBoardThickness) {
    const Outcome r = Report({"--box", "401x300x200", "--profile", "B+C - 7", "--per-bundle", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The profile's trailing number is the board thickness, so the thicker board and a 401 mm box
    // give a larger bundle than the 705 x 506 of the default profile.
    EXPECT_NE(r.out.find("Размер пачки: 712 x 514\n"), std::string::npos) << r.out;
}

TEST(Report, BoxWithoutBoxesPerBundleLeavesNoHeightToCount) {
    // A box without --per-bundle is refused with status 1, the same status as a missing bundle
    // size in the error table.
    const Outcome r = Report({"--box", "400x300x200"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bundle height is not set"), std::string::npos) << r.err;
}

TEST(Report, SettingsFileGivesTheInputsAndOptionsWin) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("stowly.ini").toStdString();
    // Pallet, height, overhang and order values the report reads from the file; the expected
    // figures below follow from them.
    std::ofstream(path) << "[PALLETE]\nL=800\nB=1200\nH=1000\nPH=0\n[OVERHANG]\nL=0\nB=0\n"
                           "[BATCH]\nQUANTITY=100\n";
    Outcome r = Report({"600x400x100", "--settings", path, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    QJsonObject json = Json(r);
    EXPECT_EQ(At(json, "stackHeightMm"), 1000);
    EXPECT_EQ(At(json, "inputs/pallet/lengthMm"), 800);
    EXPECT_EQ(At(json, "inputs/bundlesInOrder"), 100);
    r = Report(
        {"600x400x100", "--settings", path, "--max-height", "500", "--bundles", "7", "--json"});
    json = Json(r);
    EXPECT_EQ(At(json, "stackHeightMm"), 500);
    EXPECT_EQ(At(json, "inputs/bundlesInOrder"), 7);
    // The report reads the file and never writes it.
    EXPECT_EQ(ReadFile(path).find("QUANTITY=7"), std::string::npos);
}

TEST(Report, SettingsFileWithoutOverhangsReportsTheEmptyField) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("stowly.ini").toStdString();
    // An empty file leaves the overhang fields empty, and the empty text is refused as an integer
    // with status 2.
    std::ofstream(path) << "";
    const Outcome r = Report({"600x400x100", "--settings", path});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'' is not a valid integer value."), std::string::npos) << r.err;
}

} // namespace

namespace {

TEST(Report, AdviceFollowsTheResultLines) {
    // The current layer holds 5 bundles, so 18 layers make 90 a pallet: 500 is five full pallets
    // plus 50. The best layer of 6 makes 108 a pallet, and 500 needs 5 of them (four hold 432).
    const Outcome r = Report({"410x310x100", "--advice", "--bundles", "500"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("На последнем поддоне: 50 пачек.\n"
                         "Лучшая схема слоя: 6 пачек (схема двух блоков: 5).\n"
                         "Больше пачек в слое не уложить: схема оптимальна.\n"
                         "С ней всего в укладке 108 пачек, поддонов: 5.\n"),
              std::string::npos)
        << r.out;
}

TEST(Report, AdviceJsonListsEveryPlacementOfTheBestLayer) {
    const Outcome r = Report({"410x310x100", "--advice", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject json = Json(r);
    EXPECT_EQ(At(json, "bestLayer/count"), 6);
    EXPECT_EQ(At(json, "bestLayer/upperBound"), 6);
    EXPECT_EQ(At(json, "bestLayer/optimal"), true);
    EXPECT_EQ(At(json, "bestLayer/timedOut"), false);
    EXPECT_EQ(At(json, "bestLayer/total"), 108);
    const QJsonArray placements = At(json, "bestLayer/placements").toArray();
    // Each placement is an array of x, y and the extents along x and y, in millimetres within the
    // footprint.
    ASSERT_EQ(placements.size(), 6);
    for (const QJsonValue& placement : placements) {
        const QJsonArray p = placement.toArray();
        ASSERT_EQ(p.size(), 4);
        // A bundle lies one way or the other, inside the 1200 x 800 footprint.
        const int alongX = p[2].toInt(), alongY = p[3].toInt();
        EXPECT_TRUE((alongX == 410 && alongY == 310) || (alongX == 310 && alongY == 410));
        EXPECT_LE(p[0].toInt() + alongX, 1200);
        EXPECT_LE(p[1].toInt() + alongY, 800);
    }
    // The advice: 40 mm more overhang along the length would let 7 bundles fit in a layer.
    EXPECT_EQ(At(json, "overhangAdvice/alongLength/extraMm"), 40);
    EXPECT_EQ(At(json, "overhangAdvice/alongLength/count"), 7);
    const QJsonArray lines = At(json, "adviceLines").toArray();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].toString().startsWith("Лучшая схема слоя: 6"))
        << lines[0].toString().toStdString();
}

// A settings file or a script may hand over text that is not UTF-8; the JSON stays readable,
// each stray byte a replacement character, and well-formed text goes through as it is.
TEST(Report, JsonStaysValidWhateverBytesATextHolds) {
    // Each profile's raw bytes are paired with what the JSON must hold for them.
    const struct {
        const char* profile;
        const char* inJson;
    } cases[] = {
        {"\xEE\x81 B - 3.1", "\xEF\xBF\xBD\xEF\xBF\xBD B - 3.1"},     // two stray bytes
        {"\xD1 B - 3.1", "\xEF\xBF\xBD B - 3.1"},                     // a sequence cut short
        {"Б \xEF\xBF\xBD \"x\" - 3.1", "Б \xEF\xBF\xBD \"x\" - 3.1"}, // well formed, quotes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        const Outcome r = Report(
            {"--box", "400x300x200", "--per-bundle", "10", "--profile", c.profile, "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        // Comparing as decoded text makes the check independent of whether the JSON writer escapes
        // characters.
        EXPECT_EQ(At(Json(r), "inputs/box/fluteProfile").toString(), QString::fromUtf8(c.inJson));
    }
}

// The JSON says what the advice left out: a search skipped for too many distinct lengths (a
// short side under 35 mm on a pallet), overhang advice that rests on such a search, and a layer
// too large to list bundle by bundle. Which bundle side comes first changes none of it.
TEST(Report, AdviceJsonSaysWhatWasLeftOut) {
    for (const char* bundle : {"15x53x100", "53x15x100"}) {
        // Both orders of the same sides must give the same output, as the comment above requires.
        const Outcome r = Report({bundle, "--pallet", "1200x800", "--advice", "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        // A raw text search, so it also fixes the writer's member order and spacing.
        EXPECT_NE(r.out.find("\"bestLayer\": {\"count\": 1206, \"upperBound\": 1207"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("\"searchSkipped\": true"), std::string::npos);
        EXPECT_NE(r.out.find("\"placementsListed\": true"), std::string::npos);
        EXPECT_NE(r.out.find("\"incomplete\": true"), std::string::npos);
    }
    const Outcome huge =
        Report({"1x1x1", "--pallet", "1000x1000", "--max-height", "100", "--advice", "--json"});
    EXPECT_EQ(huge.status, 0) << huge.err;
    EXPECT_NE(huge.out.find("\"placementsListed\": false, \"placements\": []"), std::string::npos)
        << huge.out.substr(0, 400);
    EXPECT_NE(huge.out.find("\"searchSkipped\": false"), std::string::npos);
}

TEST(Report, BestLayerPictureHoldsTheBestLayerInEveryLayer) {
    QTemporaryDir dir;
    const std::string svg = dir.filePath("best.svg").toStdString();
    const std::string png = dir.filePath("best.png").toStdString();
    // The --best options draw every layer with the best layer's pattern.
    ASSERT_EQ(Report({"410x310x100", "--best-svg", svg, "--best-png", png, "--no-text"}).status, 0);
    const std::string document = ReadFile(svg);
    const std::regex polygon("<polygon ");
    // The pallet's 7 boxes and 6 bundles in each of 18 layers, three faces each.
    EXPECT_EQ(std::distance(std::sregex_iterator(document.begin(), document.end(), polygon),
                            std::sregex_iterator()),
              (7 + 6 * 18) * 3);
    // The expected picture size in pixels for this load.
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(417, 564));
}

} // namespace

namespace {

TEST(Report, LoadTooLargeToDrawStillPrintsItsFigures) {
    QTemporaryDir dir;
    const Outcome r = Report({"1x1x1", "--png", dir.filePath("x.png").toStdString()});
    // Drawing is refused and the run exits 2, yet the figures have already gone to standard
    // output.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("Всего в укладке 1776000000 пачек.\n"), std::string::npos) << r.out;
    // The refusal on standard error must name this number.
    EXPECT_NE(r.err.find("500000"), std::string::npos) << r.err;
}

// Every output is checked as it is written and closed: a failure exits 2 naming the file, and
// no output file is left half written under its name.
TEST(Report, FailedOutputWritesAreErrorsNamingTheFile) {
    QTemporaryDir dir;
    const std::string missing = dir.filePath("missing/load.png").toStdString();
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
    };
    // /dev/full opens but fails every write for lack of space; the missing directory fails at
    // opening, so both the write path and the open path are covered.
    const Case cases[] = {
        {{"600x400x300", "--png", "/dev/full"}, "/dev/full"},
        {{"600x400x300", "--svg", "/dev/full"}, "/dev/full"},
        {{"600x400x300", "--best-png", "/dev/full"}, "/dev/full"},
        {{"600x400x300", "--best-svg", "/dev/full"}, "/dev/full"},
        {{"600x400x300", "--png", missing}, missing},
    };
    for (const Case& c : cases) {
        const Outcome r = Report(c.arguments);
        EXPECT_EQ(r.status, 2) << c.file;
        // The file is named after "cannot write" and followed by a reason, so the message gives
        // both.
        EXPECT_NE(r.err.find("cannot write " + c.file + ": "), std::string::npos) << r.err;
    }
    // Nothing may appear under the requested name when its directory is missing.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

// A stream that takes `room` bytes and then fails, as standard output on a full disk does.
class FullStream : public std::streambuf {
  public:
    // room is the count of characters accepted before the stream fails.
    explicit FullStream(std::size_t room) : room_(room) {}

  protected:
    // With no buffer set, every character passes through here; returning eof makes the ostream set
    // badbit, which the report sees as a failed write.
    int_type overflow(int_type c) override {
        if (room_ == 0)
            return traits_type::eof();
        --room_;
        return c;
    }

  private:
    std::size_t room_;
};

TEST(Report, FailedStandardOutputIsAnError) {
    for (const bool json : {false, true}) {
        // A fresh stream each pass, so the text and the JSON runs each fail after their first 100
        // bytes.
        FullStream full(100);
        std::ostream out(&full);
        std::ostringstream err;
        std::vector<std::string> arguments = {"600x400x300", "--advice"};
        if (json)
            arguments.push_back("--json");
        // RunReport writes to the given streams, so standard output can fail without touching the
        // process's own.
        EXPECT_EQ(RunReport(arguments, out, err), 2);
        // The message must be the only thing on standard error, naming standard output as the
        // failed file.
        EXPECT_EQ(err.str(), "stowly-cli: cannot write standard output\n");
    }
}

// A disk that fills up while the picture is written: the report fails and the name shows no
// partial picture. The file-size limit stands in for the full disk, for any user.
[[noreturn]] void ReportWithFileSizeLimit(const std::vector<std::string>& arguments, rlim_t bytes) {
    // Ignored, so passing the limit makes the write fail with an error the report can handle
    // instead of the signal ending the child.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    // Exit 3 marks the limit not being set; it cannot pass for the expected status 2.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::_Exit(3);
    // Runs inside the death-test child; _Exit runs no atexit handlers or static destructors there,
    // and the status the report gives becomes the exit code checked.
    std::_Exit(Report(arguments).status);
}

TEST(Report, PictureOnAFullDiskLeavesNoPartialFile) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("load.png").toStdString();
    // 2000 bytes is the file-size limit, far too little for the picture.
    EXPECT_EXIT(ReportWithFileSizeLimit({"600x400x300", "--png", png}, 2000),
                testing::ExitedWithCode(2), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(png)));
    // The directory must be empty, so no temporary file from the failed write is left under
    // another name either.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(Report, UnreadableSettingsFileIsAnErrorNamingIt) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("stowly.ini").toStdString();
    // A link to itself cannot be read by any user, the superuser included.
    ASSERT_EQ(symlink("stowly.ini", path.c_str()), 0);
    const Outcome r = Report({"600x400x300", "--settings", path});
    // An unreadable settings file is refused with status 2 before any figure is printed, so
    // standard output stays empty.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Настройки не прочитаны: " + path + ": "), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

} // namespace

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // Searching again from at + 1 counts overlapping occurrences as well.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(Report, WritesTheLayerPlansOfBothLayersAsSvgAndPng) {
    QTemporaryDir dir;
    const std::string svg = dir.filePath("plan.svg").toStdString();
    const std::string png = dir.filePath("plan.png").toStdString();
    const std::string bestSvg = dir.filePath("best.svg").toStdString();
    const std::string bestPng = dir.filePath("best.png").toStdString();
    // 410 x 310: five bundles in two blocks, six in the advisor's layer.
    const Outcome r = Report({"410x310x100", "--plan-svg", svg, "--plan-png", png,
                              "--best-plan-svg", bestSvg, "--best-plan-png", bestPng});
    ASSERT_EQ(r.status, 0) << r.err;
    // The two-block layer has 5 bundles and the advisor's layer 6, so each plan draws one
    // rectangle per bundle.
    EXPECT_EQ(Count(ReadFile(svg), "<rect class=\"bundle\""), 5u);
    EXPECT_EQ(Count(ReadFile(bestSvg), "<rect class=\"bundle\""), 6u);
    for (const std::string& picture : {png, bestPng}) {
        const QImage image(QString::fromStdString(picture));
        EXPECT_FALSE(image.isNull()) << picture;
        // Neither side of either PNG may exceed 1200 pixels.
        EXPECT_LE(image.width(), 1200);
        EXPECT_LE(image.height(), 1200);
    }
}

TEST(Report, AlternateAddsTheMirroredLayerOrSaysMirroringChangesNothing) {
    QTemporaryDir dir;
    const std::string svg = dir.filePath("plan.svg").toStdString();
    ASSERT_EQ(Report({"250x150x100", "--plan-svg", svg, "--alternate"}).status, 0);
    // 50 is two layers of 25 (the two-block count checked in the JSON placement test), the layer
    // and its mirror drawn together.
    EXPECT_EQ(Count(ReadFile(svg), "<rect class=\"bundle\""), 50u);
    // 300 x 200 fills 1200 x 800 in a plain grid: every variant stands each bundle on one below.
    ASSERT_EQ(Report({"300x200x100", "--plan-svg", svg, "--alternate"}).status, 0);
    const std::string grid = ReadFile(svg);
    // Only the single layer's 16 bundles are drawn, and the plan says in words that the layers are
    // not interlocked.
    EXPECT_EQ(Count(grid, "<rect class=\"bundle\""), 16u);
    EXPECT_NE(grid.find("слои не перевязываются"), std::string::npos);
}

TEST(Report, PdfHoldsEveryResultLineAndAnUnwritablePathNamesTheFile) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    const Outcome r =
        Report({"410x300x100", "--overhang", "50x0", "--bundles", "1000", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    const std::string text = PdfText(pdf);
    // Every line the report printed must appear somewhere in the PDF's extracted text.
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The inputs also appear in the PDF, written in its own form.
    for (const char* input : {"Пачка: 410 x 300 x 100 мм", "Поддон: 1200 x 800 мм",
                              "Макс. свес: по длине 50 мм, по ширине 0 мм"})
        EXPECT_NE(text.find(input), std::string::npos) << input;

    // The path runs through report.pdf, which is a file, so the file cannot be created; the error
    // must name the path given.
    const std::string blocked = dir.filePath("report.pdf/inside.pdf").toStdString();
    const Outcome failed = Report({"410x300x100", "--pdf", blocked});
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find(blocked), std::string::npos) << failed.err;
}

TEST(Report, PdfOfALoadTooLargeToDrawCarriesTheRefusalInsteadOfThePicture) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    const Outcome r = Report({"1x1x1", "--pdf", pdf});
    // Unlike the --png case, which exits 2, the PDF is written and the run succeeds; the refusal
    // text takes the picture's place.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(PdfText(pdf).find("Слишком много пачек для схемы укладки"), std::string::npos);
}

TEST(Report, JsonGivesTheTwoBlockPlacementsInTheBestLayersForm) {
    const Outcome r = Report({"250x150x100", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject json = Json(r);
    // 250 x 150 bundles, 25 in the two-block layer.
    EXPECT_EQ(At(json, "twoBlockLayer/count"), 25);
    EXPECT_EQ(At(json, "twoBlockLayer/placementsListed"), true);
    const QJsonArray placements = At(json, "twoBlockLayer/placements").toArray();
    ASSERT_EQ(placements.size(), 25);
    // A placement as x, y, extent along x and extent along y.
    const auto rect = [&](int i) {
        const QJsonArray p = placements[i].toArray();
        return std::array<int, 4>{p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()};
    };
    // In placing order from the footprint's corner: the turned bundles of the first block row by
    // row, then the lengthwise block, then the turned bundle that fills the end.
    EXPECT_EQ(rect(0), (std::array<int, 4>{0, 0, 150, 250}));
    // Eight turned bundles 150 wide fill each 1200 mm row, and two rows reach y = 500, so index 16
    // opens the lengthwise block. Two rows of four lengthwise bundles take indices 16 to 23 up to
    // x = 1000 and y = 800, and index 24 stands turned at x = 1000: 16 + 8 + 1 = 25.
    EXPECT_EQ(rect(1), (std::array<int, 4>{150, 0, 150, 250}));
    EXPECT_EQ(rect(16), (std::array<int, 4>{0, 500, 250, 150}));
    EXPECT_EQ(rect(24), (std::array<int, 4>{1000, 500, 150, 250}));
    // Every bundle inside the 1200 x 800 footprint and none over another.
    for (int i = 0; i < 25; ++i) {
        const auto [x, y, alongX, alongY] = rect(i);
        EXPECT_TRUE((alongX == 250 && alongY == 150) || (alongX == 150 && alongY == 250));
        EXPECT_TRUE(x >= 0 && y >= 0 && x + alongX <= 1200 && y + alongY <= 800) << i;
        for (int j = 0; j < i; ++j) {
            const auto [u, v, alongU, alongV] = rect(j);
            // Two rectangles overlap only when both their x and y extents overlap; the strict
            // comparisons let bundles share an edge.
            EXPECT_FALSE(x < u + alongU && u < x + alongX && y < v + alongV && v < y + alongY)
                << i << " overlaps " << j;
        }
    }
    // A layer too large to list says so rather than printing a million bundles.
    const Outcome huge =
        Report({"1x1x1", "--pallet", "1000x1000", "--max-height", "100", "--json"});
    ASSERT_EQ(huge.status, 0) << huge.err;
    const QJsonObject hugeJson = Json(huge);
    // 1000 x 1000 bundles of 1 mm on a 1000 x 1000 pallet.
    EXPECT_EQ(At(hugeJson, "twoBlockLayer/count"), 1000000);
    EXPECT_EQ(At(hugeJson, "twoBlockLayer/placementsListed"), false);
    EXPECT_TRUE(At(hugeJson, "twoBlockLayer/placements").toArray().isEmpty());
}

} // namespace
