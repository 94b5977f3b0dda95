#include "server/problems.h"

#include "shell/texts/server.h"

#include <nlohmann/json.hpp>

std::string ProblemJson(const Problem& problem) {
    nlohmann::ordered_json json;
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
            if (!row.Column.empty())
                item["column"] = row.Column;
            item["detail"] = row.Detail;
            rows.push_back(std::move(item));
        }
        json["problems"] = std::move(rows);
    }
    // Malformed UTF-8 in a detail (a file's bytes quoted back) is replaced, never thrown on.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
