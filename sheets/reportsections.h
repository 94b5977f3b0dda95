#pragma once

#include "shell/calculation.h"

#include <string>
#include <vector>

// The floor sheet's text: the inputs as read, the result lines with the sheet's own lines, the
// weights and the advice, each under its heading. The PDF page and the browser's printed page
// set the same sections.
struct ReportSection {
    std::string Heading;
    std::vector<std::string> Lines;
};

// The sections of a calculation's sheet, in order down the page. A calculation whose advice
// never came (the inputs changed while it was worked out) has no advice section rather than an
// empty one.
std::vector<ReportSection> ReportSectionsFor(const Calculation& calculation);
