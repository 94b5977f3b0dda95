#pragma once

#include "catalogue/product.h"
#include "server/problems.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

// A product of the catalogue as the API shows it (docs/product.schema.json): its code, name and
// customer, then the members of a request document that hold what the catalogue keeps: the
// bundle, or the box with its profile and count a bundle; the pallet, the height, the
// overhangs, the weights and the colour. Numbers are JSON numbers; what the catalogue does not
// hold is left out.

// The product's canonical JSON: members always in the same order, numbers in their shortest
// form, so that one product always has the same text and its hash can stand for its version.
std::string ProductJson(const Product& product);

// The ETag of a product: the SHA-256 of its canonical JSON, in quotes.
std::string ProductTag(const Product& product);

// Larger bodies are refused before they are parsed: a product is a few hundred bytes.
inline constexpr std::size_t MostProductBytes = 64 << 10;

// The product a body sends, its code given by the address (a code in the body must be the
// same); or the problem with it, naming its member: 400 for a body that does not read as a
// product, 422 for a product that would not calculate, in the words of the window's form.
std::variant<Product, Problem> ProductFromJson(const std::string& body, const std::string& code);

// The 422 of a product that would not calculate, naming its member as the API names it; none
// for a product the catalogue may keep.
std::optional<Problem> RefusedProduct(const Product& product);
