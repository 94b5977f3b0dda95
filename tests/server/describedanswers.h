#pragma once

// Whether the server's answers are what its API's description (docs/openapi.yaml made whole, as
// the server answers it) says of them: each answer recorded by its operation's path template,
// then checked at once by check_answers.py (Debian's python3-jsonschema, as for the report's
// own schemas).

#include <QProcess>
#include <QTemporaryDir>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// One answer as the description's check reads it: the operation by its path template.
inline nlohmann::json AnswerRecord(const std::string& method, const std::string& path,
                                   const httplib::Result& r) {
    const std::string type = r->get_header_value("Content-Type");
    const bool json = type.find("json") != std::string::npos;
    return {{"method", method},
            {"path", path},
            {"status", r->status},
            {"type", type},
            {"body", json              ? r->body
                     : r->body.empty() ? ""
                                       : "bytes"}};
}

// Whether every answer is described by the description, its JSON valid against the schema
// given for it.
inline void ExpectDescribed(const QTemporaryDir& dir, const std::vector<nlohmann::json>& answers) {
    const QString path = dir.filePath("answers.jsonl");
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        for (const nlohmann::json& answer : answers)
            out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    QProcess check;
    check.start("/usr/bin/python3",
                {STOWLY_SOURCE "/tests/server/check_answers.py", STOWLY_OPENAPI, path});
    ASSERT_TRUE(check.waitForFinished(120000));
    EXPECT_EQ(check.exitCode(), 0)
        << check.readAllStandardOutput().data() << check.readAllStandardError().data();
}
