#pragma once

#include "orders/consolidation.h"

#include <string>

// The consolidated pallets of a day as an order list's report gives them: the text lines, each
// pallet with its orders bottom to top, a group the search could not prove best, and the
// pallets before and after; or the array the orders' JSON holds (docs/orders.schema.json).
std::string ConsolidatedText(const DayConsolidation& day);
std::string ConsolidatedJson(const DayConsolidation& day);
