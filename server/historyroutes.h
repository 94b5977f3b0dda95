#pragma once

#include <string>

class Routes;

// The plant's order history through the API: every order of the lists calculated, searched by
// customer, order number and a range of days, newest first a page at a time, with the totals of
// everything the search matched.
void AddHistoryRoutes(Routes& routes, const std::string& databasePath);
