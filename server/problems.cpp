/*
 * Turns a Problem or CellProblem into the compact text of an RFC 9457 problem document.
 * ProblemObject builds the members in a fixed order, the CellProblem overload adds its line and
 * column after them, and Dumped writes the text without throwing.
 */
#include "server/problems.h"

#include "shell/texts/server.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json ProblemObject(const Problem& problem) {
    nlohmann::ordered_json json;
    // The problem's Type is appended to a shared base, so "invalid-request" becomes that base
    // followed by it.
    json["type"] = std::string(Texts::Server::ProblemBase) + problem.Type;
    json["title"] = problem.Title;
    json["status"] = problem.Status;
    json["detail"] = problem.Detail;
    if (problem.Field)
        json["field"] = *problem.Field;
    if (!problem.Rows.empty()) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const RowAtFault& row : problem.Rows) {
            nlohmann::ordered_json item;
            item["line"] = row.Line;
            // A row at fault for the row as a whole has an empty Column and carries only line and
            // detail.
            if (!row.Column.empty())
                item["column"] = row.Column;
            item["detail"] = row.Detail;
            rows.push_back(std::move(item));
        }
        json["problems"] = std::move(rows);
    }
    return json;
}

// Malformed UTF-8 in a detail (a file's bytes quoted back) is replaced, never thrown on.
std::string Dumped(const nlohmann::ordered_json& json) {
    // An indent of -1 writes the document on one line, with no whitespace between members.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string ProblemJson(const Problem& problem) {
    return Dumped(ProblemObject(problem));
}

std::string ProblemJson(const CellProblem& problem) {
    nlohmann::ordered_json json = ProblemObject(problem.What);
    json["line"] = problem.Line;
    if (!problem.Column.empty())
        json["column"] = problem.Column;
    return Dumped(json);
}
