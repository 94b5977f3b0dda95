#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A row of an uploaded table at fault: its line, the column as the header names it (empty for
// the row as a whole), and what is wrong, worded as the window words it.
struct RowAtFault {
    std::int64_t Line = 0;
    std::string Column;
    std::string Detail;
};

// An answer that is a problem (RFC 9457): a stable type, the HTTP status, a title, the detail a
// planner reads, and where the request went wrong (a member of the request document).
struct Problem {
    int Status = 500;
    std::string Type; // the last part of the type's URI: "invalid-request"
    std::string Title;
    std::string Detail;
    std::optional<std::string> Field;
    // Every row refused, for a table refused as a whole (an import).
    std::vector<RowAtFault> Rows = {};
};

// A problem that points at a cell of a file sent: its line and its column as the file's header
// names it (empty for the row as a whole).
struct CellProblem {
    Problem What;
    std::int64_t Line = 0;
    std::string Column;
};

// The problem as application/problem+json.
std::string ProblemJson(const Problem& problem);
// The same with the members "line" and "column".
std::string ProblemJson(const CellProblem& problem);
