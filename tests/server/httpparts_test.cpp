/*
 * Tests four parts of the HTTP side on their own, with no server running: reading a request target
 * into a path and parameters, reading a multipart form body into named parts, the book of
 * connections that decides who gets in when it is full, and the lookup of site files. Each part is
 * called directly with built inputs and checked only on what it returns.
 */
#include "server/http/connectionbook.h"
#include "server/http/multipart.h"
#include "server/http/requesttarget.h"
#include "server/http/sitefiles.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The pieces of the HTTP side that read what a client sends, each on its own.

namespace {

// One target to read: Path empty means the target must be refused, and Params lists the parameters
// in the order they come, repeats included.
struct TargetCase {
    const char* Name;
    std::string Target;
    std::optional<std::string> Path; // none: refused
    HttpParams Params;
};

class Targets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Targets, AreTakenApartOrRefused) {
    const TargetCase& c = GetParam();
    const std::optional<RequestTarget> read = ReadTarget(c.Target);
    // Checking that both sides agree on "refused" first means the dereferences below only run for
    // targets that were read.
    ASSERT_EQ(read.has_value(), c.Path.has_value());
    if (!read)
        return;
    EXPECT_EQ(read->Path, *c.Path);
    // Params are compared whole, so order and repeats count: PlusInPathAndQuery keeps both "q"
    // values in their order, and EmptyAndBareParameters drops empty pieces between '&' but keeps
    // "a" with an empty value.
    EXPECT_EQ(read->Params, c.Params);
}

INSTANTIATE_TEST_SUITE_P(
    Http, Targets,
    ::testing::Values(
        TargetCase{"Plain", "/api/v1/health", "/api/v1/health", {}},
        TargetCase{"EscapedPath", "/api/v1/products/%D0%AF-1%2F2", "/api/v1/products/Я-1/2", {}},
        // '+' is a space in a query only.
        TargetCase{"PlusInPathAndQuery",
                   "/a+b?q=%D1%81%D0%B5+%D0%B2&limit=2&q=x",
                   "/a+b",
                   {{"q", "се в"}, {"limit", "2"}, {"q", "x"}}},
        TargetCase{"EmptyAndBareParameters", "/p?&a&b=&", "/p", {{"a", ""}, {"b", ""}}},
        TargetCase{
            "AbsoluteForm", "http://plant:8080/api/v1/whoami?x=1", "/api/v1/whoami", {{"x", "1"}}},
        TargetCase{"AbsoluteFormWithoutPath", "http://plant", "/", {}},
        TargetCase{"NoSlash", "api/v1/health", std::nullopt, {}},
        TargetCase{"Asterisk", "*", std::nullopt, {}},
        TargetCase{"NulInPath", "/api/v1/products/A%00B", std::nullopt, {}},
        TargetCase{"NulInQuery", "/h?customer=a%00", std::nullopt, {}},
        TargetCase{"NulInName", "/h?%00=a", std::nullopt, {}},
        TargetCase{"HalfAnEscape", "/a%4", std::nullopt, {}},
        TargetCase{"NotHex", "/a?b=%zz", std::nullopt, {}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.Name); });

const std::string Boundary = "----form7MA4YWxk";
const std::string FormType = "multipart/form-data; boundary=" + Boundary;

// Builds one part: the delimiter, its headers, a blank line, then the content. The CRLF after the
// content belongs to the next delimiter, so the part's content is expected without it.
std::string Part(const std::string& headers, const std::string& content) {
    return "--" + Boundary + "\r\n" + headers + "\r\n\r\n" + content + "\r\n";
}

TEST(MultipartForm, GivesEachPartByItsName) {
    // The body is built to test the parser's edges. It has a preamble to skip and content holding
    // a blank line and a "--" line that is not the boundary. One header name is lowercase, one
    // name is unquoted, and one quoted name holds an escaped quote.
    const std::string body =
        "a preamble nobody reads\r\n" +
        Part("Content-Disposition: form-data; name=\"file\"; filename=\"list.csv\"\r\n"
             "Content-Type: text/csv",
             "Код;Количество\r\n\r\n--not-the-boundary\r\nA-1;5") +
        Part("content-disposition: form-data; name=advice", "true") +
        Part("Content-Disposition: form-data; name=\"\xD0\xAF\\\"s\"", "") + "--" + Boundary +
        "--\r\n";
    const std::optional<HttpFormParts> parts = ReadMultipartForm(FormType, body);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 3u);
    const HttpFormPart& file = parts->find("file")->second;
    EXPECT_EQ(file.filename, "list.csv");
    EXPECT_EQ(file.content_type, "text/csv");
    EXPECT_EQ(file.content, "Код;Количество\r\n\r\n--not-the-boundary\r\nA-1;5");
    EXPECT_EQ(parts->find("advice")->second.content, "true");
    EXPECT_EQ(parts->count("Я\"s"), 1u);
    // The boundary quoted in the type is the same boundary.
    EXPECT_TRUE(ReadMultipartForm("multipart/form-data; boundary=\"" + Boundary + "\"", body));
}

TEST(MultipartForm, WhatIsNoFormIsRefused) {
    const std::string named = Part("Content-Disposition: form-data; name=\"file\"", "x");
    const std::string end = "--" + Boundary + "--\r\n";
    // Every case must make ReadMultipartForm return nothing. Each pairs a Content-Type with a
    // body.
    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
        {"no boundary", {"multipart/form-data", named + end}},
        {"no closing boundary", {FormType, named}},
        {"no name", {FormType, Part("Content-Disposition: form-data", "x") + end}},
        {"not form-data", {FormType, Part("Content-Disposition: attachment; name=a", "x") + end}},
        {"a quote never closed",
         {FormType, Part("Content-Disposition: form-data; name=\"file", "x") + end}},
        {"a NUL in a file name",
         {FormType, Part("Content-Disposition: form-data; name=\"file\"; filename=\"a" +
                             std::string(1, '\0') + ".csv\"",
                         "x") +
                        end}},
        {"headers past 8 KiB",
         {FormType,
          Part("Content-Disposition: form-data; name=a\r\nX: " + std::string(9000, 'x'), "") +
              end}},
        {"a hundred parts",
         {FormType,
          [&] {
              // A hundred copies of the same part, all named "file", ended properly.
              std::string many;
              for (int k = 0; k < 100; ++k)
                  many += named;
              return many + end;
          }()}},
    };
    for (const auto& [name, form] : cases) {
        // SCOPED_TRACE puts the case's name on any failure, since the loop otherwise gives every
        // case the same source line.
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReadMultipartForm(form.first, form.second));
    }
}

using Clock = ConnectionBook::Clock;
using Phase = ConnectionBook::Phase;

// A full book: the newcomer takes the place of the connection idle longest, else of the one
// whose header has been coming longest; never of one being answered.
TEST(ConnectionBook, TheLongestIdleGivesWayThenTheSlowestHeader) {
    // A default time_point plus whole seconds gives fixed, ordered times, so the test never waits
    // on a real clock.
    const Clock::time_point t0{};
    const auto at = [&](int seconds) { return t0 + std::chrono::seconds(seconds); };
    // Four places in all and three for one address, as the checks below rely on.
    ConnectionBook book(4, 3);
    ASSERT_TRUE(book.Arrive(1, "10.0.0.1", at(0)).Accepted);
    ASSERT_TRUE(book.Arrive(2, "10.0.0.1", at(1)).Accepted);
    ASSERT_TRUE(book.Arrive(3, "10.0.0.1", at(2)).Accepted);
    // Connection 1 is being answered and so can never give way; connections 2 and 3 are in their
    // header, 2 from second 3 and 3 from second 4.
    book.Enter(1, Phase::Busy, at(3));
    book.Enter(2, Phase::Header, at(3));
    book.Enter(3, Phase::Header, at(4));
    // The address is at its three: its slowest header goes, not another address's.
    ConnectionBook::Decision decision = book.Arrive(4, "10.0.0.1", at(5));
    EXPECT_TRUE(decision.Accepted);
    EXPECT_EQ(decision.GivesWay, std::optional<ConnectionBook::Id>(2));
    // Another address fills the book: 4 is idle since 5, 3 in its header; 4 gives way.
    ASSERT_TRUE(book.Arrive(5, "10.0.0.2", at(6)).Accepted);
    // The book holds 1, 3, 4 and 5. Connections 4 and 5 are idle since their arrival at 5 and 6,
    // so 4 has been idle longest and gives way before 3, which is in its header.
    decision = book.Arrive(6, "10.0.0.3", at(7));
    EXPECT_TRUE(decision.Accepted);
    EXPECT_EQ(decision.GivesWay, std::optional<ConnectionBook::Id>(4));
    EXPECT_EQ(book.Held(), 4u);
    // All busy: the newcomer is refused and nobody gives way.
    for (const ConnectionBook::Id id : {1, 3, 5, 6})
        book.Enter(id, Phase::Busy, at(8));
    // With 1, 3, 5 and 6 all busy there is no one to displace, so the book stays at four.
    decision = book.Arrive(7, "10.0.0.4", at(9));
    EXPECT_FALSE(decision.Accepted);
    EXPECT_FALSE(decision.GivesWay);
    EXPECT_EQ(book.Held(), 4u);
    // Leaving frees a place, so the same id that was refused at second 9 is taken at second 10.
    book.Leave(6);
    EXPECT_TRUE(book.Arrive(7, "10.0.0.4", at(10)).Accepted);
}

// Only what lies inside the site's folder is served, however the path is spelt.
TEST(SiteFiles, NothingOutsideTheFolderIsFound) {
    // The folder and everything in it is removed when dir goes out of scope.
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "site/js");
    std::ofstream(root / "site/index.html") << "<!doctype html>";
    std::ofstream(root / "site/js/page.js") << "1";
    std::ofstream(root / "secret.txt") << "not for the web";
    // A link inside the site that points at a file outside it must not be served even though its
    // own path lies inside.
    std::filesystem::create_symlink(root / "secret.txt", root / "site/link.txt");
    const std::string site = (root / "site").string();
    // "/" resolves to index.html, and a doubled slash or a "." segment still reaches the same
    // file.
    const std::pair<std::string, const char*> found[] = {
        {"/", "text/html; charset=utf-8"},
        {"/index.html", "text/html; charset=utf-8"},
        {"/js/page.js", "text/javascript; charset=utf-8"},
        {"//js/./page.js", "text/javascript; charset=utf-8"},
    };
    for (const auto& [path, type] : found) {
        SCOPED_TRACE(path);
        const std::optional<SiteFile> file = FindSiteFile(site, path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->MediaType, type);
    }
    // Refused spellings: ".." climbing out directly or through a subfolder, the outward link, a
    // backslash, a missing file, and a folder that has no file of its own to serve.
    for (const char* path : {"/../secret.txt", "/js/../../secret.txt", "/link.txt",
                             "/..\\secret.txt", "/nothing.html", "/js/"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FindSiteFile(site, path));
    }
}

} // namespace
