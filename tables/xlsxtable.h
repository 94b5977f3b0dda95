#pragma once

#include "tables/table.h"

#include <string>

// The first sheet of an XLSX workbook as a table, read as what the file is: a zip package of
// XML parts (the workbook, its relationships, the shared strings, the styles and the sheet).
// Cells hold shared strings, inline strings, numbers (written as the fields would hold them,
// "1000", "12.5") and dates (a number in a date format, written YYYY-MM-DD). A row's number is
// the sheet's; cells left out of a row are empty, so a row shorter than the header is padded,
// and only a row with a value beyond the header's last column is wider than it. The file is
// opened read-only. Raises TableError: not a zip, no workbook or sheet, a part that is not XML.
Table ReadXlsxTable(const std::string& path);
// The same from the workbook's bytes (an upload), read in place.
Table ReadXlsxBytes(const std::string& bytes);

// Whether `path` names a workbook (.xlsx, .xlsm, in any letter case) rather than CSV text.
bool XlsxFileName(const std::string& path);

// The table of a file as its name says it is: a workbook's first sheet, or CSV text. Raises
// TableError.
Table ReadTableFile(const std::string& path);
