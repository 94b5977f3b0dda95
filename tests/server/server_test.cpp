/*
 * Tests the HTTP server end to end by starting its binary as a child process for each test, over a
 * SQLite database in a temporary folder that also holds a small site folder, and by talking to it
 * with httplib clients. SetUp first mints a viewer, a planner and an admin token with the binary's
 * "token add" subcommand against that database, then starts the server on port 0 and learns the
 * real port from the first line it prints. Many tests hold the server's answers against RunReport,
 * run in the test process on the same document or the same database file, so the two must agree
 * byte for byte, and PDFs by page count and extracted text. Report and Call build each request
 * with its bearer token on a fresh client, ExpectProblem checks the shape that every refusal
 * shares, and answers collected through AnswerRecord are handed to ExpectDescribed.
 */
#include "cli/report.h"
#include "tests/server/describedanswers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

// A server of its own on a free port of 127.0.0.1, over a database in a temporary folder, with a
// token of each role.
class Server : public ::testing::Test {
  protected:
    // The order matters: database must be set before AddToken, which passes the same file to the
    // "token add" subcommand, and the tokens exist before the server process opens that database.
    void SetUp() override {
        // Both paths live inside the QTemporaryDir, so each test starts from an empty database and
        // site folder, and the folder is removed when the fixture is destroyed.
        database = dir.filePath("server.sqlite").toStdString();
        site = dir.filePath("site").toStdString();
        QDir().mkpath(QString::fromStdString(site));
        // A page is written so that the static part of the server has something to serve;
        // TheApiAsksForAToken fetches it without a token, and NoFileOutsideThePageIsServed places
        // a file beside this folder that must stay unreachable.
        std::ofstream(site + "/index.html") << "<!doctype html><title>Укладон</title>";
        viewer = AddToken("desk", "viewer");
        planner = AddToken("office", "planner");
        admin = AddToken("root", "admin");
        // Listening on port 0 lets the operating system pick a free port, so tests running side by
        // side do not collide; the server is told the database as a "sqlite:" URL, while RunReport
        // elsewhere is given the bare file path.
        server.start(STOWLY_SERVER, {"--listen", "127.0.0.1:0", "--database",
                                     QString::fromStdString("sqlite:" + database), "--site",
                                     QString::fromStdString(site), "--threads", "4"});
        // The server's first output line carries the address it bound. If nothing arrives within
        // 30 seconds the test stops here and shows whatever the server wrote to stderr.
        ASSERT_TRUE(server.waitForReadyRead(30000)) << server.readAllStandardError().data();
        const std::string line = server.readLine().toStdString();
        // The port is whatever follows the last colon, so a line ending in ":41234" gives the
        // substring "41234" and port 41234; rfind keeps any earlier colon in the line from
        // mattering.
        const std::size_t colon = line.rfind(':');
        ASSERT_NE(colon, std::string::npos) << line;
        port = std::stoi(line.substr(colon + 1));
    }
    // The server is asked to stop and given up to 30 seconds to do so. The QProcess member is
    // declared after dir, so it is destroyed before the temporary folder is removed.
    void TearDown() override {
        server.terminate();
        server.waitForFinished(30000);
    }

    // Runs the binary's "token add" subcommand and takes the last line of its trimmed standard
    // output as the token. Checks use EXPECT rather than ASSERT because gtest's ASSERT macros can
    // only be used in functions returning void; on failure the test goes on with whatever that
    // last line held.
    std::string AddToken(const char* name, const char* role) {
        QProcess add;
        add.start(STOWLY_SERVER, {"token", "add", name, "--role", role, "--database",
                                  QString::fromStdString("sqlite:" + database)});
        EXPECT_TRUE(add.waitForFinished(30000));
        EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().data();
        const QList<QByteArray> lines = add.readAllStandardOutput().trimmed().split('\n');
        return lines.last().toStdString();
    }

    // Each call makes a new client, so every request goes over its own connection, and the
    // threaded tests do not share one. The 30-second read timeout bounds a server that does not
    // answer.
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30, 0);
        return client;
    }
    // Posts a JSON body to the report endpoint. An empty token leaves out the Authorization header
    // altogether, which is how tests send a request without a token, and an empty accept leaves
    // out Accept so the server's default choice is tested.
    httplib::Result Report(const std::string& body, const std::string& token,
                           const std::string& path = "/api/v1/report",
                           const std::string& accept = "") const {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        if (!accept.empty())
            headers.emplace("Accept", accept);
        return Client().Post(path, headers, body, "application/json");
    }

    // Any request, with the caller's token and further headers.
    httplib::Result Call(const std::string& method, const std::string& path,
                         const std::string& token, const std::string& body = "",
                         httplib::Headers headers = {}) const {
        // headers is taken by value, so the Authorization header added here never reaches the
        // caller's own set.
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        httplib::Client client = Client();
        if (method == "GET")
            return client.Get(path, headers);
        if (method == "DELETE")
            return client.Delete(path, headers);
        // The body's type follows the path: "/api/v1/products/import" is sent as text/csv and
        // every other path, such as "/api/v1/products/M-1", as application/json.
        const std::string type =
            path.find("import") != std::string::npos ? "text/csv" : "application/json";
        // Any method other than GET, DELETE or PUT falls through to POST.
        if (method == "PUT")
            return client.Put(path, headers, body, type);
        return client.Post(path, headers, body, type);
    }
    // Always reads as the viewer, the least role, and expects 200. When there is no answer it
    // returns a null Json, so later lookups fail as test failures rather than by throwing; a body
    // that is not JSON still throws from parse.
    Json GetJson(const std::string& path) const {
        const httplib::Result result = Call("GET", path, viewer);
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        return result ? Json::parse(result->body) : Json();
    }

    // Declared first so that it is constructed before, and destroyed after, the members that use
    // paths inside it.
    QTemporaryDir dir;
    // Filled in by SetUp; viewer, planner and admin hold the three tokens printed by AddToken.
    std::string database, site, viewer, planner, admin;
    QProcess server;
    // Stays 0 until SetUp has read the bound port from the server's first line.
    int port = 0;
};

// What stowly-cli --request prints for the same document.
std::string CliReport(const QTemporaryDir& dir, const std::string& document) {
    // Every call overwrites the same request.json in the test's folder, so calls must not overlap;
    // the tests that run threads compute the expected text once, before starting them.
    const std::string path = dir.filePath("request.json").toStdString();
    std::ofstream(path, std::ios::binary) << document;
    std::ostringstream out, err;
    // RunReport writes into the two string streams instead of the console; a nonzero exit shows
    // its error text and the function still returns what was printed.
    EXPECT_EQ(RunReport({"--request", path, "--json"}, out, err), 0) << err.str();
    return out.str();
}

// The file stowly-cli --request writes with `option` for the same document.
std::string CliFile(const QTemporaryDir& dir, const std::string& document, const char* option) {
    // option names RunReport's output flag and file its value, so "--pdf" makes RunReport write
    // the PDF to cli-output, which is then read back whole in binary mode. A file never written
    // reads as empty, and callers assert that it is not.
    const std::string path = dir.filePath("request.json").toStdString();
    const std::string file = dir.filePath("cli-output").toStdString();
    std::ofstream(path, std::ios::binary) << document;
    std::ostringstream out, err;
    EXPECT_EQ(RunReport({"--request", path, option, file}, out, err), 0) << err.str();
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a PDF says: its page count and its text, the date and time it was made at left out.
std::string PdfText(const QTemporaryDir& dir, const std::string& bytes) {
    // Each call rewrites answer.pdf and waits for both tools to finish before it returns; the two
    // calls inside one EXPECT_EQ are separate function calls, so one PDF is fully read before the
    // other overwrites the file.
    const QString path = dir.filePath("answer.pdf");
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    QProcess info, text;
    // pdfinfo and pdftotext run at the same time on the same file; -layout keeps the page's
    // columns, and "-" sends the text to standard output.
    info.start("pdfinfo", {path});
    text.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(info.waitForFinished(30000) && text.waitForFinished(30000));
    const QString pages =
        QRegularExpression("Pages:\\s+(\\d+)").match(info.readAllStandardOutput()).captured(1);
    QString words = QString::fromUtf8(text.readAllStandardOutput());
    // A day.month.year stamp, with an optional hour and minute, collapses into "DATE", so two PDFs
    // made a moment apart still compare equal.
    words.replace(QRegularExpression("\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d)?"), "DATE");
    // The page count from pdfinfo heads the text, so a PDF with the same words spread over a
    // different number of pages still differs.
    return "pages " + pages.toStdString() + "\n" + words.toStdString();
}

// ASSERT here ends only this helper, not the test. The body's status must equal the HTTP status,
// the type must end in the given suffix, the detail must be nonempty text, and a null field
// demands that the body has no field member at all.
void ExpectProblem(const httplib::Result& result, int status, const std::string& type,
                   const char* field = nullptr) {
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, status) << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/problem+json");
    const Json problem = Json::parse(result->body);
    EXPECT_EQ(problem["type"], "https://stowly.example/problems/" + type);
    EXPECT_EQ(problem["status"], status);
    EXPECT_FALSE(problem["detail"].get<std::string>().empty());
    if (field)
        EXPECT_EQ(problem["field"], field) << result->body;
    else
        EXPECT_FALSE(problem.contains("field")) << result->body;
}

// The report is the very object stowly-cli prints for the same document, for loads that between
// them use the box, the weights, a vehicle and the advice.
TEST_F(Server, AReportIsWhatTheCommandLinePrints) {
    // Three documents: a bare bundle; a box with weights and a flute profile, from which the
    // bundle is derived; and a bundle with an order size, a named pallet, a vehicle and advice.
    const std::string documents[] = {
        R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})",
        R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "boxesPerBundle": 10,
            "boxesInOrder": 3000, "fluteProfile": "C - 3.7"},
            "weights": {"boxG": 500, "maxGrossKg": 700}})",
        R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100}, "bundlesInOrder": 500,
            "pallet": {"name": "EUR"}, "vehicle": {"key": "40ft"}, "advice": true})",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        const httplib::Result result = Report(document, viewer);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        // The server's JSON is compared byte for byte with RunReport's, not as parsed objects, so
        // member order and number formatting must match too.
        EXPECT_EQ(result->body, CliReport(dir, document));
        // Its inputs, sent back, give the same report.
        const std::string inputs = Json::parse(result->body)["inputs"].dump();
        // Sending back the echoed inputs must give the identical body, which holds only if the
        // inputs carry every value the report used.
        EXPECT_EQ(Report(inputs, viewer)->body, result->body);
    }
}

// Each file of the report, asked for by ?output= or by Accept, is the file stowly-cli writes for
// the same request: byte for byte, a PDF by its pages and its text.
TEST_F(Server, AReportFileIsWhatTheCommandLineWrites) {
    const std::string document =
        R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100}, "bundlesInOrder": 500,
            "pallet": {"name": "EUR"}, "vehicle": {"key": "40ft"}})";
    // query and accept are the two ways of asking for a file, option is RunReport's flag for the
    // same file, and type is the Content-Type the server must send.
    struct Case {
        const char* query;
        const char* accept;
        const char* option;
        const char* type;
    };
    // The Accept list "text/html, image/svg+xml;q=0.9" is answered with SVG because HTML is not
    // one of the kinds made; the case with "?output=plan-svg" and Accept "application/pdf" shows
    // that the query wins over Accept.
    const Case cases[] = {
        {"", "application/pdf", "--pdf", "application/pdf"},
        {"", "text/html, image/svg+xml;q=0.9", "--svg", "image/svg+xml"},
        {"", "image/png", "--png", "image/png"},
        {"?output=pdf", "", "--pdf", "application/pdf"},
        {"?output=pattern-csv", "", "--pattern-csv", "text/csv; charset=utf-8"},
        {"?output=pattern-json", "", "--pattern-json", "application/json"},
        {"?output=labels-pdf", "", "--labels", "application/pdf"},
        {"?output=plan-svg", "application/pdf", "--plan-svg", "image/svg+xml"},
        {"?output=truck-plan-svg", "", "--truck-plan-svg", "image/svg+xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " " + c.accept);
        const httplib::Result result =
            Report(document, viewer, std::string("/api/v1/report") + c.query, c.accept);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
        const std::string expected = CliFile(dir, document, c.option);
        ASSERT_FALSE(expected.empty());
        // PDFs are compared through PdfText because they carry the time they were made; every
        // other file must match RunReport's byte for byte.
        if (std::string(c.type) == "application/pdf")
            EXPECT_EQ(PdfText(dir, result->body), PdfText(dir, expected));
        else
            EXPECT_EQ(result->body, expected);
    }
    // The JSON stays the answer to a client that asks for nothing in particular.
    EXPECT_EQ(Report(document, viewer, "/api/v1/report", "*/*")->body, CliReport(dir, document));
    // An explicit "?output=json" is honoured even when Accept asks only for a PDF.
    EXPECT_EQ(Report(document, viewer, "/api/v1/report?output=json", "application/pdf")->body,
              CliReport(dir, document));
}

// A file the API does not make, or an Accept it answers none of, is a problem; a file the load
// cannot give names the member that would give it.
TEST_F(Server, AFileNotMadeIsAProblem) {
    // A bundle alone has no vehicle and no order size, which the last two cases below rely on.
    const std::string load = R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})";
    ExpectProblem(Report(load, viewer, "/api/v1/report?output=xlsx"), 400, "unknown-output",
                  "output");
    // An empty output value is refused like an unknown one, with the same field, rather than
    // falling back to JSON.
    ExpectProblem(Report(load, viewer, "/api/v1/report?output="), 400, "unknown-output", "output");
    // An Accept that matches nothing made is 406, and the problem names no field since no member
    // of the document is at fault.
    ExpectProblem(Report(load, viewer, "/api/v1/report", "text/html"), 406, "not-acceptable");
    // These two files are known outputs, so the refusal is 422 and names the member the load
    // lacks: the vehicle for a truck plan, the order size for labels.
    ExpectProblem(Report(load, viewer, "/api/v1/report?output=truck-plan-svg"), 422,
                  "refused-input", "vehicle");
    ExpectProblem(Report(load, viewer, "/api/v1/report?output=labels-pdf"), 422, "refused-input",
                  "bundlesInOrder");
}

// Every refusal of a report is told in the window's Russian, naming the member at fault, with
// the value as it was sent.
TEST_F(Server, RefusalsAreInTheWindowsWords) {
    // detail is compared verbatim, so any change of wording in a refusal must be made here too.
    struct Case {
        std::string document;
        int status;
        const char* type;
        const char* field; // none for the document as a whole
        const char* detail;
    };
    // The fragment has no braces, so cases splice it as "{" + load + ", …}" to make a valid load
    // that fails only on the member added.
    const std::string load = R"("bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300})";
    // The split is by kind of fault: a member of the wrong type, an unknown member, a document
    // that is not an object or not JSON at all, and a number too large for a double such as 1e400
    // are 400 invalid-request; a value that reads but is refused is 422 refused-input. Only the
    // faults of the whole document carry no field.
    const Case cases[] = {
        {R"({"bundle": 5})", 400, "invalid-request", "bundle",
         "Запрос, член 'bundle': нужен объект { … }."},
        {R"({"bundle": {"lengthMm": "600"}})", 400, "invalid-request", "bundle.lengthMm",
         "Запрос, член 'bundle.lengthMm': нужно число."},
        {R"({"colur": 1})", 400, "invalid-request", "colur",
         "Запрос, член 'colur': такого члена в запросе нет (см. docs/request.schema.json)."},
        {R"({"advice": 1})", 400, "invalid-request", "advice",
         "Запрос, член 'advice': нужно true или false."},
        {R"({"colour": 5})", 400, "invalid-request", "colour",
         "Запрос, член 'colour': нужен текст в кавычках."},
        {"[1]", 400, "invalid-request", nullptr, "Запрос: нужен объект { … }."},
        {"{", 400, "invalid-request", nullptr,
         "Запрос не является JSON: он обрывается или ошибочен на байте 2."},
        {R"({"maxHeightMm": 1e400})", 400, "invalid-request", nullptr,
         "В запросе число, слишком большое для любого размера или количества."},
        {"{" + load + R"(, "maxOverhang": {"alongLengthMm": -10, "alongWidthMm": 0}})", 422,
         "refused-input", "maxOverhang",
         "Макс. свес по длине и ширине, мм: '-10x0': не может быть меньше 0."},
        {"{" + load + R"(, "maxHeightMm": -5})", 422, "refused-input", "maxHeightMm",
         "Макс. высота укладки, мм: '-5': не может быть меньше 0."},
        {"{" + load + R"(, "pallet": {"name": "EUR9"}})", 422, "refused-input", "pallet",
         "Поддон: 'EUR9': такого поддона нет ни среди стандартных, ни среди своих."},
        {"{" + load + R"(, "pallet": {"lengthMm": 1200}})", 422, "refused-input", "pallet",
         "Поддон: '1200x': не число."},
        {"{" + load + R"(, "colour": "mauve"})", 422, "refused-input", "colour",
         "Цвет: 'mauve': такого цвета нет: укажите название (silver, clRed), #RRGGBB, $00BBGGRR "
         "или число."},
        {"{" + load + R"(, "weights": {"boxG": 5, "bundleKg": 2}})", 422, "refused-input",
         "weights.boxG", "Масса ящика, г: '5': укажите либо массу ящика, либо массу пачки."},
        {"{" + load + R"(, "weights": {"maxGrossKg": 0}})", 422, "refused-input",
         "weights.maxGrossKg",
         "Макс. масса поддона с грузом, кг: '0': предельная масса должна быть числом больше 0."},
        {"{" + load + R"(, "vehicle": {"key": "zeppelin"}})", 422, "refused-input", "vehicle",
         "Машина: 'zeppelin': такой машины нет; или укажите размеры кузова, например "
         "13600x2480x2700."},
        {"{" + load + R"(, "vehicle": {"key": "40ft", "tiers": 3}})", 422, "refused-input",
         "vehicle.tiers", "Ярусы: '3': ярусов может быть 1 или 2."},
        {R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "boxesPerBundle": 2.5}})",
         422, "refused-input", "box.boxesPerBundle",
         "Количество в пачке, шт.: '2.5': не целое число."},
        {R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "boxesPerBundle": 0}})", 422,
         "refused-input", "box.boxesPerBundle",
         "Количество в пачке, шт.: '0': должно быть не меньше 1."},
        {R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "boxesPerBundle": 4,
            "fluteProfile": "Z"}})",
         422, "refused-input", "box.fluteProfile",
         "Высота гофра, мм: 'Z': не дает толщины гофрокартона; нужна высота гофра, например B - "
         "3.1."},
        {"{" + load + R"(, "weights": {"boxesPerBundle": 4}})", 422, "refused-input",
         "box.boxesPerBundle",
         "Количество в пачке, шт.: '4': это количество ящиков, для него нужен ящик вместо пачки."},
    };
    // Each case is checked twice: ExpectProblem for the shared shape, then the detail text exactly
    // as listed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const httplib::Result result = Report(c.document, viewer);
        ExpectProblem(result, c.status, c.type, c.field);
        EXPECT_EQ(Json::parse(result->body)["detail"], c.detail);
    }
}

// The reference lists are what the report takes: every pallet by its name, every vehicle by its
// key and every flute profile, each with the sizes the report then calculates with.
TEST_F(Server, ReferenceListsAreWhatTheReportTakes) {
    // The bundle here fits every listed pallet and vehicle, so each report below is expected to
    // succeed.
    const std::string load = R"("bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100})";
    const Json pallets = GetJson("/api/v1/pallets")["pallets"];
    // The lists are bounded from below only (at least 9 pallets and 6 vehicles), so adding entries
    // does not break the test, while the flute profiles below must number exactly 5.
    ASSERT_GE(pallets.size(), 9u);
    for (const Json& pallet : pallets) {
        SCOPED_TRACE(pallet.dump());
        // Each pallet is sent by name only; the report must then resolve it to the listed length,
        // width and tare, the tare turning up as weights.palletKg.
        const Json report = Json::parse(
            Report("{" + load + R"(, "pallet": {"name": )" + pallet["name"].dump() + "}}", viewer)
                ->body);
        EXPECT_EQ(report["inputs"]["pallet"]["lengthMm"], pallet["lengthMm"]);
        EXPECT_EQ(report["inputs"]["pallet"]["widthMm"], pallet["widthMm"]);
        EXPECT_EQ(report["inputs"]["weights"]["palletKg"], pallet["tareKg"]);
    }
    const Json vehicles = GetJson("/api/v1/vehicles")["vehicles"];
    ASSERT_GE(vehicles.size(), 6u);
    for (const Json& vehicle : vehicles) {
        SCOPED_TRACE(vehicle.dump());
        // The key is spliced in with dump(), which adds the quotes and escapes, so any key the
        // list returns makes valid JSON.
        const httplib::Result result =
            Report("{" + load + R"(, "vehicle": {"key": )" + vehicle["key"].dump() + "}}", viewer);
        ASSERT_EQ(result->status, 200) << result->body;
        const Json inputs = Json::parse(result->body)["inputs"]["vehicle"];
        EXPECT_EQ(inputs["key"], vehicle["key"]);
        EXPECT_EQ(inputs["lengthMm"], vehicle["lengthMm"]);
    }
    const Json profiles = GetJson("/api/v1/flute-profiles")["fluteProfiles"];
    ASSERT_EQ(profiles.size(), 5u);
    for (const Json& profile : profiles) {
        SCOPED_TRACE(profile.dump());
        // A box with each listed profile must report that profile's name and use the listed
        // thickness as boardThicknessMm.
        const Json report =
            Json::parse(Report(R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200,
                       "boxesPerBundle": 10, "fluteProfile": )" +
                                   profile["name"].dump() + "}}",
                               viewer)
                            ->body);
        EXPECT_EQ(report["inputs"]["box"]["fluteProfile"], profile["name"]);
        EXPECT_EQ(report["inputs"]["box"]["boardThicknessMm"], profile["thicknessMm"]);
    }
}

// A product is what the catalogue keeps: put through the API, stowly-cli calculates it from the
// same database exactly as the report calculates the product's members sent as a request.
TEST_F(Server, AProductIsWhatTheCatalogueKeeps) {
    // One box product with a named pallet and a colour, and one bundle product with a pallet given
    // by sizes, an overhang and a bundle weight, so both kinds of load are stored and read back.
    const std::string products[] = {
        R"({"name": "Ящик 400", "customer": "ООО «Ромашка»",
            "box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "fluteProfile": "C - 3.7",
                    "boxesPerBundle": 10},
            "pallet": {"name": "EUR"}, "maxHeightMm": 2000,
            "weights": {"boxG": 350, "palletKg": 22.5}, "colour": "#ff0000"})",
        R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100},
            "pallet": {"lengthMm": 1200, "widthMm": 1000}, "heightIncludesPallet": false,
            "maxOverhang": {"alongLengthMm": 30, "alongWidthMm": 0},
            "weights": {"bundleKg": 12.5}})",
    };
    int n = 0;
    for (const std::string& body : products) {
        SCOPED_TRACE(body);
        // The pre-increment makes the codes P-1 and P-2.
        const std::string code = "P-" + std::to_string(++n);
        const httplib::Result put = Call("PUT", "/api/v1/products/" + code, planner, body);
        ASSERT_TRUE(put);
        // A PUT to a code that does not exist yet creates the product without an If-Match and
        // answers 201.
        ASSERT_EQ(put->status, 201) << put->body;
        const httplib::Result got = Call("GET", "/api/v1/products/" + code, viewer);
        ASSERT_EQ(got->status, 200);
        // Reading back gives the same body and the same tag as the write; the tag's length is
        // checked exactly as well.
        EXPECT_EQ(got->body, put->body);
        EXPECT_EQ(got->get_header_value("ETag"), put->get_header_value("ETag"));
        EXPECT_EQ(got->get_header_value("ETag").size(), 66u);
        Json request = Json::parse(got->body);
        EXPECT_EQ(request["code"], code);
        // code, name and customer belong to the product, not to a report request; with them
        // removed what is left is a request the report endpoint takes.
        for (const char* own : {"code", "name", "customer"})
            request.erase(own);
        std::ostringstream out, err;
        // RunReport reads the same database file the server wrote, so it sees the product just
        // stored.
        ASSERT_EQ(RunReport({"--catalogue", database, "--product", code, "--json"}, out, err), 0)
            << err.str();
        EXPECT_EQ(Report(request.dump(), viewer)->body, out.str());
    }
}

// Two clients edit one product: the second, who saw the version the first replaced, is refused
// with 412 and the first one's change stands; a change without If-Match is refused with 428.
TEST_F(Server, TwoClientsEditingOneProductLoseNothing) {
    const std::string path = "/api/v1/products/A-1";
    const std::string bundle = R"("bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300})";
    // Creating needs no If-Match, which is what lets the first PUT here answer 201.
    ASSERT_EQ(Call("PUT", path, planner, "{" + bundle + "}")->status, 201);
    const std::string seen = Call("GET", path, viewer)->get_header_value("ETag");
    // The first writer names the version it read and wins, getting a new ETag back.
    const httplib::Result first =
        Call("PUT", path, planner, R"({"name": "first", )" + bundle + "}", {{"If-Match", seen}});
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_NE(first->get_header_value("ETag"), seen);
    // The second writer still holds the old tag, so it is refused with 412 and the name stays
    // "first".
    ExpectProblem(
        Call("PUT", path, planner, R"({"name": "second", )" + bundle + "}", {{"If-Match", seen}}),
        412, "changed");
    EXPECT_EQ(Json::parse(Call("GET", path, viewer)->body)["name"], "first");
    // Changing a product that exists without any If-Match is 428, not an overwrite.
    ExpectProblem(Call("PUT", path, planner, "{" + bundle + "}"), 428, "needs-if-match");
    // A DELETE with the stale tag is refused in the same way as a PUT.
    ExpectProblem(Call("DELETE", path, planner, "", {{"If-Match", seen}}), 412, "changed");
    // Many at once with the version they all saw: exactly one of them changes it.
    const std::string now = first->get_header_value("ETag");
    std::atomic<int> changed{0}, refused{0};
    std::vector<std::thread> clients;
    // Eight threads send a PUT with the same current tag. c is captured by value because the loop
    // variable changes, the rest by reference; all threads are joined before those locals go out
    // of scope.
    for (int c = 0; c < 8; ++c)
        clients.emplace_back([&, c] {
            const httplib::Result result =
                Call("PUT", path, planner,
                     R"({"name": "client )" + std::to_string(c) + R"(", )" + bundle + "}",
                     {{"If-Match", now}});
            // Any other status or a missing answer is counted in neither, so the exact counts
            // below also catch errors and time-outs.
            if (result && result->status == 200)
                ++changed;
            else if (result && result->status == 412)
                ++refused;
        });
    for (std::thread& client : clients)
        client.join();
    // Exactly one 200 and seven 412s holds only if the server's check of the tag and its write
    // happen as one step.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(refused, 7);
    const httplib::Result last = Call("GET", path, viewer);
    // Deleting with the tag just read answers 204, after which the product reads as 404.
    EXPECT_EQ(
        Call("DELETE", path, planner, "", {{"If-Match", last->get_header_value("ETag")}})->status,
        204);
    ExpectProblem(Call("GET", path, viewer), 404, "no-product");
    // A PUT with an If-Match on a deleted product is 412, so an old tag cannot bring the product
    // back.
    ExpectProblem(Call("PUT", path, planner, "{" + bundle + "}", {{"If-Match", now}}), 412,
                  "changed");
}

// A product that does not read, or would not calculate, is refused naming its member.
TEST_F(Server, ABadProductIsRefusedByItsMember) {
    struct Case {
        const char* body;
        int status;
        const char* type;
        const char* field;
    };
    // Unreadable bodies are 400 invalid-product: an unknown member, a wrong type, a code in the
    // body (the code comes from the path), and malformed JSON with no field. Bodies that read but
    // would not calculate are 422 refused-product, with a finer field than the report gives, such
    // as maxOverhang.alongLengthMm and pallet.name.
    const Case cases[] = {
        {R"({"bundel": {}})", 400, "invalid-product", "bundel"},
        {R"({"bundle": {"lengthMm": "600"}})", 400, "invalid-product", "bundle.lengthMm"},
        {R"({"code": "B-2", "bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})", 400,
         "invalid-product", "code"},
        {"[", 400, "invalid-product", nullptr},
        {R"({"name": "nothing to calculate"})", 422, "refused-product", "bundle.lengthMm"},
        {R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300},
             "maxOverhang": {"alongLengthMm": -5, "alongWidthMm": 0}})",
         422, "refused-product", "maxOverhang.alongLengthMm"},
        {R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "boxesPerBundle": 10}})",
         422, "refused-product", "box.fluteProfile"},
        {R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300},
             "pallet": {"name": "EUR9"}})",
         422, "refused-product", "pallet.name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ExpectProblem(Call("PUT", "/api/v1/products/B-1", planner, c.body), c.status, c.type,
                      c.field);
    }
    // None of the refused PUTs above left a product under B-1.
    ExpectProblem(Call("GET", "/api/v1/products/B-1", viewer), 404, "no-product");
}

// The catalogue's CSV: imported all or nothing, searched as the window searches and paged by
// code, exported as stowly-cli exports it.
TEST_F(Server, ProductsImportSearchPageAndExport) {
    // Semicolon-separated, with a header row and five good rows given out of code order.
    std::string csv = "code;name;customer;bundle_length;bundle_width;bundle_height\n";
    for (const char* row : {"C-5;Лоток;Север;410;310;100", "C-1;Ящик;Ромашка;600;400;300",
                            "C-3;Короб;Север;500;300;200", "C-2;Крышка;Юг;400;300;100",
                            "C-4;Лоток большой;Северный склад;800;600;100"})
        csv += std::string(row) + "\n";
    const httplib::Result refused =
        Call("POST", "/api/v1/products/import", planner, csv + "C-6;Плохой;Юг;4x0;300;100\n");
    ExpectProblem(refused, 422, "import-refused");
    const Json rows = Json::parse(refused->body)["problems"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["line"], 7);
    EXPECT_EQ(rows[0]["column"], "bundle_length");
    // After the refused import the catalogue is still empty: no good row was kept.
    EXPECT_EQ(GetJson("/api/v1/products")["products"].size(), 0u);

    const httplib::Result imported = Call("POST", "/api/v1/products/import", planner, csv);
    ASSERT_EQ(imported->status, 200) << imported->body;
    EXPECT_EQ(Json::parse(imported->body)["imported"], 5);

    // "север" in any case finds the customers Север and Северный склад, a page of two at a time.
    std::vector<std::string> codes;
    std::string next;
    // Pages of two are followed by passing the answer's "next" back as "after" until it is null;
    // three matches give C-3 and C-4, then C-5 with a null next. The bound of five pages stops a
    // server that never ends the list from looping forever.
    for (int page = 0; page < 5; ++page) {
        const Json answer = GetJson("/api/v1/products?q=%D1%81%D0%B5%D0%B2%D0%B5%D1%80&limit=2" +
                                    (next.empty() ? "" : "&after=" + next));
        for (const Json& product : answer["products"])
            codes.push_back(product["code"]);
        if (answer["next"].is_null())
            break;
        next = answer["next"];
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"C-3", "C-4", "C-5"}));
    // A limit of 0 is refused as a bad parameter naming limit, not answered with an empty page.
    ExpectProblem(Call("GET", "/api/v1/products?limit=0", viewer), 400, "invalid-parameter",
                  "limit");

    const httplib::Result exported = Call("GET", "/api/v1/products/export", viewer);
    ASSERT_EQ(exported->status, 200);
    EXPECT_EQ(exported->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    // Sent as it is read, never held whole: chunked, with no length known beforehand.
    EXPECT_EQ(exported->get_header_value("Transfer-Encoding"), "chunked");
    const std::string file = dir.filePath("export.csv").toStdString();
    std::ostringstream out, err;
    // RunReport exports the same database file, so the CSV the server streams must match it byte
    // for byte.
    ASSERT_EQ(RunReport({"--catalogue", database, "--export-products", file}, out, err), 0)
        << err.str();
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(exported->body, std::string(std::istreambuf_iterator<char>(in), {}));
}

// Every operation of the API against every kind of caller: no token and a wrong token are
// refused with 401, a role below the operation's with 403, and its own role and any above it
// are let through. The table is every operation the description has, with the least role the
// description gives it.
TEST_F(Server, EveryOperationAdmitsItsRolesOnly) {
    const std::string bundle = R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})";
    // path is the template the description writes, such as "/api/v1/products/{code}", and address
    // a concrete path it stands for; least is the lowest role let through, and body is what is
    // sent.
    struct Operation {
        const char* method;
        const char* path; // as the description writes it
        const char* address;
        const char* least;
        std::string body;
    };
    // For the calls that succeed, the order matters: the import makes M-1 before it is read, and
    // M-2 is made by PUT before it is deleted.
    const Operation operations[] = {
        {"POST", "/api/v1/report", "/api/v1/report", "viewer", bundle},
        {"GET", "/api/v1/whoami", "/api/v1/whoami", "viewer", ""},
        {"GET", "/api/v1/pallets", "/api/v1/pallets", "viewer", ""},
        {"GET", "/api/v1/vehicles", "/api/v1/vehicles", "viewer", ""},
        {"GET", "/api/v1/flute-profiles", "/api/v1/flute-profiles", "viewer", ""},
        {"GET", "/api/v1/products", "/api/v1/products", "viewer", ""},
        {"GET", "/api/v1/products/export", "/api/v1/products/export", "viewer", ""},
        {"POST", "/api/v1/products/import", "/api/v1/products/import", "planner",
         "code;bundle_length;bundle_width;bundle_height\nM-1;600;400;300\n"},
        {"GET", "/api/v1/products/{code}", "/api/v1/products/M-1", "viewer", ""},
        {"PUT", "/api/v1/products/{code}", "/api/v1/products/M-2", "planner", bundle},
        {"DELETE", "/api/v1/products/{code}", "/api/v1/products/M-2", "planner", ""},
        {"POST", "/api/v1/products/{code}/request", "/api/v1/products/M-1/request", "viewer",
         bundle},
        {"PUT", "/api/v1/products/{code}/request", "/api/v1/products/M-3/request", "planner",
         R"({"name": "Лоток", "request": )" + bundle + "}"},
        {"POST", "/api/v1/order-lists", "/api/v1/order-lists", "planner", R"({"rows": []})"},
        {"GET", "/api/v1/order-lists", "/api/v1/order-lists", "viewer", ""},
        // A list nobody sent: found or not, the role is checked first.
        {"GET", "/api/v1/order-lists/{id}", "/api/v1/order-lists/000000000000000000000000",
         "viewer", ""},
        {"GET", "/api/v1/order-lists/{id}/orders.json",
         "/api/v1/order-lists/000000000000000000000000/orders.json", "viewer", ""},
        {"GET", "/api/v1/order-lists/{id}/results.xlsx",
         "/api/v1/order-lists/000000000000000000000000/results.xlsx", "viewer", ""},
        {"GET", "/api/v1/order-lists/{id}/results.csv",
         "/api/v1/order-lists/000000000000000000000000/results.csv", "viewer", ""},
        {"GET", "/api/v1/order-lists/{id}/sheets.pdf",
         "/api/v1/order-lists/000000000000000000000000/sheets.pdf", "viewer", ""},
        {"GET", "/api/v1/order-lists/{id}/labels.pdf",
         "/api/v1/order-lists/000000000000000000000000/labels.pdf", "viewer", ""},
        {"GET", "/api/v1/order-history", "/api/v1/order-history?customer=x", "viewer", ""},
    };
    const Json description = GetJson("/api/v1/openapi.json");
    std::set<std::string> described, tabled;
    // Each operation of the description becomes "METHOD path least-role", with the method
    // uppercased and "?" where no x-least-role is given, so an operation without a declared role
    // can never match the table. Entries without responses, and operations whose security is an
    // empty list, are left out; the latter are the ones open to all.
    for (const auto& [path, item] : description["paths"].items())
        for (const auto& [method, operation] : item.items())
            if (operation.is_object() && operation.contains("responses") &&
                !(operation.contains("security") && operation["security"].empty()))
                described.insert(QString::fromStdString(method).toUpper().toStdString() + " " +
                                 path + " " + operation.value("x-least-role", "?"));
    for (const Operation& operation : operations)
        tabled.insert(std::string(operation.method) + " " + operation.path + " " + operation.least);
    // The table must list exactly the operations the description has, each with the same least
    // role, so an operation added to one and not the other fails here.
    EXPECT_EQ(tabled, described);

    std::string wrong = viewer;
    // Only the last character changes, from 'A' to 'B' or from anything else to 'A', so the token
    // keeps its form and id but its secret no longer matches.
    wrong.back() = wrong.back() == 'A' ? 'B' : 'A';
    // Roles are listed from least to most, which the loop below relies on.
    const std::pair<const char*, const std::string*> roles[] = {
        {"viewer", &viewer}, {"planner", &planner}, {"admin", &admin}};
    std::vector<Json> answers;
    for (const Operation& operation : operations) {
        SCOPED_TRACE(std::string(operation.method) + " " + operation.address);
        // Every answer is recorded under the described template path, so the refusals with 401 and
        // 403 are checked against the description too.
        const auto call = [&](const std::string& token) {
            httplib::Result result =
                Call(operation.method, operation.address, token, operation.body);
            EXPECT_TRUE(result);
            answers.push_back(AnswerRecord(operation.method, operation.path, result));
            return result;
        };
        ExpectProblem(call(""), 401, "unauthorized");
        ExpectProblem(call(wrong), 401, "unauthorized");
        bool allowed = false;
        for (const auto& [role, token] : roles) {
            SCOPED_TRACE(role);
            // allowed latches: once the operation's least role is reached, every later and higher
            // role is let through as well. For least "planner", viewer gets 403 while planner and
            // admin get neither 401 nor 403.
            allowed = allowed || std::string(role) == operation.least;
            const httplib::Result result = call(*token);
            if (allowed) {
                EXPECT_NE(result->status, 401) << result->body;
                EXPECT_NE(result->status, 403) << result->body;
            } else {
                ExpectProblem(result, 403, "forbidden");
            }
        }
    }
    ExpectDescribed(dir, answers);
}

// Every answer of the API's kinds, the files and the problems among them, is what the
// description says of it.
TEST_F(Server, EveryAnswerIsDescribed) {
    std::vector<Json> answers;
    // Every call is made as the planner, who may use every operation except any that need admin;
    // each answer is recorded with its template path.
    const auto call = [&](const std::string& method, const std::string& path,
                          const std::string& address, const std::string& body = "",
                          httplib::Headers headers = {}) {
        httplib::Result result = Call(method, address, planner, body, std::move(headers));
        EXPECT_TRUE(result) << address;
        answers.push_back(AnswerRecord(method, path, result));
        return result;
    };
    const std::string load = R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100},
        "bundlesInOrder": 500, "vehicle": {"key": "trailer"}, "advice": true})";
    // The report is asked for in every output it makes, and once for an output named "nothing"
    // that it does not make.
    for (const char* output : {"", "?output=pdf", "?output=png", "?output=svg",
                               "?output=pattern-csv", "?output=pattern-json", "?output=labels-pdf",
                               "?output=plan-svg", "?output=truck-plan-svg", "?output=nothing"})
        call("POST", "/api/v1/report", std::string("/api/v1/report") + output, load);
    // Refusals of the report: a member of the wrong type, a value refused, an empty document and
    // an Accept it cannot answer.
    call("POST", "/api/v1/report", "/api/v1/report", R"({"bundle": 1})");
    call("POST", "/api/v1/report", "/api/v1/report", R"({"maxHeightMm": -1})");
    call("POST", "/api/v1/report", "/api/v1/report", "{}");
    call("POST", "/api/v1/report", "/api/v1/report", load, {{"Accept", "text/html"}});
    for (const char* list : {"/api/v1/pallets", "/api/v1/vehicles", "/api/v1/flute-profiles"})
        call("GET", list, list);
    const std::string product = R"({"name": "Ящик", "box": {"lengthMm": 400, "widthMm": 300,
        "heightMm": 200, "fluteProfile": "B - 3.1", "boxesPerBundle": 8},
        "pallet": {"name": "EUR"}, "weights": {"boxG": 300}})";
    // The tag of the newly created D-1 is kept for the conditional calls that follow.
    const httplib::Result made =
        call("PUT", "/api/v1/products/{code}", "/api/v1/products/D-1", product);
    const std::string tag = made->get_header_value("ETag");
    // The first change with the tag read succeeds; sending the same tag again is stale because
    // that change gave D-1 a new version, and a change without If-Match is the third kind of
    // answer.
    call("PUT", "/api/v1/products/{code}", "/api/v1/products/D-1", product, {{"If-Match", tag}});
    call("PUT", "/api/v1/products/{code}", "/api/v1/products/D-1", product, {{"If-Match", tag}});
    call("PUT", "/api/v1/products/{code}", "/api/v1/products/D-1", product);
    call("PUT", "/api/v1/products/{code}", "/api/v1/products/D-2", R"({"box": 1})");
    call("PUT", "/api/v1/products/{code}", "/api/v1/products/D-2", R"({"name": "x"})");
    call("GET", "/api/v1/products/{code}", "/api/v1/products/D-1");
    // D-9 was never made, so reading it gives the not-found answer.
    call("GET", "/api/v1/products/{code}", "/api/v1/products/D-9");
    for (const char* shown : {"{}", load.c_str(), R"({"bundle": 1})", R"({"maxHeightMm": -1})"})
        call("POST", "/api/v1/products/{code}/request", "/api/v1/products/D-1/request", shown);
    call("POST", "/api/v1/products/{code}/request", "/api/v1/products/D-9/request", load);
    for (const std::string& kept :
         {R"({"name": "Лоток", "request": )" + load + "}", std::string(R"({"request": {}})"),
          std::string(R"({"request": {"pallet": 1}})"), std::string(R"({"nme": "x"})")})
        call("PUT", "/api/v1/products/{code}/request", "/api/v1/products/D-3/request", kept);
    // One import with a bad row, one with no usable columns, and one good one.
    call("POST", "/api/v1/products/import", "/api/v1/products/import",
         "code;bundle_length;bundle_width;bundle_height\nE-1;600;400;300\nE-2;6x0;400;300\n");
    call("POST", "/api/v1/products/import", "/api/v1/products/import", "name\nx\n");
    call("POST", "/api/v1/products/import", "/api/v1/products/import",
         "code;bundle_length;bundle_width;bundle_height\nE-1;600;400;300\n");
    call("GET", "/api/v1/products", "/api/v1/products?q=%D1%8F%D1%89&limit=1");
    call("GET", "/api/v1/products", "/api/v1/products?limit=x");
    call("GET", "/api/v1/products/export", "/api/v1/products/export");
    call("GET", "/api/v1/order-history", "/api/v1/order-history?from=2026-12-01&limit=2");
    call("GET", "/api/v1/order-history", "/api/v1/order-history?from=2026-02-30");
    // The tag from creation is stale by now, after which the deletes without If-Match are recorded
    // as well.
    call("DELETE", "/api/v1/products/{code}", "/api/v1/products/D-1", "", {{"If-Match", tag}});
    call("DELETE", "/api/v1/products/{code}", "/api/v1/products/D-1");
    call("DELETE", "/api/v1/products/{code}", "/api/v1/products/D-1");
    // What the server refuses before any operation reads the request is declared too.
    call("GET", "/api/v1/products", "/api/v1/products?q=" + std::string(9000, 'a'));
    httplib::Headers many;
    for (int k = 0; k < 200; ++k)
        many.emplace("X-Field-" + std::to_string(k), "y");
    call("GET", "/api/v1/pallets", "/api/v1/pallets", "", many);
    call("POST", "/api/v1/report", "/api/v1/report", std::string(5 << 20, ' '));
    call("GET", "/api/v1/products/{code}", "/api/v1/products/A%00B");
    call("PUT", "/api/v1/products/{code}", "/api/v1/products/export", product);
    ExpectDescribed(dir, answers);
}

// A product chosen over the load a page shows replaces what the window's "Выбрать" replaces
// and leaves the rest; the document answered is a fixed point of the report: sent back, the
// report's inputs are that document.
TEST_F(Server, AProductIsLaidOverTheLoadShown) {
    // B-1 is a bundle and nothing else; K-1 is a box with a pallet given both by name and by
    // sizes, a height, overhangs, a weight and a colour.
    const std::string products[][2] = {
        {"B-1", R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100}})"},
        {"K-1", R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200,
            "fluteProfile": "B - 3.1", "boxesPerBundle": 8},
            "pallet": {"name": "EUR2", "lengthMm": 1200, "widthMm": 1000},
            "maxHeightMm": 1500, "maxOverhang": {"alongLengthMm": 20, "alongWidthMm": 10},
            "weights": {"boxG": 300}, "colour": "#ff0000"})"},
    };
    for (const auto& [code, product] : products)
        ASSERT_EQ(Call("PUT", "/api/v1/products/" + code, planner, product)->status, 201);
    // The load the page shows, with its own bundle, pallet, height, overhangs, order size, colour,
    // vehicle and picture setting, each of which a product either replaces or leaves.
    const std::string shown = R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300},
        "pallet": {"lengthMm": 1000, "widthMm": 1000}, "maxHeightMm": 1800,
        "maxOverhang": {"alongLengthMm": 50, "alongWidthMm": 40}, "bundlesInOrder": 500,
        "colour": "#00ff00", "vehicle": {"key": "trailer"}, "textOnPicture": false})";
    struct Case {
        const char* code;
        const char* expected; // the members the answer must have, as JSON
    };
    // The colour counts among what a product replaces: B-1 has none, so the answer is "#c0c0c0"
    // rather than the shown "#00ff00".
    const Case cases[] = {
        // A bundle product without pallet or height keeps the load's; its overhangs are none.
        {"B-1", R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100}, "box": null,
            "pallet": {"lengthMm": 1000, "widthMm": 1000}, "maxHeightMm": 1800,
            "maxOverhang": {"alongLengthMm": 0, "alongWidthMm": 0}, "bundlesInOrder": 500,
            "colour": "#c0c0c0", "textOnPicture": false, "advice": false})"},
        // A box product brings its box, its bundle as "Расчет пачки" derives it, its pallet,
        // height, overhangs, weight and colour.
        {"K-1", R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200, "boxesPerBundle": 8,
                    "fluteProfile": "B - 3.1"},
            "pallet": {"lengthMm": 1200, "widthMm": 1000}, "maxHeightMm": 1500,
            "maxOverhang": {"alongLengthMm": 20, "alongWidthMm": 10}, "bundlesInOrder": 500,
            "colour": "#ff0000", "weights": {"boxG": 300}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const httplib::Result result =
            Call("POST", std::string("/api/v1/products/") + c.code + "/request", viewer, shown);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        const Json answer = Json::parse(result->body);
        const Json expected = Json::parse(c.expected);
        // Only the members listed are checked, and for an object member only its listed inner
        // members; the answer may hold more.
        for (const auto& [member, value] : expected.items()) {
            if (value.is_object())
                for (const auto& [inner, innerValue] : value.items())
                    EXPECT_EQ(answer[member][inner], innerValue) << member << "." << inner;
            else
                EXPECT_EQ(answer[member], value) << member;
        }
        // No product carries a vehicle, so the shown one stays in both cases.
        EXPECT_EQ(answer["vehicle"]["key"], "trailer");
        // For a box product the bundle must be exactly the one RunReport derives from that box
        // alone.
        if (!answer["box"].is_null()) {
            const Json box = {{"box", answer["box"]}};
            EXPECT_EQ(answer["bundle"],
                      Json::parse(CliReport(dir, box.dump()))["inputs"]["bundle"]);
        }
        // The answer, sent as a report request, must come back unchanged as the report's inputs.
        const httplib::Result report = Report(result->body, viewer);
        ASSERT_EQ(report->status, 200) << report->body;
        EXPECT_EQ(Json::parse(report->body)["inputs"], answer);
    }
    ExpectProblem(Call("POST", "/api/v1/products/X-9/request", viewer, shown), 404, "no-product");
    // A body that does not read is 400 and a value refused is 422, as for the report endpoint.
    ExpectProblem(Call("POST", "/api/v1/products/B-1/request", viewer, R"({"pallet": 1})"), 400,
                  "invalid-request", "pallet");
    ExpectProblem(Call("POST", "/api/v1/products/B-1/request", viewer, R"({"maxHeightMm": -1})"),
                  422, "refused-input", "maxHeightMm");
    // A load without a bundle yet takes the product's.
    const httplib::Result bare = Call("POST", "/api/v1/products/B-1/request", viewer, "{}");
    ASSERT_EQ(bare->status, 200) << bare->body;
    EXPECT_EQ(Json::parse(bare->body)["bundle"]["heightMm"], 100);
}

// A product kept from the load a page shows is what the window keeps of its fields: the box
// when there is one, else the bundle, and the rest of the load a product holds; laid over a
// load again, it gives that load back.
TEST_F(Server, AProductIsKeptFromTheLoadShown) {
    const std::string boxLoad = R"({"box": {"lengthMm": 400, "widthMm": 300, "heightMm": 200,
        "fluteProfile": "B - 3.1", "boxesPerBundle": 8}, "pallet": {"name": "EUR2"},
        "maxHeightMm": 1500, "maxOverhang": {"alongLengthMm": 20, "alongWidthMm": 10},
        "weights": {"boxG": 300}, "colour": "#ff0000", "bundlesInOrder": 40})";
    // The request kept is the full set of inputs RunReport reports for the box load, with the
    // pallet resolved from its name.
    const Json shown = Json::parse(CliReport(dir, boxLoad))["inputs"];
    const Json body = {{"name", "Ящик"}, {"customer", "ООО Тест"}, {"request", shown}};
    // A PUT through the request form to a new code creates it with 201, with name and customer
    // taken from beside the request.
    const httplib::Result made = Call("PUT", "/api/v1/products/K-2/request", planner, body.dump());
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 201) << made->body;
    const Json kept = GetJson("/api/v1/products/K-2");
    EXPECT_EQ(kept, Json::parse(made->body));
    EXPECT_EQ(kept["name"], "Ящик");
    EXPECT_EQ(kept["customer"], "ООО Тест");
    EXPECT_EQ(kept["box"], Json::parse(R"({"lengthMm": 400, "widthMm": 300, "heightMm": 200,
        "fluteProfile": "B - 3.1", "boxesPerBundle": 8})"));
    // Since the load has a box, only the box is kept, not the bundle derived from it.
    EXPECT_FALSE(kept.contains("bundle")) << kept;
    EXPECT_EQ(kept["pallet"]["lengthMm"], 1200);
    EXPECT_EQ(kept["maxHeightMm"], 1500);
    EXPECT_EQ(kept["weights"]["boxG"], 300);
    EXPECT_EQ(kept["colour"], "#ff0000");
    // Laid over any load, the product gives the load it was kept from, but the order.
    const httplib::Result again =
        Call("POST", "/api/v1/products/K-2/request", viewer, R"({"bundlesInOrder": 40})");
    ASSERT_EQ(again->status, 200) << again->body;
    EXPECT_EQ(Json::parse(again->body), shown);

    // A bundle load makes a bundle product; a change needs the version read.
    const Json bundle = {{"request", Json::parse(R"({"bundle": {"lengthMm": 600, "widthMm": 400,
        "heightMm": 300}, "weights": {"bundleKg": 12}})")}};
    // K-2 exists now, so changing it without the tag read is 428.
    ExpectProblem(Call("PUT", "/api/v1/products/K-2/request", planner, bundle.dump()), 428,
                  "needs-if-match");
    const httplib::Result changed =
        Call("PUT", "/api/v1/products/K-2/request", planner, bundle.dump(),
             {{"If-Match", made->get_header_value("ETag")}});
    ASSERT_EQ(changed->status, 200) << changed->body;
    const Json now = Json::parse(changed->body);
    EXPECT_EQ(now["bundle"]["heightMm"], 300);
    // The change replaces the product: the box is gone and the weights hold only bundleKg, with no
    // boxG left over.
    EXPECT_FALSE(now.contains("box")) << now;
    EXPECT_EQ(now["weights"], Json::parse(R"({"bundleKg": 12})"));

    // An unknown member of the outer body is named as it stands; faults inside the request are
    // named with a "request." prefix.
    ExpectProblem(Call("PUT", "/api/v1/products/K-3/request", planner, R"({"nme": "x"})"), 400,
                  "invalid-request", "nme");
    ExpectProblem(
        Call("PUT", "/api/v1/products/K-3/request", planner, R"({"request": {"pallet": 1}})"), 400,
        "invalid-request", "request.pallet");
    ExpectProblem(Call("PUT", "/api/v1/products/K-3/request", planner,
                       R"({"request": {"bundle": {"lengthMm": 600, "widthMm": 400,
                           "heightMm": 300}, "maxHeightMm": -1}})"),
                  422, "refused-product", "request.maxHeightMm");
    // An empty request reads but has nothing to calculate, so it is refused naming the bundle's
    // length.
    ExpectProblem(Call("PUT", "/api/v1/products/K-3/request", planner, R"({"request": {}})"), 422,
                  "refused-product", "request.bundle.lengthMm");
}

// Every path of the API but the health check and the description asks for a token: none, a
// wrong one or a malformed one is refused with 401, and the page needs none.
TEST_F(Server, TheApiAsksForAToken) {
    const std::string load = R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})";
    ExpectProblem(Report(load, ""), 401, "unauthorized");
    std::string wrong = viewer;
    wrong.back() = wrong.back() == 'A' ? 'B' : 'A';
    // The wrong token, a bare "stw_" and text of no token form are all 401, as is no token at all,
    // while the planner's token is let through.
    for (const std::string& token : {wrong, std::string("stw_"), std::string("nonsense")}) {
        SCOPED_TRACE(token);
        ExpectProblem(Report(load, token), 401, "unauthorized");
    }
    EXPECT_EQ(Report(load, planner)->status, 200);

    // This client sends no Authorization header, so the health check, the description and the page
    // must all answer without one.
    httplib::Client client = Client();
    EXPECT_EQ(client.Get("/api/v1/health")->status, 200);
    const httplib::Result description = client.Get("/api/v1/openapi.json");
    ASSERT_TRUE(description);
    EXPECT_EQ(description->status, 200);
    const Json openapi = Json::parse(description->body);
    EXPECT_EQ(openapi["openapi"], "3.1.0");
    EXPECT_TRUE(openapi["paths"].contains("/api/v1/report"));
    const httplib::Result page = client.Get("/index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The page's Content-Security-Policy must include default-src 'self'; only that part of the
    // header is checked.
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"),
              std::string::npos);
}

// A document that does not read, or a value the report refuses, is a problem naming the member;
// a body past the limit is refused before it is read.
TEST_F(Server, BadRequestsAreProblemsNamingTheMember) {
    // A document that ends early is 400 with no field, since no member can be blamed.
    ExpectProblem(Report(R"({"bundle": {"lengthMm": 600,)", viewer), 400, "invalid-request");
    ExpectProblem(Report(R"({"bundle": {"lengthMm": "600"}})", viewer), 400, "invalid-request",
                  "bundle.lengthMm");
    ExpectProblem(Report(R"({"colour": "#c0c0c0", "colur": 1})", viewer), 400, "invalid-request",
                  "colur");
    ExpectProblem(Report(R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300},
                           "maxOverhang": {"alongLengthMm": -10, "alongWidthMm": 0}})",
                         viewer),
                  422, "refused-input", "maxOverhang");
    // A pallet but no bundle or box is its own kind of refusal, naming bundle.
    ExpectProblem(Report(R"({"pallet": {"lengthMm": 1200, "widthMm": 800}})", viewer), 422,
                  "no-bundle-size", "bundle");
    // A body of 5 << 20 = 5,242,880 spaces is refused with 413.
    ExpectProblem(Report(std::string(5 << 20, ' '), viewer), 413, "too-large");
}

// Nothing outside the page's folder is served, however the path is spelt, and an unknown path
// of the API is a problem like any other.
TEST_F(Server, NoFileOutsideThePageIsServed) {
    // The file sits in the temporary folder, one level above the site folder, so "../secret.txt"
    // seen from the site's root would reach it.
    std::ofstream(dir.filePath("secret.txt").toStdString()) << "not for the web";
    httplib::Client client = Client();
    // The same escape spelt plainly, with percent-encoded dots, with a percent-encoded slash and
    // through the site folder's own name, plus an unknown API path; each must be refused and none
    // may carry the file's text.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt",
                             "/site/../../secret.txt", "/api/v1/nothing"}) {
        SCOPED_TRACE(path);
        const httplib::Result result = client.Get(path);
        ASSERT_TRUE(result);
        EXPECT_NE(result->status, 200);
        EXPECT_EQ(result->body.find("not for the web"), std::string::npos);
    }
    // Without a token the API tells nothing of its paths; with one, an unknown one is not found.
    ExpectProblem(client.Get("/api/v1/nothing"), 401, "unauthorized");
    ExpectProblem(client.Get("/api/v1/nothing", {{"Authorization", "Bearer " + viewer}}), 404,
                  "not-found");
}

// A token is shown once and kept only as a salted hash; the server's log never holds one.
TEST_F(Server, TokensAreKeptAsHashesAndNeverLogged) {
    // The token is used once first, so the database and the log have had the chance to record it.
    ASSERT_EQ(
        Report(R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 300}})", viewer)->status,
        200);
    // The raw bytes of the SQLite file are searched, pages and journal space included, not only
    // what queries return.
    QFile file(QString::fromStdString(database));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // "stw_", the id's 16 hex digits and "_" before it: the secret itself may hold "_".
    const std::string secret = viewer.substr(21);
    // A secret of more than 20 characters cannot turn up in the file by chance.
    ASSERT_GT(secret.size(), 20u);
    EXPECT_EQ(bytes.indexOf(QByteArray::fromStdString(secret)), -1);
    // The server is stopped here so that its whole stderr can be read; TearDown then finds it
    // already finished.
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(30000));
    const QByteArray log = server.readAllStandardError();
    // The access line for the request must be there, showing that requests are logged at all,
    // while the secret must not be.
    EXPECT_TRUE(log.contains("POST /api/v1/report 200")) << log.data();
    EXPECT_FALSE(log.contains(QByteArray::fromStdString(secret)));
}

// Many clients at once each get their own answer, whole.
TEST_F(Server, ClientsAtOnceGetTheirOwnAnswers) {
    const std::string document =
        R"({"bundle": {"lengthMm": 410, "widthMm": 310, "heightMm": 100}, "bundlesInOrder": 500})";
    // The expected text is made once, before the threads, since CliReport rewrites one shared
    // file.
    const std::string expected = CliReport(dir, document);
    std::atomic<int> right{0};
    std::vector<std::thread> clients;
    // Twelve threads each send ten requests, 12 × 10 = 120 in all, and each answer must be 200
    // with the exact body.
    for (int c = 0; c < 12; ++c)
        clients.emplace_back([&] {
            for (int k = 0; k < 10; ++k) {
                const httplib::Result result = Report(document, viewer);
                if (result && result->status == 200 && result->body == expected)
                    ++right;
            }
        });
    for (std::thread& client : clients)
        client.join();
    // Any mixed, cut or failed answer lowers the count below 120.
    EXPECT_EQ(right, 120);
}

// A second server started on the address of a running one is refused, rather than sharing the
// port with it and taking some of its clients.
TEST_F(Server, ASecondServerCannotTakeTheAddressOfARunningOne) {
    QProcess second;
    // The second instance is pointed at the port the first one bound.
    second.start(STOWLY_SERVER, {"--listen", QString("127.0.0.1:%1").arg(port), "--database",
                                 QString::fromStdString(database)});
    const bool ended = second.waitForFinished(30000);
    // A second server still running after 30 seconds is killed, so it does not outlive the test;
    // the assertion below then fails.
    if (!ended) {
        second.kill();
        second.waitForFinished(30000);
    }
    ASSERT_TRUE(ended) << "the second server serves the first one's address";
    // It must end with exit code 2 and say it cannot listen, and afterwards the first server must
    // still answer a report.
    EXPECT_EQ(second.exitCode(), 2);
    EXPECT_TRUE(second.readAllStandardError().contains("cannot listen on"));
    EXPECT_EQ(
        Report(R"({"bundle": {"lengthMm": 600, "widthMm": 400, "heightMm": 150}})", viewer)->status,
        200);
}

} // namespace
