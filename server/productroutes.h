#pragma once

#include <string>

class Routes;

// The product catalogue through the API, in the server's database: the products listed and
// searched as the window searches them (by code, name or customer) a page at a time in the
// order of their codes, one product with its ETag, changed or removed only by a client that
// saw its current version (If-Match), and the catalogue's CSV imported all or nothing and
// exported as it is read.
//
// The If-Match check and the change it allows happen under one lock of this process, so two
// clients of one server never both change what they saw. Servers sharing one database need the
// catalogue's row version for that.
void AddProductRoutes(Routes& routes, const std::string& databasePath);
