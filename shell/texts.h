#pragma once

// Every text the user reads, in one place, split by audience: the window's, the result and
// advice lines, the floor sheet's, the weights', the vehicles', the report's help and messages,
// the catalogue's, the order lists', the product dialog's and the browser page's.
#include "shell/texts/catalogue.h"
#include "shell/texts/orders.h"
#include "shell/texts/products.h"
#include "shell/texts/report.h"
#include "shell/texts/result.h"
#include "shell/texts/rows.h"
#include "shell/texts/server.h"
#include "shell/texts/sheet.h"
#include "shell/texts/vehicles.h"
#include "shell/texts/web.h"
#include "shell/texts/weights.h"
#include "shell/texts/window.h"
