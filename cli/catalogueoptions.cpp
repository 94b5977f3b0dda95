#include "cli/catalogueoptions.h"

#include "catalogue/catalogue.h"
#include "catalogue/productcsv.h"
#include "files/bufferedwrite.h"
#include "files/replacefile.h"
#include "numbers/decimalseparator.h"
#include "reportcore/optioninputs.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "tables/table.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

std::string CataloguePath(const Options& options) {
    return options.catalogue ? *options.catalogue : Catalogue::DefaultPath();
}

namespace {

// The user's own catalogue before its first product is saved is an empty one; a file named by
// --catalogue that is not there is more likely a mistyped name, and is refused.
std::vector<Product> ListedProducts(const Options& options) {
    if (!options.catalogue)
        return StoredProducts(Catalogue::DefaultPath());
    return Catalogue(*options.catalogue, CatalogueAccess::Read).List();
}

} // namespace

bool RunCatalogueCommand(const Options& options, std::ostream& out, std::ostream& err,
                         int& status) {
    status = 0;
    const std::string path = CataloguePath(options);
    if (options.listProducts) {
        for (const Product& product : ListedProducts(options))
            out << Texts::Catalogue::ListLine(
                       product.Code, product.Name, product.Customer, product.HasBox(),
                       product.HasBox() ? product.BoxLength : product.BundleLength,
                       product.HasBox() ? product.BoxWidth : product.BundleWidth,
                       product.HasBox() ? product.BoxHeight : product.BundleHeight)
                << "\n";
        return true;
    }
    if (options.exportProducts) {
        // A row at a time from the catalogue to the file: an export of any size never holds
        // the catalogue whole. The default catalogue before its first product exports none.
        const std::string& file = *options.exportProducts;
        std::optional<Catalogue> catalogue;
        if (options.catalogue || std::filesystem::exists(path))
            catalogue.emplace(path, CatalogueAccess::Read);
        const bool written = WriteFileStreamed(file, [&](int fd) {
            BufferedWrite out(fd);
            out.Add(ProductsCsvHeader());
            if (catalogue)
                catalogue->ForEach(
                    [&](const Product& product) { out.Add(ProductsCsvRow(product)); });
            return out.Finish();
        });
        if (!written)
            throw UsageError(Texts::Report::CannotWrite + file + ": " + std::strerror(errno));
        return true;
    }
    if (options.importProducts) {
        // The whole file is read and checked before the catalogue is opened for changes: a
        // file with a single bad row changes nothing.
        const ProductsRead read =
            ReadProductsFile(*options.importProducts, LocaleDecimalSeparator());
        if (!read.Problems.empty()) {
            for (const RowProblem& problem : read.Problems)
                err << "stowly-cli: " << *options.importProducts << ": " << problem.Worded()
                    << "\n";
            err << "stowly-cli: " << Texts::Catalogue::ImportRefused << "\n";
            status = 2;
            return true;
        }
        Catalogue catalogue(path, CatalogueAccess::Change);
        catalogue.SaveAll(read.Products);
        out << Texts::Catalogue::Imported(static_cast<std::int64_t>(read.Products.size())) << "\n";
        return true;
    }
    return false;
}

std::optional<Product> ProductOption(const Options& options) {
    if (!options.product)
        return std::nullopt;
    const Catalogue catalogue(CataloguePath(options), CatalogueAccess::Read);
    std::optional<Product> product = catalogue.Find(*options.product);
    if (!product)
        throw CatalogueError(Texts::Catalogue::UnknownProduct(*options.product));
    return product;
}

void ApplyProductOption(const Options& options, const Product& product, CalculationInputs& inputs,
                        char separator) {
    ApplyProduct(product, inputs, separator);
    if (!options.bundle.empty() || options.box) {
        for (std::string* field : {&inputs.BoxLength, &inputs.BoxWidth, &inputs.BoxHeight,
                                   &inputs.BundleLength, &inputs.BundleWidth, &inputs.BundleHeight})
            field->clear();
    }
}

void SaveProductOption(const Options& options, const CalculationInputs& inputs,
                       const std::optional<Product>& product, char separator) {
    std::string palletName;
    if (options.pallet && PalletByName(*options.pallet))
        palletName = *options.pallet;
    else if (!options.pallet && product)
        palletName = product->PalletName;
    Product saved = ProductOf(inputs, palletName, separator);
    saved.Code = *options.saveProduct;
    saved.Name = options.name ? *options.name : product ? product->Name : "";
    saved.Customer = options.customer ? *options.customer : product ? product->Customer : "";
    // The one check the form and the import make: a product stored must calculate, and its
    // bundle must lie on its pallet.
    if (const std::optional<ProductFault> fault =
            ProductProblem(saved, separator, inputs.OwnPallets))
        throw CatalogueError(Texts::Catalogue::SaveRefused(
            saved.Code, fault->Member ? ColumnOf(fault->Member) : "", fault->Text, fault->What));
    Catalogue catalogue(CataloguePath(options), CatalogueAccess::Change);
    catalogue.Save(saved);
}
