/*
 * Reads an order list table into calculation requests. The constructor matches each header against
 * the known column names after Key folds case and punctuation. It also accepts a quantity header
 * with its unit after it, and refuses a header that has a column twice or lacks a product and a
 * quantity. Row copies the row's own words, and Inputs lays the product, the overlay and then the
 * row's cells over the base inputs and derives the bundle from the box. Read turns those inputs
 * into a request and, on any error, blames the column whose cell gave the text, or the code when
 * the text came with the product. CatalogueLookup loads a catalogue once into a shared map for the
 * lookup.
 */
#include "orders/orderlist.h"

#include "catalogue/catalogue.h"
#include "numbers/numbertext.h"
#include "planning/bundlecalc.h"
#include "planning/pallets.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/fieldnumbers.h"
#include "shell/fluteprofiles.h"
#include "shell/texts.h"

#include <QString>

#include <memory>
#include <span>

namespace {

// A header or unit as compared: lower case, letters and digits only, so "Кол-во", "кол во"
// and "КОЛ.ВО" are one name.
std::string Key(const std::string& text) {
    QString key;
    // toLower and isLetterOrNumber work on Unicode, so Cyrillic folds just as Latin does:
    // "Кол-во", "кол во" and "КОЛ.ВО" all become "колво".
    for (const QChar c : QString::fromStdString(text).toLower())
        if (c.isLetterOrNumber())
            key += c;
    return key.toStdString();
}

// A column together with every header name it goes by; the names are compared after Key, so the
// lists need not repeat case or punctuation variants.
struct NamedColumn {
    OrderColumn Column;
    std::span<const char* const> Names;
};
// ColumnNamed scans this table in order and takes the first match, so a name listed under two
// columns goes to the earlier one.
const NamedColumn NamedColumns[] = {
    {OrderColumn::Code, Texts::Orders::CodeNames},
    {OrderColumn::Quantity, Texts::Orders::QuantityNames},
    {OrderColumn::Unit, Texts::Orders::UnitNames},
    {OrderColumn::Customer, Texts::Orders::CustomerNames},
    {OrderColumn::Order, Texts::Orders::OrderNames},
    {OrderColumn::Date, Texts::Orders::DateNames},
    {OrderColumn::Bundle, Texts::Orders::BundleNames},
    {OrderColumn::Box, Texts::Orders::BoxNames},
    {OrderColumn::Profile, Texts::Orders::ProfileNames},
    {OrderColumn::PerBundle, Texts::Orders::PerBundleNames},
    {OrderColumn::Pallet, Texts::Orders::PalletNames},
};

std::optional<OrderColumn> ColumnNamed(const std::string& key) {
    for (const NamedColumn& named : NamedColumns)
        for (const char* name : named.Names)
            if (Key(name) == key)
                return named.Column;
    return std::nullopt;
}

// The unit a word names: boxes (true), bundles (false), or neither.
std::optional<bool> UnitNamed(const std::string& key) {
    // A key only has to begin with a word, so endings after it still match; box words are tried
    // first, so a key that begins with words of both kinds counts boxes.
    for (const char* word : Texts::Orders::BoxWords)
        if (key.starts_with(Key(word)))
            return true;
    for (const char* word : Texts::Orders::BundleWords)
        if (key.starts_with(Key(word)))
            return false;
    return std::nullopt;
}

// "количество, ящики", "Quantity (bundles)": a quantity's name with its unit after it.
std::optional<bool> QuantityWithUnit(const std::string& key) {
    for (const char* name : Texts::Orders::QuantityNames) {
        const std::string quantity = Key(name);
        // The key must be longer than the quantity's name, so a bare quantity header, which
        // ColumnNamed already takes, is not read as one with a unit. With a name "количество", the
        // key "количествоящики" leaves "ящики" for UnitNamed.
        if (key.size() > quantity.size() && key.starts_with(quantity))
            if (const std::optional<bool> unit = UnitNamed(key.substr(quantity.size())))
                return unit;
    }
    return std::nullopt;
}

// "600x400x300" into its three texts; none unless there are exactly three.
std::optional<std::array<std::string, 3>> ThreeSizes(const std::string& text) {
    // One size is split off at a time: the remainder must split once more and its last piece not
    // at all, so both "600x400" and "600x400x300x200" give none.
    const auto first = SplitSizePair(text);
    if (!first)
        return std::nullopt;
    const auto rest = SplitSizePair(first->second);
    if (!rest || SplitSizePair(rest->second))
        return std::nullopt;
    return std::array<std::string, 3>{first->first, rest->first, rest->second};
}

// Maps the window field that an input error names to the order column whose cell would have
// supplied it; fields with no column of their own fall to Code, the product.
OrderColumn ColumnOfField(InputField field) {
    switch (field) {
    case InputField::BundleLength:
    case InputField::BundleWidth:
    case InputField::BundleHeight:
        return OrderColumn::Bundle;
    case InputField::BoxLength:
    case InputField::BoxWidth:
    case InputField::BoxHeight:
        return OrderColumn::Box;
    case InputField::BoxesPerBundle:
        return OrderColumn::PerBundle;
    case InputField::PalletLength:
    case InputField::PalletWidth:
    case InputField::TareKg:
        return OrderColumn::Pallet;
    case InputField::BundlesInOrder:
    case InputField::BoxesInOrder:
        return OrderColumn::Quantity;
    default:
        return OrderColumn::Code;
    }
}

// A problem of the row as a whole: no one cell is to blame.
RowProblem WholeRow(std::int64_t line, const std::string& what) {
    return {line, {}, std::nullopt, what};
}

// What is wrong with a text the reader refused, in the row's words: the window's conversion
// error names the text again, which the row's problem already shows beside its column. The
// weights' own messages are the window's Russian ones.
std::string What(const InputError& error) {
    // The whole message is compared against one rebuilt from the error's own text, and any other
    // message is passed on unchanged.
    if (error.Message == Texts::NotValidInteger(error.Text))
        return Texts::Orders::NotWhole;
    if (error.Message == Texts::NotValidFloat(error.Text))
        return Texts::Orders::NotANumber;
    return error.Message;
}

} // namespace

OrderList::OrderList(Table read) : table(std::move(read)) {
    for (std::size_t k = 0; k < table.Header.size(); ++k) {
        const std::string key = Key(table.Header[k]);
        std::optional<OrderColumn> column = ColumnNamed(key);
        if (!column) {
            // Only a header that names no column outright is tried as a quantity with a unit; that
            // unit becomes headerBoxes, used for rows without a unit cell.
            if (const std::optional<bool> unit = QuantityWithUnit(key)) {
                column = OrderColumn::Quantity;
                headerBoxes = unit;
            }
        }
        if (!column)
            continue;
        // Two columns of one meaning: whichever was used, the other would be ignored in
        // silence.
        if (const auto [found, added] = columns.emplace(*column, k); !added)
            throw TableError(Texts::Orders::ColumnNamedTwice(table.Header[found->second],
                                                             found->second, table.Header[k], k));
    }
    // A product can come from a code or from either size, and a quantity is required whatever
    // names the product.
    const bool product = columns.count(OrderColumn::Code) || columns.count(OrderColumn::Bundle) ||
                         columns.count(OrderColumn::Box);
    if (!product || !columns.count(OrderColumn::Quantity))
        throw TableError(Texts::Orders::NoHeader);
}

// An empty header is a problem of the whole row, so it names no column; any other header is
// matched by its exact text, as RowProblem carries it.
std::optional<OrderColumn> OrderList::ColumnHeaded(const std::string& header) const {
    if (header.empty())
        return std::nullopt;
    for (const auto& [column, index] : columns)
        if (table.Header[index] == header)
            return column;
    return std::nullopt;
}

std::string OrderList::Cell(const TableRow& row, OrderColumn column) const {
    const auto found = columns.find(column);
    // A column the header lacks, or a short row that ends before it, reads as an empty cell, so
    // Row works even on rows that Inputs refuses for their width.
    if (found == columns.end() || found->second >= row.Cells.size())
        return {};
    return row.Cells[found->second];
}

OrderRefusal OrderList::Refuse(const OrderRow& order, OrderColumn column, const std::string& text,
                               const std::string& what) const {
    const auto found = columns.find(column);
    // A column that was not found gives an empty header, which ColumnHeaded maps back to no
    // column.
    const std::string header = found == columns.end() ? std::string() : table.Header[found->second];
    // An empty cell is said by what is wrong with it ("не указано количество").
    return {
        order,
        {order.Line, header, text.empty() ? std::nullopt : std::optional<std::string>(text), what}};
}

OrderRow OrderList::Row(std::size_t index) const {
    const TableRow& row = table.Rows[index];
    const auto cell = [&](OrderColumn column) { return Cell(row, column); };
    OrderRow order;
    order.Line = row.Line;
    order.Code = cell(OrderColumn::Code);
    order.Customer = cell(OrderColumn::Customer);
    order.Order = cell(OrderColumn::Order);
    order.Date = cell(OrderColumn::Date);
    order.Quantity = cell(OrderColumn::Quantity);
    // The unit too, so that even a refused row shows what its quantity counted.
    const std::string unit = cell(OrderColumn::Unit);
    // The row's unit cell wins over the header's. A unit that names neither kind falls back to the
    // header and then to bundles, although Inputs refuses such a unit.
    const std::optional<bool> unitBoxes = unit.empty() ? std::nullopt : UnitNamed(Key(unit));
    order.Boxes = unitBoxes.value_or(headerBoxes.value_or(false));
    return order;
}

OrderInputsRead OrderList::Inputs(std::size_t index, const CalculationInputs& base,
                                  const ProductLookup& lookup, const InputsOverlay& overlay,
                                  char separator) const {
    const TableRow& row = table.Rows[index];
    const auto cell = [&](OrderColumn column) { return Cell(row, column); };
    const OrderRow order = Row(index);
    const auto refuse = [&](OrderColumn column, const std::string& text,
                            const std::string& problem) -> OrderInputsRead {
        return Refuse(order, column, text, problem);
    };
    // The fault and width checks come before the product, since a row of the wrong width may have
    // its cells under the wrong headers.
    if (row.Fault)
        return OrderRefusal{order, FaultRowProblem(row, table.Header)};
    // For example, 5 cells under a header of 6 refuses the whole row.
    if (row.Cells.size() != table.Header.size())
        return OrderRefusal{order, WholeRow(row.Line, Texts::Orders::RowWidth(
                                                          row.Cells.size(), table.Header.size()))};

    // Layers in this order: base, product, overlay, then the row's own cells, so a row's cell
    // beats the list's options, which beat the catalogue.
    CalculationInputs inputs = base;
    if (!order.Code.empty()) {
        const std::optional<Product> product = lookup(order.Code);
        // A code that the lookup does not know refuses the row, even when the row also gives
        // sizes.
        if (!product)
            return refuse(OrderColumn::Code, order.Code, Texts::Orders::UnknownCode);
        ApplyProduct(*product, inputs, separator);
    }
    if (overlay)
        overlay(inputs);
    const std::string bundle = cell(OrderColumn::Bundle), box = cell(OrderColumn::Box);
    if (order.Code.empty() && bundle.empty() && box.empty())
        return OrderRefusal{order, WholeRow(row.Line, Texts::Orders::NoProduct)};
    // A bundle size wins over a box size when both are given. Each clears the other kind's fields,
    // so a product's sizes of the other kind do not mix in.
    if (!bundle.empty()) {
        const auto sizes = ThreeSizes(bundle);
        if (!sizes)
            return refuse(OrderColumn::Bundle, bundle, Texts::Orders::ThreeSizes);
        std::tie(inputs.BundleLength, inputs.BundleWidth, inputs.BundleHeight) =
            std::tie((*sizes)[0], (*sizes)[1], (*sizes)[2]);
        inputs.BoxLength.clear();
        inputs.BoxWidth.clear();
        inputs.BoxHeight.clear();
    } else if (!box.empty()) {
        const auto sizes = ThreeSizes(box);
        if (!sizes)
            return refuse(OrderColumn::Box, box, Texts::Orders::ThreeSizes);
        std::tie(inputs.BoxLength, inputs.BoxWidth, inputs.BoxHeight) =
            std::tie((*sizes)[0], (*sizes)[1], (*sizes)[2]);
        inputs.BundleLength.clear();
        inputs.BundleWidth.clear();
        inputs.BundleHeight.clear();
    }
    if (const std::string profile = cell(OrderColumn::Profile); !profile.empty())
        inputs.FluteProfile = ListedProfile(profile);
    if (const std::string perBundle = cell(OrderColumn::PerBundle); !perBundle.empty())
        inputs.BoxesPerBundle = perBundle;
    // The cell is first looked up among the standard pallets and the inputs' own, which set
    // length, width and tare. Otherwise it is read as two sides, and the tare is left as it was;
    // anything else is refused.
    if (const std::string pallet = cell(OrderColumn::Pallet); !pallet.empty()) {
        std::vector<PalletPreset> known = StandardPallets();
        known.insert(known.end(), inputs.OwnPallets.begin(), inputs.OwnPallets.end());
        if (const PalletPreset* preset = FindPallet(known, pallet)) {
            inputs.PalletLength = FormatGeneral(preset->Length, separator);
            inputs.PalletWidth = FormatGeneral(preset->Width, separator);
            inputs.Weights.TareKg = FormatGeneral(preset->TareKg, separator);
        } else if (const auto sides = SplitSizePair(pallet)) {
            std::tie(inputs.PalletLength, inputs.PalletWidth) = *sides;
        } else {
            return refuse(OrderColumn::Pallet, pallet, Texts::Orders::UnknownPallet);
        }
    }

    // The quantity is checked after the product and sizes, so a row with both an unknown code and
    // no quantity is refused for its code.
    if (order.Quantity.empty())
        return refuse(OrderColumn::Quantity, order.Quantity, Texts::Orders::NoQuantity);
    // Read as spreadsheets export counts ("1 200", "1500,0"); a sign is never part of one, so
    // "-0" is refused like any negative count.
    const std::optional<std::string> digits = CountDigits(order.Quantity);
    const std::optional<std::int32_t> quantity = digits ? ReadWhole(*digits) : std::nullopt;
    if (!quantity || *quantity < 0)
        return refuse(OrderColumn::Quantity, order.Quantity, Texts::Orders::NotAQuantity);
    // An order ships something: a row of 0 would count as calculated with no pallet at all.
    if (*quantity == 0)
        return refuse(OrderColumn::Quantity, order.Quantity, Texts::Orders::NothingToShip);
    // An unknown unit is refused here, even though Row has already fallen back to the header's
    // unit for it.
    if (const std::string unit = cell(OrderColumn::Unit); !unit.empty() && !UnitNamed(Key(unit)))
        return refuse(OrderColumn::Unit, unit, Texts::Orders::UnknownUnit);
    if (order.Boxes) {
        // Boxes become bundles only with a box size and a count per bundle. Of the size, only the
        // length is checked here; the other sides are left to the derivation.
        if (inputs.BoxLength.empty() || inputs.BoxesPerBundle.empty())
            return refuse(OrderColumn::Quantity, order.Quantity, Texts::Orders::BoxesNeedBox);
        // The count becomes the digits CountDigits gave, not the cell as written; order.Quantity
        // keeps the text for display.
        inputs.BoxesInOrder = *digits;
        inputs.BundlesInOrder.clear();
    } else {
        inputs.BundlesInOrder = *digits;
        inputs.BoxesInOrder.clear();
    }
    try {
        // Its failures are mapped back to a column below. In the conversion case, a text whose
        // cell in the row is empty came with the product, so the code is blamed.
        DeriveBundleFromBox(inputs, separator);
    } catch (const ConversionError&) {
        // A box size or the boxes per bundle that is no whole number: the first of them that
        // does not read is to blame.
        for (const auto& [column, text] : {std::pair{OrderColumn::Box, inputs.BoxLength},
                                           {OrderColumn::Box, inputs.BoxWidth},
                                           {OrderColumn::Box, inputs.BoxHeight},
                                           {OrderColumn::PerBundle, inputs.BoxesPerBundle},
                                           {OrderColumn::Quantity, inputs.BoxesInOrder}})
            if (!text.empty() && !ReadWhole(text))
                return refuse(Cell(row, column).empty() ? OrderColumn::Code : column, text,
                              Texts::Orders::NotWhole);
        // Reached when each listed text reads as whole; the failure is then put on the boxes per
        // bundle.
        return refuse(OrderColumn::PerBundle, inputs.BoxesPerBundle, Texts::Orders::NotWhole);
    } catch (const BundleSizeError&) {
        // A bundle derived from the box that is too large is put on the boxes per bundle.
        return refuse(OrderColumn::PerBundle, inputs.BoxesPerBundle,
                      Texts::Orders::BundleFromBoxTooLarge);
    } catch (const std::exception& failure) {
        // Any other failure keeps its report text and still names the boxes per bundle.
        return refuse(OrderColumn::PerBundle, inputs.BoxesPerBundle, ErrorReportFor(failure));
    }
    return OrderInputs{std::move(order), std::move(inputs)};
}

OrderRead OrderList::Read(std::size_t index, const CalculationInputs& base,
                          const ProductLookup& lookup, const InputsOverlay& overlay,
                          char separator) const {
    OrderInputsRead typed = Inputs(index, base, lookup, overlay, separator);
    // A refusal from Inputs is passed on unchanged.
    if (auto* refusal = std::get_if<OrderRefusal>(&typed))
        return std::move(*refusal);
    auto& [order, inputs] = std::get<OrderInputs>(typed);
    // ReadRequest parses the text fields; a NoBundleSize answer refuses the row as a whole,
    // blaming no cell.
    RequestRead read = ReadRequest(inputs, separator);
    if (std::holds_alternative<NoBundleSize>(read))
        return OrderRefusal{order, WholeRow(order.Line, Texts::Orders::NoBundleSize)};
    if (const auto* error = std::get_if<InputError>(&read)) {
        // When the bundle came from the box and the row has no bundle cell, a bad bundle size is
        // blamed on the first filled cell of boxes per bundle, box and code, quoting the derived
        // text. If none is filled, the general mapping below applies.
        const TableRow& row = table.Rows[index];
        // A bundle made from the box: its size is no text of the row's, the boxes per bundle
        // (or the box) that made it are.
        if (IsBundleSizeField(error->Field) && !inputs.BoxLength.empty() &&
            Cell(row, OrderColumn::Bundle).empty()) {
            for (const OrderColumn column :
                 {OrderColumn::PerBundle, OrderColumn::Box, OrderColumn::Code})
                if (!Cell(row, column).empty())
                    return Refuse(order, column, Cell(row, column),
                                  Texts::Orders::FromTheBox(error->Text));
        }
        // Otherwise the field's own column is blamed; an unreadable pallet width names the Pallet
        // column, unless that cell is empty.
        OrderColumn column = ColumnOfField(error->Field);
        // A text the row did not give came with the product: the code is to blame.
        if (Cell(table.Rows[index], column).empty())
            column = OrderColumn::Code;
        return Refuse(order, column, error->Text, What(*error));
    }
    // Every text has now been read; what remains is to check for values below zero.
    CalculationRequest& request = std::get<CalculationRequest>(read);
    // Sizes the reader takes but the options refuse: a product stored before the catalogue
    // refused them would otherwise fill pallets with nothing.
    const LoadRequest& load = request.Load;
    // Each entry pairs a negative test with the column to blame and the text to quote. The first
    // negative in this order refuses the row, pallet sides before height and overhangs.
    const std::pair<bool, std::pair<OrderColumn, const std::string*>> negatives[] = {
        {load.PalletLength < 0, {OrderColumn::Pallet, &inputs.PalletLength}},
        {load.PalletWidth < 0, {OrderColumn::Pallet, &inputs.PalletWidth}},
        {load.MaxHeight < 0, {OrderColumn::Code, &inputs.MaxHeight}},
        {load.LengthOverhang < 0, {OrderColumn::Code, &inputs.LengthOverhang}},
        {load.WidthOverhang < 0, {OrderColumn::Code, &inputs.WidthOverhang}},
    };
    for (const auto& [negative, where] : negatives) {
        if (!negative)
            continue;
        // The code is blamed when the row left the named cell empty, since the value came with the
        // product; MaxHeight and the overhangs name Code either way.
        const OrderColumn column =
            Cell(table.Rows[index], where.first).empty() ? OrderColumn::Code : where.first;
        return Refuse(order, column, *where.second, Texts::Orders::Negative);
    }
    return OrderRequest{order, std::move(request)};
}

ProductLookup CatalogueLookup(const std::string& path, bool named) {
    auto products = std::make_shared<std::map<std::string, Product>>();
    // With `named` the catalogue is opened for reading and listed; otherwise StoredProducts reads
    // the path. emplace keeps the first product of a code and drops later duplicates.
    for (Product& product :
         named ? Catalogue(path, CatalogueAccess::Read).List() : StoredProducts(path))
        products->emplace(product.Code, std::move(product));
    // Every copy of the returned function shares one map, which is only read after loading. Each
    // call returns its own copy of the product.
    return [products](const std::string& code) -> std::optional<Product> {
        const auto found = products->find(code);
        if (found == products->end())
            return std::nullopt;
        return found->second;
    };
}
