#pragma once

#include "server/http/httpmessage.h"
#include "server/problems.h"

#include <string>

// How every route of the API answers: JSON, or a problem (RFC 9457) as application/problem+json.

inline constexpr const char* ApiPrefix = "/api/v1/";
inline constexpr const char* JsonType = "application/json";
inline constexpr const char* ProblemType = "application/problem+json";

void Answer(HttpResponse& response, const Problem& problem);
void AnswerCell(HttpResponse& response, const CellProblem& problem);
void AnswerJson(HttpResponse& response, const std::string& json, int status = 200);
