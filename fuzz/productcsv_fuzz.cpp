// The catalogue's product reader as an import meets it: any bytes give the products and the
// refused rows, or one TableError, never a crash, a hang or undefined behaviour. Every product
// read would calculate, and the products written again as CSV read back as the same products:
// texts a spreadsheet would run as formulas go out behind an apostrophe and come back whole.
#include "catalogue/product.h"
#include "catalogue/productcsv.h"
#include "fuzz/fuzzcheck.h"
#include "tables/table.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ProductsRead read;
    try {
        read = ReadProductsCsv(bytes, '.');
    } catch (const TableError&) {
        return 0;
    }
    for (const RowProblem& problem : read.Problems)
        FuzzCheck(problem.Line > 0 && !problem.What.empty(),
                  "a refused row names its line and what is wrong");
    for (const Product& product : read.Products)
        FuzzCheck(!ProductProblem(product, '.'), "a product read calculates");
    const ProductsRead again = ReadProductsCsv(ProductsCsv(read.Products), '.');
    FuzzCheck(again.Problems.empty(), "the products written read back without a refusal");
    FuzzCheck(again.Products == read.Products, "the products written read back the same");
    return 0;
}
