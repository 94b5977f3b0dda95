#include "runreport.h"

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

class RequestOption : public ::testing::Test {
  protected:
    std::string Write(const std::string& text) {
        const std::string path = dir.filePath("request.json").toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    QTemporaryDir dir;
};

// A document gives the same report as the options it stands for, and options given beside it
// win, as they do over a settings file.
TEST_F(RequestOption, GivesWhatItsOptionsGiveAndTheCommandLineWins) {
    const std::string path = Write(R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100},
        "pallet": {"name": "EUR"}, "maxOverhang": {"alongLengthMm": 20, "alongWidthMm": 0},
        "bundlesInOrder": 500, "weights": {"bundleKg": 12.5, "maxGrossKg": 900},
        "vehicle": {"key": "20ft"}, "advice": true})");
    const Outcome options = Report({"410x310x100", "--pallet", "EUR", "--overhang", "20x0",
                                    "--bundles", "500", "--bundle-weight", "12.5", "--max-gross",
                                    "900", "--truck", "20ft", "--advice", "--json"});
    ASSERT_EQ(options.status, 0) << options.err;
    EXPECT_EQ(Report({"--request", path, "--json"}).out, options.out);
    EXPECT_EQ(Report({"--request=" + path, "--json"}).out, options.out);

    const Outcome beside = Report({"--request", path, "--bundles", "100"});
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.out, Report({"410x310x100", "--pallet", "EUR", "--overhang", "20x0",
                                  "--bundles", "100", "--bundle-weight", "12.5", "--max-gross",
                                  "900", "--truck", "20ft", "--advice"})
                              .out);
}

// A document that does not read is refused with its file, and the member at fault named: a
// misspelt member is told rather than left out, a value of the wrong kind is not guessed at.
TEST_F(RequestOption, ADocumentThatDoesNotReadIsRefusedNamingTheMember) {
    const struct {
        std::string Document;
        const char* Problem;
    } cases[] = {
        {R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300)",
         "the request is not JSON"},
        {"", "the request is not JSON"},
        {R"([600, 400, 300])", "the request needs an object"},
        {R"({"bundel": {"lengthMm": 600}})", "request member 'bundel' is no member of a request"},
        {R"({"bundle": {"lengthMm": "600", "widthMm": 400, "heightMm": 300}})",
         "request member 'bundle.lengthMm' needs a number"},
        {R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}, "advice": "yes"})",
         "request member 'advice' needs true or false"},
        {R"({"weights": {"maxGross": 900}})",
         "request member 'weights.maxGross' is no member of a request"},
        {R"({"pallet": {"name": 1200}})", "request member 'pallet.name' needs a text"},
        {std::string(100, '[') + std::string(100, ']'), "nests objects deeper"},
        {R"({"bundle":3333333332e2332})", "a number too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Document);
        const std::string path = Write(c.Document);
        const Outcome outcome = Report({"--request", path, "--json"});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("--request " + path + ": "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.Problem), std::string::npos) << outcome.err;
    }
}

// The values go through the options' own checks, with their words; a file that is not there,
// a folder, or one too large to be a request is refused before it is read.
TEST_F(RequestOption, ValuesAreCheckedAsOptionsAndFilesBeforeTheyAreRead) {
    const Outcome negative =
        Report({"--request", Write(R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300},
                                "maxOverhang": {"alongLengthMm": -10, "alongWidthMm": 0}})")});
    EXPECT_EQ(negative.status, 2);
    EXPECT_NE(negative.err.find("--overhang -10x0: must not be negative"), std::string::npos)
        << negative.err;
    // A bundle of a negative length is refused too, never reported as one that does not fit.
    const Outcome negativeBundle = Report({"--request", Write(R"({"bundle":
        {"lengthMm": -600, "widthMm": 400, "heightMm": 300}})")});
    EXPECT_EQ(negativeBundle.status, 2);
    EXPECT_NE(negativeBundle.err.find("-600 400 300: must not be negative"), std::string::npos)
        << negativeBundle.err;

    for (const std::string& path :
         {dir.filePath("none.json").toStdString(), dir.path().toStdString()}) {
        const Outcome missing = Report({"--request", path});
        EXPECT_EQ(missing.status, 2);
        EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
    }
    const Outcome large = Report({"--request", Write(std::string(2 << 20, ' '))});
    EXPECT_EQ(large.status, 2);
    EXPECT_NE(large.err.find("larger than"), std::string::npos) << large.err;
}

} // namespace
