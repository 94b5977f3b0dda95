/*
 * Sets an answer's status and body with its media type: a problem's own status with its JSON as
 * application/problem+json, or given JSON and status as application/json.
 */
#include "server/httpanswers.h"

void Answer(HttpResponse& response, const Problem& problem) {
    response.status = problem.Status;
    response.set_content(ProblemJson(problem), ProblemType);
}

void AnswerCell(HttpResponse& response, const CellProblem& problem) {
    response.status = problem.What.Status;
    response.set_content(ProblemJson(problem), ProblemType);
}

void AnswerJson(HttpResponse& response, const std::string& json, int status) {
    response.status = status;
    response.set_content(json, JsonType);
}
