// catalogue_saver FILE PREFIX COUNT: saves the products PREFIX1, PREFIX2, ... one change each
// (COUNT of them, or without end for 0) and prints each code once its change has returned,
// that is once it is committed. catalogue_saver FILE - list: prints the codes the catalogue
// holds, as a program that only reads it sees them.
#include "catalogue/catalogue.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

Product SavedProduct(const std::string& code, long i) {
    Product product;
    product.Code = code;
    product.Name = "Изделие " + std::to_string(i);
    product.Customer = "ООО «Заказчик»";
    product.BundleLength = std::to_string(300 + i % 300);
    product.BundleWidth = "300";
    product.BundleHeight = "100";
    product.PalletLength = "1200";
    product.PalletWidth = "800";
    product.MaxHeight = "2000";
    return product;
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4)
        return 2;
    const long count = std::atol(argv[3]);
    try {
        if (std::string(argv[3]) == "list") {
            for (const Product& product : StoredProducts(argv[1]))
                std::printf("%s\n", product.Code.c_str());
            return 0;
        }
        Catalogue catalogue(argv[1], CatalogueAccess::Change, 20000);
        for (long i = 1; count == 0 || i <= count; ++i) {
            const std::string code = argv[2] + std::to_string(i);
            catalogue.Save(SavedProduct(code, i));
            std::printf("%s\n", code.c_str());
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
