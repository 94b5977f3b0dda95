#include "sheets/labels.h"

#include "numbers/numbertext.h"
#include "numbers/sscc.h"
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

// Cyrillic letters as Latin ones, the way Russian passports spell names: what a warehouse
// worker reads off the printed code is what he would type.
struct Latin {
    char32_t Letter;
    const char* Upper;
};
constexpr Latin CyrillicLetters[] = {
    {U'А', "A"},  {U'Б', "B"},  {U'В', "V"},    {U'Г', "G"},  {U'Д', "D"},  {U'Е', "E"},
    {U'Ё', "E"},  {U'Ж', "ZH"}, {U'З', "Z"},    {U'И', "I"},  {U'Й', "I"},  {U'К', "K"},
    {U'Л', "L"},  {U'М', "M"},  {U'Н', "N"},    {U'О', "O"},  {U'П', "P"},  {U'Р', "R"},
    {U'С', "S"},  {U'Т', "T"},  {U'У', "U"},    {U'Ф', "F"},  {U'Х', "KH"}, {U'Ц', "TS"},
    {U'Ч', "CH"}, {U'Ш', "SH"}, {U'Щ', "SHCH"}, {U'Ъ', "IE"}, {U'Ы', "Y"},  {U'Ь', ""},
    {U'Э', "E"},  {U'Ю', "IU"}, {U'Я', "IA"},   {U'І', "I"},  {U'Ї', "I"},  {U'Є', "IE"},
    {U'Ґ', "G"},  {U'Ў', "U"},
};

// The Latin spelling of a Cyrillic letter in its own case, or nothing for any other character.
std::optional<std::string> LatinOf(char32_t c) {
    for (const Latin& latin : CyrillicLetters) {
        // Lower case sits 32 after upper case for А…Я, and 80 after it for Ё, І, Ї, Є, Ў; Ґ
        // is followed by its own small letter.
        const char32_t upper = latin.Letter;
        const char32_t lower = upper >= U'А' && upper <= U'Я' ? upper + 32
                               : upper == U'Ґ'                ? upper + 1
                                                              : upper + 80;
        if (c == upper)
            return std::string(latin.Upper);
        if (c == lower) {
            std::string text = latin.Upper;
            for (char& letter : text)
                letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            return text;
        }
    }
    return std::nullopt;
}

// A short fingerprint of the whole number (32-bit FNV-1a), for the codes of long numbers.
std::string Fingerprint(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string digits;
    for (int shift = 20; shift >= 0; shift -= 4)
        digits += Hex[(hash >> shift) & 0xF];
    return digits;
}

// The pallet code: the order's number and the pallet's, zero-padded so that codes sort in
// pallet order.
std::string PalletCode(const std::string& orderCode, std::int64_t number, std::int64_t count) {
    const std::size_t width = std::max<std::size_t>(3, std::to_string(count).size());
    std::string digits = std::to_string(number);
    digits.insert(0, width - digits.size(), '0');
    return orderCode.empty() ? digits : orderCode + "-" + digits;
}

void RebuildQrText(PalletLabel& label) {
    label.QrText = label.Title;
    for (const std::string& line : label.Lines)
        label.QrText.append("\n").append(line);
    label.QrText.append("\n").append(Texts::Labels::PalletCode(label.PalletCode));
    if (!label.Sscc.empty())
        label.QrText.append("\n").append(Texts::Labels::Sscc(SsccText(label.Sscc)));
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
    if (!order.Gs1Prefix.empty())
        if (const std::optional<Gs1PrefixProblem> problem = CheckGs1Prefix(order.Gs1Prefix))
            Refuse(Texts::Labels::NotAPrefix(order.Gs1Prefix, *problem));
    const std::string orderText = OneLine(order.Order);
    const std::string orderCode = OrderForBarcode(orderText);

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
        label.PalletCode = PalletCode(orderCode, n, count);
        RebuildQrText(label);
        labels.push_back(std::move(label));
    }
    return labels;
}

PalletLabel ConsolidatedLabel(const ConsolidatedLoad& load, char decimalSeparator) {
    PalletLabel label;
    label.Number = 1;
    label.Count = 1;
    label.Title = Texts::Labels::ConsolidatedTitle(load.Number);
    if (!load.Customer.empty())
        label.Lines.push_back(Texts::Labels::Customer(OneLine(load.Customer)));
    label.Lines.push_back(Texts::Labels::BottomToTop);
    for (std::size_t k = 0; k < load.Parts.size(); ++k) {
        const ConsolidatedLoad::Part& part = load.Parts[k];
        label.Lines.push_back(Texts::Labels::ConsolidatedPart(
            static_cast<std::int64_t>(k) + 1, part.Line, OneLine(part.Order),
            OneLine(part.ProductCode), part.Bundles, part.Pallet, part.Pallets));
    }
    label.Lines.push_back(Texts::Labels::Height(
        FormatGeneral(static_cast<double>(load.HeightMm) + PalletHeightMm, decimalSeparator)));
    if (load.GrossKg)
        label.Lines.push_back(
            Texts::Labels::Gross(PalletKilograms(*load.GrossKg, decimalSeparator)));
    if (!load.Date.empty())
        label.Lines.push_back(Texts::Labels::Date(OneLine(load.Date)));
    // The day and the pallet's number through it: no two consolidated pallets of a day share one.
    std::string day = "SP";
    if (!load.Date.empty())
        day.append("-").append(OrderForBarcode(OneLine(load.Date)));
    label.PalletCode = PalletCode(day, load.Number, load.Number);
    RebuildQrText(label);
    return label;
}

std::string OrderForBarcode(std::string_view order) {
    std::string code;
    for (std::size_t at = 0; at < order.size();) {
        const std::size_t next = NextCharacter(order, at);
        const char32_t c = CharacterAt(order, at);
        if (c >= 0x20 && c < 0x7F && c != '%') {
            code += static_cast<char>(c);
        } else if (const std::optional<std::string> latin = LatinOf(c)) {
            code += *latin;
        } else {
            static constexpr char Hex[] = "0123456789ABCDEF";
            for (std::size_t byte = at; byte < next; ++byte) {
                const auto value = static_cast<unsigned char>(order[byte]);
                code.append("%").append(1, Hex[value >> 4]).append(1, Hex[value & 0xF]);
            }
        }
        at = next;
    }
    if (code.size() > MaxOrderInPalletCode)
        code = code.substr(0, MaxOrderInPalletCode - 7) + "~" + Fingerprint(order);
    return code;
}

void NumberSsccs(std::vector<PalletLabel>& labels, std::string_view prefix, std::int64_t first) {
    for (PalletLabel& label : labels) {
        label.Sscc = Sscc(prefix, first++);
        RebuildQrText(label);
    }
}

std::string BarcodeCaption(const PalletLabel& label) {
    return label.Sscc.empty() ? label.PalletCode : SsccText(label.Sscc);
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
