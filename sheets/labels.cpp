#include "sheets/labels.h"

#include "numbers/numbertext.h"
#include "numbers/utf8.h"
#include "planning/bundlecalc.h"
#include "shell/errorreport.h"
#include "shell/texts.h"
#include "shell/weightresult.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

[[noreturn]] void Refuse(const std::string& message) {
    throw CommandFailure(Texts::ErrorReport(message));
}

// A typed text as one line of a label: a line break or tab would split it, and a byte that
// starts no character would print as nothing or stop the QR encoder, so both become visible.
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = NextCharacter(text, at);
        const char32_t c = CharacterAt(text, at);
        if (c < 0x20 || c == 0x7F)
            line += ' ';
        else if (c == U'\uFFFD' && next - at != 3)
            line += "\xEF\xBF\xBD";
        else
            line += text.substr(at, next - at);
        at = next;
    }
    return line;
}

// The pallet code: the order's number and the pallet's, zero-padded so that codes sort in
// pallet order. Code 128 takes any printable ASCII character.
std::string PalletCode(const std::string& order, std::int64_t number, std::int64_t count) {
    const std::size_t width = std::max<std::size_t>(3, std::to_string(count).size());
    std::string digits = std::to_string(number);
    digits.insert(0, width - digits.size(), '0');
    return order.empty() ? digits : order + "-" + digits;
}

void CheckOrder(const std::string& order) {
    if (order.size() > MaxOrderLength)
        Refuse(Texts::Labels::OrderTooLong(MaxOrderLength));
    for (const char c : order)
        if (c < 0x20 || c > 0x7E)
            Refuse(Texts::Labels::OrderNotForBarcode);
}

// The boxes on a pallet. With the order counted in boxes the last bundle may be partly filled,
// so the last pallet holds what is left of the order rather than whole bundles of boxes.
std::optional<std::int64_t> BoxesOn(const Calculation& c, std::int64_t bundles, bool last,
                                    std::int64_t fullPallets) {
    if (!c.Request.Box || !c.Request.Box->PerBundle || *c.Request.Box->PerBundle <= 0)
        return std::nullopt;
    const std::int32_t perBundle = *c.Request.Box->PerBundle;
    const std::optional<std::int32_t> ordered = c.Request.Box->InOrder;
    // The bundles of the order were derived from its boxes, unless typed over afterwards.
    const bool orderInBoxes =
        ordered && c.Request.BundlesInOrder == BundlesForBoxes(*ordered, perBundle);
    if (last && orderInBoxes)
        return *ordered - fullPallets * c.Plan.Total * perBundle;
    return bundles * perBundle;
}

} // namespace

std::vector<PalletLabel> PalletLabels(const Calculation& c, const LabelOrder& order) {
    if (!c.Request.BundlesInOrder || *c.Request.BundlesInOrder <= 0)
        Refuse(Texts::Labels::NoOrder);
    const LoadPlan& plan = c.Plan;
    if (plan.Total <= 0)
        Refuse(Texts::Labels::NothingFits);
    const std::int64_t bundlesInOrder = *c.Request.BundlesInOrder;
    const std::int64_t count = PalletsForOrder(bundlesInOrder, plan.Total);
    if (count > MaxLabels)
        Refuse(Texts::Labels::TooManyPallets(count, MaxLabels));
    const std::string orderText = OneLine(order.Order);
    CheckOrder(orderText);

    const char separator = c.Request.DecimalSeparator;
    std::vector<std::string> heading;
    const std::string product =
        OneLine(order.ProductCode) +
        (order.ProductCode.empty() || order.ProductName.empty() ? "" : " ") +
        OneLine(order.ProductName);
    if (!product.empty())
        heading.push_back(Texts::Labels::Product(product));
    if (!order.Customer.empty())
        heading.push_back(Texts::Labels::Customer(OneLine(order.Customer)));
    if (!orderText.empty())
        heading.push_back(Texts::Labels::Order(orderText));

    const std::optional<LoadWeights>& weights = c.Weights.Loaded;
    std::vector<PalletLabel> labels;
    labels.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 1; n <= count; ++n) {
        const bool last = n == count;
        const std::int64_t bundles =
            last ? BundlesOnLastPallet(bundlesInOrder, plan.Total) : plan.Total;
        PalletLabel label;
        label.Number = n;
        label.Count = count;
        label.Title = Texts::Labels::PalletOf(n, count);
        label.Lines = heading;
        label.Lines.push_back(Texts::Labels::Bundles(bundles));
        if (const std::optional<std::int64_t> boxes = BoxesOn(c, bundles, last, count - 1))
            label.Lines.push_back(Texts::Labels::Boxes(*boxes));
        if (weights) {
            const PalletWeight& w = last && weights->Last ? *weights->Last : weights->Full;
            label.Lines.push_back(Texts::Labels::Weight(PalletKilograms(w.NetKg, separator),
                                                        PalletKilograms(w.GrossKg, separator)));
        }
        const double height = LoadedPalletHeight(c.Request.Load.BundleHeight,
                                                 LayersForBundles(bundles, plan.LayerCount));
        label.Lines.push_back(Texts::Labels::Height(FormatGeneral(height, separator)));
        if (!order.Date.empty())
            label.Lines.push_back(Texts::Labels::Date(OneLine(order.Date)));
        label.PalletCode = PalletCode(orderText, n, count);
        label.QrText = label.Title;
        for (const std::string& line : label.Lines)
            label.QrText.append("\n").append(line);
        label.QrText.append("\n").append(Texts::Labels::PalletCode(label.PalletCode));
        labels.push_back(std::move(label));
    }
    return labels;
}

std::optional<LabelSize> LabelSizeFromName(std::string_view name) {
    std::string folded;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // "х", the Cyrillic letter the size fields take between sides, is two bytes.
        if (name.substr(at, 2) == "\xD1\x85" || name.substr(at, 2) == "\xD0\xA5") {
            folded += 'x';
            ++at;
        } else if (name[at] == '*') {
            folded += 'x';
        } else {
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(name[at])));
        }
    }
    if (folded == "a6")
        return LabelSize::A6;
    if (folded == "a5")
        return LabelSize::A5;
    if (folded == "100x150")
        return LabelSize::Thermal100x150;
    return std::nullopt;
}
