#pragma once

#include "shell/calculation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The labels of one order, one for every pallet it fills, as the warehouse reads them and a
// scanner takes them in. What the calculation does not know (whose order it is, what the product
// is called, the day) comes with the order; a list of orders makes its labels order by order.

struct LabelOrder {
    std::string Order;    // the order's number, part of the pallet code
    std::string Customer; // empty when not known, as the product's texts
    std::string ProductCode, ProductName;
    std::string Date; // as the labels print it
};

struct PalletLabel {
    std::int64_t Number = 0, Count = 0; // "Поддон Number из Count"
    std::string Title;
    // Under the title, top line first.
    std::vector<std::string> Lines;
    // What the Code 128 holds: the order and the pallet number.
    std::string PalletCode;
    // What the QR code holds: the title, the lines and the pallet code, one a line.
    std::string QrText;
};

// More labels than this at once are a mistyped order rather than a print run.
constexpr std::int64_t MaxLabels = 2000;
// The pallet code is printed as a Code 128 a hand scanner reads across an A6 label.
constexpr std::size_t MaxOrderLength = 20;

// The labels of the calculation's order. Raises CommandFailure, its text the error report, when
// there is no order, nothing fits on a pallet, the order fills more than MaxLabels pallets, or
// the order's number cannot go into the pallet code.
std::vector<PalletLabel> PalletLabels(const Calculation& calculation, const LabelOrder& order);

// The page sizes a label is printed on; the option that names one is read without the printer.
enum class LabelSize { A6, A5, Thermal100x150 };

// "A6", "A5" and "100x150" (any letter case; х, * or X between the sides, as sizes are typed).
std::optional<LabelSize> LabelSizeFromName(std::string_view name);
