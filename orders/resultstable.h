#pragma once

#include "orders/orderrun.h"

#include <optional>
#include <string>
#include <vector>

// The results table: one row per order, with the order's own cells, the figures of its load
// (bundles per layer, layers, bundles per pallet, pallets, bundles on the last pallet, net and
// gross weights per pallet and for the order), the advisor's layer where it beats the two
// blocks, and the reason of a refusal. A figure the calculation did not give is empty. With
// `vehicles` (a vehicle was chosen for the list) the vehicles each order fills and the pallets
// on its last one stand before the refusal.

struct ResultCell {
    std::string Text;
    std::optional<double> Number; // a figure, which a spreadsheet should hold as a number
};

using ResultRow = std::vector<ResultCell>;

std::vector<std::string> ResultsHeader(bool vehicles = false);
ResultRow ResultsRow(const OrderResult& result, bool vehicles = false);

// The table as CSV: UTF-8 with a byte-order mark, ";" between cells, figures with a point.
std::string ResultsCsv(const std::vector<ResultRow>& rows, bool vehicles = false);

// The table as the first sheet of an XLSX workbook, figures as numbers; through a temporary
// file renamed over `path`. False with errno set when it cannot be written.
bool WriteResultsXlsx(const std::string& path, const std::vector<ResultRow>& rows,
                      bool vehicles = false);
