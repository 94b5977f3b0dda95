// The catalogue of a whole plant on PostgreSQL: 100,000 products copied in from a planner's
// SQLite file, and searches in them as the product list types them (p50 and p99 of each search,
// with the trigram index and without it, and on SQLite for comparison). Runs on a private
// cluster in a temporary folder, as the tests do; without PostgreSQL it reports an error.
#include "catalogue/catalogue.h"
#include "catalogue/cataloguecopy.h"
#include "tests/support/privatecluster.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr int Products = 100'000;

Product NumberedProduct(int n) {
    Product p;
    p.Code = "P-" + std::to_string(1'000'000 + n).substr(1);
    p.Name = "Ящик " + std::to_string(200 + n % 400) + "x" + std::to_string(150 + n % 250) + " №" +
             std::to_string(n);
    p.Customer = "ООО «Заказчик " + std::to_string(n % 500) + "»";
    p.BoxLength = std::to_string(200 + n % 400);
    p.BoxWidth = std::to_string(150 + n % 250);
    p.BoxHeight = "200";
    p.FluteProfile = "B - 3.1";
    p.BoxesPerBundle = "10";
    p.PalletLength = "1200";
    p.PalletWidth = "800";
    p.MaxHeight = "1800";
    return p;
}

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// The planner's SQLite catalogue of 100,000 products, made once.
const std::string& PlannerFile() {
    static const std::string file = [] {
        const std::string path = Folder().filePath("planner.sqlite").toStdString();
        std::vector<Product> products;
        for (int n = 0; n < Products; ++n)
            products.push_back(NumberedProduct(n));
        Catalogue(path, CatalogueAccess::Change).SaveAll(products);
        return path;
    }();
    return file;
}

// What a planner types into the search: part of a code, a customer, a size, a number.
std::vector<std::string> Searches() {
    std::mt19937 random(7);
    std::vector<std::string> searches;
    for (int k = 0; k < 200; ++k) {
        const int n = static_cast<int>(random() % Products);
        switch (k % 4) {
        case 0:
            searches.push_back(NumberedProduct(n).Code.substr(0, 6));
            break;
        case 1:
            searches.push_back("заказчик " + std::to_string(n % 500) + "»");
            break;
        case 2:
            searches.push_back(std::to_string(200 + n % 400) + "x" + std::to_string(150 + n % 250));
            break;
        default:
            searches.push_back("№" + std::to_string(n));
        }
    }
    return searches;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_ImportIntoPostgresql(benchmark::State& state) {
    PrivateCluster* cluster = PrivateCluster::Shared();
    if (cluster == nullptr) {
        state.SkipWithError(PrivateCluster::Missing().c_str());
        return;
    }
    const std::string& planner = PlannerFile();
    for (auto _ : state) {
        const std::string database = cluster->NewDatabase();
        const CopyReport report = CopyCatalogue(planner, database);
        benchmark::DoNotOptimize(report.Products);
    }
    state.counters["products"] = Products;
}
BENCHMARK(BM_ImportIntoPostgresql)->Iterations(2)->Unit(benchmark::kMillisecond);

// `index`: 1 with the trigram index, 0 with it dropped. `engine`: 0 SQLite, 1 PostgreSQL.
void BM_Search(benchmark::State& state) {
    const bool postgresql = state.range(0) == 1, indexed = state.range(1) == 1;
    std::string name = PlannerFile();
    if (postgresql) {
        PrivateCluster* cluster = PrivateCluster::Shared();
        if (cluster == nullptr) {
            state.SkipWithError(PrivateCluster::Missing().c_str());
            return;
        }
        name = cluster->NewDatabase();
        CopyCatalogue(PlannerFile(), name);
        const std::string database =
            name.substr(name.find("dbname=") + 7,
                        name.find(' ', name.find("dbname=")) - name.find("dbname=") - 7);
        cluster->Sql(database, indexed ? "ANALYZE products" : "DROP INDEX products_search");
    }
    const Catalogue catalogue(name, CatalogueAccess::Read);
    const std::vector<std::string> searches = Searches();
    std::vector<double> ms;
    std::size_t k = 0, found = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        found += catalogue.List(searches[k++ % searches.size()]).size();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    benchmark::DoNotOptimize(found);
    ReportPercentiles(state, ms);
}
BENCHMARK(BM_Search)
    ->ArgNames({"postgresql", "index"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
