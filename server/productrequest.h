#pragma once

#include "catalogue/product.h"
#include "server/problems.h"

#include <string>
#include <variant>

// POST /api/v1/products/{code}/request: the load a page shows, as a request document, with the
// product laid over it by the rule the window's "Выбрать" follows (ApplyProduct), answered as
// the request document the page then shows. Nothing is calculated: the page calculates what it
// shows. A document that does not read, or a value the report would refuse, is the problem the
// report's own API answers for it.
std::variant<std::string, Problem> ProductRequest(const Product& product,
                                                  const std::string& document);

// PUT /api/v1/products/{code}/request: the product of the load a page shows, made as the
// window's "Сохранить как изделие…" makes one of its fields (ProductOf: the box when it has one,
// otherwise the bundle; the pallet, height, overhangs, weights and colour), with the name and
// customer beside it: {"name", "customer", "request"}. A body that does not read is 400, a load
// the report would refuse or a product that would not calculate 422, naming the member.
std::variant<Product, Problem> ProductFromRequest(const std::string& body, const std::string& code);
