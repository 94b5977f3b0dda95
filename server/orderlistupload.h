#pragma once

#include "reportcore/options.h"
#include "server/http/httpmessage.h"
#include "server/orderliststore.h"
#include "server/problems.h"
#include "tables/table.h"

#include <string>
#include <variant>
#include <vector>

// An order list as POST /api/v1/order-lists takes it: a CSV or XLSX file (the part "file" of a
// multipart form, or the whole body with its Content-Type) with the list-wide options as form
// fields or query parameters named as stowly-cli's options without their dashes ("pallet",
// "max-height", "truck", "advice"); or JSON, {"name", "rows": [{column: cell}], "options"},
// the options as the request document's members. The list is read and its options checked
// before it is kept, so a file that is no order list, a row the file itself breaks (a quote
// never closed) or an option that does not read is refused at once, naming the line and the
// column, or the option; the orders' own values are the run's to refuse, row by row.

using UploadRead = std::variant<ListUpload, Problem, CellProblem>;

UploadRead ReadListUpload(const HttpRequest& request);

// The table of a list kept: the file read as its kind says. Raises TableError.
Table UploadTable(const std::string& kind, const std::string& bytes);

// The options a kept list is run with: its own, then the files the run makes in `folder`.
// Raises UsageError.
Options RunOptions(const ListUpload& upload, const std::string& folder);
