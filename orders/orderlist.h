#pragma once

#include "catalogue/product.h"
#include "shell/calculationinputs.h"
#include "shell/request.h"
#include "tables/rowproblem.h"
#include "tables/table.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// An order list: a table whose header names its columns, in Russian or English and in any
// order (the names each column goes by are Texts::Orders::ColumnNames), and whose every row is
// one order. A row names a product of the catalogue by its code, or gives the sizes itself
// (the bundle, or the box with its profile and boxes per bundle), with the pallet when it is
// not the usual one; the quantity is in bundles unless a unit column or the quantity's header
// says boxes. Each row becomes one typed request, read by the one reader the window uses.

enum class OrderColumn {
    Code,
    Quantity,
    Unit,
    Customer,
    Order,
    Date,
    Bundle,
    Box,
    Profile,
    PerBundle,
    Pallet
};

// What the row said about its order, as written: the sheets and the results table repeat it.
struct OrderRow {
    std::int64_t Line = 0;
    std::string Code, Customer, Order, Date, Quantity;
    bool Boxes = false; // the quantity counts boxes
};

struct OrderRequest {
    OrderRow Row;
    CalculationRequest Request;
};

// A row that gives no calculation, and why: its line, the column by the header's name and the
// cell's text where one cell is to blame, and what is wrong, for each front end to word
// (Worded) or point at.
struct OrderRefusal {
    OrderRow Row;
    RowProblem Problem;
};

using OrderRead = std::variant<OrderRequest, OrderRefusal>;

// A row's inputs as the window's fields hold them, the bundle derived from the box: what the
// window shows when the planner picks the row, and what its request is read from.
struct OrderInputs {
    OrderRow Row;
    CalculationInputs Inputs;
};

using OrderInputsRead = std::variant<OrderInputs, OrderRefusal>;

// The products a row's code names; none for a code it does not know.
using ProductLookup = std::function<std::optional<Product>(const std::string& code)>;
// What the front end lays over each row's product before the row's own cells: the options
// given for the whole list.
using InputsOverlay = std::function<void(CalculationInputs& inputs)>;

// Every product of the catalogue at `path`, read once, for a lookup any thread may call (a
// database connection belongs to the thread that opened it, and the rows are read on several).
// No catalogue file means no products, unless the planner `named` the file: a name that is not
// there is more likely mistyped than a catalogue without products. Raises CatalogueError for a
// file that cannot be read.
ProductLookup CatalogueLookup(const std::string& path, bool named = false);

class OrderList {
  public:
    // Finds the columns of the table's header. Raises TableError when the header names no
    // product (neither code nor sizes) or no quantity: the file is then not an order list.
    explicit OrderList(Table table);

    std::size_t Size() const { return table.Rows.size(); }
    bool NamesProducts() const { return columns.count(OrderColumn::Code) > 0; }
    // The column a row's problem names by the header's own name (RowProblem::Column); none for
    // the row as a whole or a column the list does not read.
    std::optional<OrderColumn> ColumnHeaded(const std::string& header) const;
    // What the row says about its order, as written, whether or not it gives a calculation.
    OrderRow Row(std::size_t row) const;

    // The row's request over `base` (the defaults or the settings file's inputs): its product,
    // then `overlay`, then the row's own cells and quantity; or why there is none.
    OrderRead Read(std::size_t row, const CalculationInputs& base, const ProductLookup& lookup,
                   const InputsOverlay& overlay, char decimalSeparator) const;
    // The inputs Read reads the row's request from, or why the row gives none before they are
    // read.
    OrderInputsRead Inputs(std::size_t row, const CalculationInputs& base,
                           const ProductLookup& lookup, const InputsOverlay& overlay,
                           char decimalSeparator) const;

  private:
    std::string Cell(const TableRow& row, OrderColumn column) const;
    // A row's refusal that blames one cell, named by the header's own name for its column.
    OrderRefusal Refuse(const OrderRow& order, OrderColumn column, const std::string& text,
                        const std::string& what) const;

    Table table;
    // Each column found, with its index in the header and its name there.
    std::map<OrderColumn, std::size_t> columns;
    // The quantity's unit as its header gives it ("количество, ящики"), if it does.
    std::optional<bool> headerBoxes;
};
