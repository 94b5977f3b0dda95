/*
 * Reads the --orders table and hands it to the order-list run, along with the catalogue's path and
 * whether --catalogue named that path.
 */
#include "cli/orderoptions.h"

#include "cli/catalogueoptions.h"
#include "orders/orderlist.h"
#include "orders/orderlistrun.h"
#include "shell/texts.h"
#include "tables/xlsxtable.h"

namespace {

OrderList ReadOrderList(const std::string& path) {
    try {
        return OrderList(ReadTableFile(path));
    } catch (const TableError& error) {
        throw UsageError(Texts::Orders::FileProblem(path, error.what()));
    }
}

} // namespace

int RunOrders(const Options& options, const CalculationInputs& base, std::ostream& out) {
    // The options are checked before the file is read. An unreadable table then becomes a usage
    // error that names the file.
    CheckOrderOptions(options);
    const OrderList list = ReadOrderList(*options.orders);
    OrderListPlace place;
    place.Catalogue = CataloguePath(options);
    place.CatalogueNamed = options.catalogue.has_value();
    return RunOrderList(options, list, base, place, out);
}
