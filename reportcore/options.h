#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A mistake in how the report was called, as opposed to a value that does not convert.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the command line asked for; a value is the text as given.
struct Options {
    std::vector<std::string> bundle;
    std::optional<std::string> box;
    std::optional<std::string> pallet, overhang, maxHeight, bundles, colour, profile;
    std::optional<std::string> perBundle, boxes, settings, png, svg, size, bestPng, bestSvg;
    // A request document: the command line puts its options in place of this one before the
    // options are read (ReportFiles::Arguments); where nobody does, it is refused.
    std::optional<std::string> request;
    std::optional<std::string> pdf, planSvg, planPng, bestPlanSvg, bestPlanPng;
    bool alternate = false;
    bool svgVisibleOnly = false;
    std::optional<std::string> boxWeight, bundleWeight, palletWeight, maxGross;
    std::optional<std::string> patternCsv, patternJson, patternOrigin, patternLayer;
    std::optional<std::string> labels, labelSize, order, customer, productCode, productName;
    std::optional<std::string> gs1Prefix;
    bool listPallets = false;
    std::optional<std::string> truck, stack, truckPlanSvg, truckPlanPng;
    std::optional<std::string> catalogue, product, saveProduct, name, importProducts,
        exportProducts;
    bool listProducts = false;
    std::optional<std::string> orders, csv, xlsx;
    bool sideLoading = false;
    // With --orders: the remainders of each customer's orders for a date on consolidated pallets.
    bool consolidate = false;
    bool listTrucks = false;
    bool heightWithoutPallet = false;
    bool noText = false;
    bool json = false;
    bool advice = false;
    bool help = false;
    bool version = false;
};

// The options of the command line, "--option value" or "--option=value", and "-h"; anything
// else is a bundle size argument. Raises UsageError.
Options ParseArguments(const std::vector<std::string>& arguments);

// The picture size of --size, or the window's picture. Raises UsageError.
std::pair<int, int> PictureSize(const Options& options);
