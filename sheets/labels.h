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
    std::string Order;    // the order's number as the planner typed it, in any script
    std::string Customer; // empty when not known, as the product's texts
    std::string ProductCode, ProductName;
    std::string Date; // as the labels print it
    // The company's GS1 prefix, digits: each pallet then gets an SSCC (NumberSsccs). Empty:
    // the pallet code is the linear barcode.
    std::string Gs1Prefix;
};

struct PalletLabel {
    std::int64_t Number = 0, Count = 0; // "Поддон Number из Count"
    std::string Title;
    // Under the title, top line first.
    std::vector<std::string> Lines;
    // The pallet's own code, the order and the pallet number in the characters Code 128
    // carries (OrderForBarcode): the linear barcode unless the pallet has an SSCC.
    std::string PalletCode;
    // The pallet's SSCC, 18 digits, once NumberSsccs gave it one; its GS1-128 is then the
    // linear barcode.
    std::string Sscc;
    // What the QR code holds: the title, the lines, the pallet code and the SSCC, one a line.
    std::string QrText;
};

// More labels than this at once are a mistyped order rather than a print run.
constexpr std::int64_t MaxLabels = 2000;
// The pallet code holds at most this many characters of the order, so that its Code 128 keeps
// bars a hand scanner reads (a quarter of a millimetre at the least) across an A6 label.
constexpr std::size_t MaxOrderInPalletCode = 23;

// The order's number in the characters a Code 128 carries: printable ASCII as typed, Cyrillic
// letters transliterated as Russian passports write names (Ж ZH, Х KH, Ц TS, Щ SHCH, Ю IU),
// anything else as the percent-encoded bytes of its UTF-8 (and "%" itself as "%25"). Longer
// than MaxOrderInPalletCode, it keeps its beginning and ends in "~" and six hexadecimal digits
// of a hash of the whole number, so long numbers that share a beginning still part.
std::string OrderForBarcode(std::string_view order);

// The labels of the calculation's order, without SSCCs. Raises CommandFailure, its text the
// error report, when there is no order, nothing fits on a pallet, the order fills more than
// MaxLabels pallets, or the order's GS1 prefix is not one.
std::vector<PalletLabel> PalletLabels(const Calculation& calculation, const LabelOrder& order);

// A consolidated pallet as its label tells it: the last pallets of its orders, bottom to top.
struct ConsolidatedLoad {
    struct Part {
        std::int64_t Line = 0;
        std::string Order, ProductCode;
        std::int64_t Bundles = 0;
        // The order's own pallet this part is: its last, of all the order fills.
        std::int64_t Pallet = 0, Pallets = 0;
    };
    std::int64_t Number = 0; // through the day
    std::string Customer, Date;
    std::vector<Part> Parts;
    std::int64_t HeightMm = 0;
    std::optional<double> GrossKg;
};

// The label of a consolidated pallet, without an SSCC: every order on it in the lines and so
// in its QR code, the pallet code naming the day and the pallet ("SP-14.12.2026-001").
PalletLabel ConsolidatedLabel(const ConsolidatedLoad& load, char decimalSeparator);

// Gives the labels, in their order, the SSCCs of `prefix` from serial `first` on, and puts each
// into its label's QR text. The serials come from the one counter of that prefix
// (catalogue/serials.h), which never hands one out twice.
void NumberSsccs(std::vector<PalletLabel>& labels, std::string_view prefix, std::int64_t first);

// The text printed under the linear barcode: "(00) " and the SSCC, or the pallet code.
std::string BarcodeCaption(const PalletLabel& label);

// The page sizes a label is printed on; the option that names one is read without the printer.
enum class LabelSize { A6, A5, Thermal100x150 };

// "A6", "A5" and "100x150" (any letter case; х, * or X between the sides, as sizes are typed).
std::optional<LabelSize> LabelSizeFromName(std::string_view name);
