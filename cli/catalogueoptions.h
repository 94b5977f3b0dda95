#pragma once

#include "catalogue/product.h"
#include "reportcore/options.h"
#include "shell/calculationinputs.h"

#include <optional>
#include <ostream>
#include <string>

// The catalogue's file: --catalogue, or the user's own in the data directory.
std::string CataloguePath(const Options& options);

// --list-products, --import-products and --export-products, which do nothing else: whether one
// was given, with the exit status in `status`. Raises CatalogueError, TableError, UsageError.
bool RunCatalogueCommand(const Options& options, std::ostream& out, std::ostream& err, int& status);

// The product of --product, read from the catalogue; none without the option. Raises
// CatalogueError, also for a code the catalogue does not hold.
std::optional<Product> ProductOption(const Options& options);

// --product's inputs under the options': the product first, so whatever the options give
// replaces it. A bundle size given beside a box product replaces its box.
void ApplyProductOption(const Options& options, const Product& product, CalculationInputs& inputs,
                        char decimalSeparator);

// --save-product: the inputs as the options (and --product) left them, the box group before
// the bundle was derived from it, stored under the code with --name and --customer, or the
// name and customer --product brought. Raises CatalogueError.
void SaveProductOption(const Options& options, const CalculationInputs& inputs,
                       const std::optional<Product>& product, char decimalSeparator);
