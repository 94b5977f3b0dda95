#pragma once

class OrderListStore;
class OrderListWorkers;
class Routes;

// The order lists: POST /api/v1/order-lists (a planner sends a list, calculated by `workers`),
// GET /api/v1/order-lists (newest first), GET /api/v1/order-lists/{id} (its state, progress and,
// once done, the orders' JSON as stowly-cli --orders --json prints it), and the files made from
// it: orders.json, results.xlsx, results.csv, sheets.pdf, labels.pdf.
void AddOrderListRoutes(Routes& routes, const OrderListStore& store, OrderListWorkers& workers);
