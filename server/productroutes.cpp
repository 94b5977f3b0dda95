#include "server/productroutes.h"

#include "catalogue/catalogue.h"
#include "catalogue/productcsv.h"
#include "server/httpanswers.h"
#include "server/productcode.h"
#include "server/productjson.h"
#include "server/productrequest.h"
#include "server/routes.h"
#include "server/uploadgate.h"
#include "shell/texts.h"
#include "shell/texts/server.h"
#include "tables/table.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

namespace {

namespace T = Texts::Server;

constexpr int DefaultPage = 50;
constexpr int LargestPage = 500;

// Every check of a version and the change it allows, one at a time in this process.
std::mutex changing;

// The catalogue's own message names the database (its host, user) and may quote statements:
// it is for the server's log, never for a client.
Problem Unavailable(const CatalogueError& error) {
    std::fprintf(stderr, "stowly-server: %s\n", error.what());
    return Problem{503, "unavailable", "Service unavailable", T::CatalogueUnavailable,
                   std::nullopt};
}

Problem NoProduct(const std::string& code) {
    return Problem{404, "no-product", "No such product", T::NoProduct(code), std::nullopt};
}

std::optional<Problem> BadCode(const std::string& code) {
    if (const std::optional<std::string> reason = ProductCodeProblem(code))
        return Problem{400, "invalid-product", "Invalid product", T::BadCode(code, *reason),
                       std::string("code")};
    return std::nullopt;
}

void AnswerProduct(HttpResponse& response, const Product& product, int status = 200) {
    response.set_header("ETag", ProductTag(product));
    AnswerJson(response, ProductJson(product), status);
}

// ?limit=: a whole number from 1 to LargestPage.
std::optional<int> PageSize(const HttpRequest& request) {
    if (!request.has_param("limit"))
        return DefaultPage;
    const std::string text = request.get_param_value("limit");
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int limit = std::stoi(text);
    if (limit < 1 || limit > LargestPage)
        return std::nullopt;
    return limit;
}

// Stops a walk through the catalogue once a page is full, or the client has gone.
struct Enough {};

void List(const HttpRequest& request, HttpResponse& response, const std::string& path) {
    const std::optional<int> limit = PageSize(request);
    if (!limit)
        return Answer(response, {400, "invalid-parameter", "Invalid parameter",
                                 T::BadLimit(LargestPage), std::string("limit")});
    const std::string search = request.get_param_value("q");
    const std::string after = request.get_param_value("after");
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    std::optional<std::string> next;
    try {
        const Catalogue catalogue(path, CatalogueAccess::Read);
        int taken = 0;
        catalogue.ForEach([&](const Product& product) {
            if ((!after.empty() && product.Code <= after) || !ProductMatches(product, search))
                return;
            if (taken == *limit) {
                // One more matches: the page ends before it, and the next starts after the last.
                next = products.back()["code"].get<std::string>();
                throw Enough{};
            }
            products.push_back(nlohmann::ordered_json::parse(ProductJson(product)));
            ++taken;
        });
    } catch (const Enough&) {
    } catch (const CatalogueError& error) {
        return Answer(response, Unavailable(error));
    }
    nlohmann::ordered_json page;
    page["products"] = std::move(products);
    page["next"] = next ? nlohmann::ordered_json(*next) : nlohmann::ordered_json(nullptr);
    AnswerJson(response, page.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Export(HttpResponse& response, const std::string& path) {
    std::shared_ptr<Catalogue> catalogue;
    try {
        catalogue = std::make_shared<Catalogue>(path, CatalogueAccess::Read);
    } catch (const CatalogueError& error) {
        return Answer(response, Unavailable(error));
    }
    response.set_header("Content-Disposition", "attachment; filename=\"products.csv\"");
    // A row at a time from the catalogue to the client: an export of any size is never held
    // whole. The provider runs on the request's own thread, where the catalogue was opened.
    response.set_chunked_content_provider(
        "text/csv; charset=utf-8", [catalogue](std::size_t, HttpDataSink& sink) {
            const auto send = [&sink](const std::string& text) {
                if (!sink.write(text.data(), text.size()))
                    throw Enough{};
            };
            try {
                send(ProductsCsvHeader());
                catalogue->ForEach([&](const Product& product) { send(ProductsCsvRow(product)); });
            } catch (const Enough&) {
                return false;
            } catch (const CatalogueError&) {
                // The status is sent already: the answer breaks off, which the client sees.
                return false;
            }
            sink.done();
            return true;
        });
}

// The rows of an import whose code no product may have. Called when every row read: the
// products are then the table's rows in their order.
std::vector<RowProblem> CodeProblems(const std::string& csv, const std::vector<Product>& products) {
    std::vector<RowProblem> problems;
    std::optional<Table> table;
    for (std::size_t k = 0; k < products.size(); ++k) {
        const std::optional<std::string> reason = ProductCodeProblem(products[k].Code);
        if (!reason)
            continue;
        if (!table)
            table = ReadCsvTable(csv);
        const std::int64_t line = k < table->Rows.size() ? table->Rows[k].Line : 0;
        problems.push_back(RowProblem{line, "code", products[k].Code, *reason});
    }
    return problems;
}

void Import(const HttpRequest& request, HttpResponse& response, const std::string& path) {
    // The whole file is read and checked before the catalogue is opened for changes: a file
    // with a single bad row changes nothing.
    ProductsRead read;
    try {
        read = ReadProductsCsv(request.body, '.');
    } catch (const TableError& error) {
        return Answer(response, {400, "invalid-table", "Invalid table",
                                 Texts::ErrorReport(error.what()), std::nullopt});
    }
    if (read.Problems.empty())
        read.Problems = CodeProblems(request.body, read.Products);
    if (!read.Problems.empty()) {
        Problem problem{422, "import-refused", "Import refused", T::ImportRefused, std::nullopt};
        for (const RowProblem& row : read.Problems)
            problem.Rows.push_back({row.Line, row.Column, row.Worded()});
        return Answer(response, problem);
    }
    try {
        const std::lock_guard<std::mutex> lock(changing);
        Catalogue catalogue(path, CatalogueAccess::Change);
        catalogue.SaveAll(read.Products);
    } catch (const CatalogueError& error) {
        return Answer(response, Unavailable(error));
    }
    nlohmann::ordered_json answer;
    answer["imported"] = static_cast<std::int64_t>(read.Products.size());
    AnswerJson(response, answer.dump());
}

// Whether an If-Match header allows a change of the product as it is now: any of the tags it
// lists, or "*" for any product there is.
bool Matches(const std::string& header, const std::optional<Product>& current) {
    if (!current)
        return false;
    const std::string tag = ProductTag(*current);
    std::size_t start = 0;
    while (start <= header.size()) {
        const std::size_t comma = header.find(',', start);
        std::string item =
            header.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t first = item.find_first_not_of(" \t");
        const std::size_t last = item.find_last_not_of(" \t");
        item = first == std::string::npos ? "" : item.substr(first, last - first + 1);
        if (item == "*" || item == tag)
            return true;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return false;
}

Problem Changed() {
    return {412, "changed", "Precondition failed", T::ProductChanged, std::nullopt};
}

// The product a body sent stored under its code: `read` is the product, or the problem with
// the body.
void Put(const HttpRequest& request, HttpResponse& response, const std::string& path,
         const std::variant<Product, Problem>& read) {
    if (const auto* problem = std::get_if<Problem>(&read))
        return Answer(response, *problem);
    const Product& product = std::get<Product>(read);
    try {
        // One change at a time in this process; across processes the row version decides.
        const std::lock_guard<std::mutex> lock(changing);
        Catalogue catalogue(path, CatalogueAccess::Change);
        const std::optional<Product> current = catalogue.Find(product.Code);
        if (request.has_header("If-Match")) {
            if (!Matches(request.get_header_value("If-Match"), current))
                return Answer(response, Changed());
        } else if (current) {
            // Whoever changes a product must have seen it: a change made blind could undo
            // another client's.
            return Answer(response, {428, "needs-if-match", "Precondition required",
                                     T::NeedsIfMatch, std::nullopt});
        }
        // The state the tag was checked against is the one replaced: another server process
        // saving it in between makes the catalogue refuse, as a stale tag does.
        Product replacing = product;
        if (current)
            replacing.Version = current->Version;
        catalogue.Save(replacing);
        AnswerProduct(response, product, current ? 200 : 201);
    } catch (const CatalogueConflict&) {
        Answer(response, Changed());
    } catch (const CatalogueError& error) {
        Answer(response, Unavailable(error));
    }
}

void Remove(const HttpRequest& request, HttpResponse& response, const std::string& path,
            const std::string& code) {
    try {
        const std::lock_guard<std::mutex> lock(changing);
        Catalogue catalogue(path, CatalogueAccess::Change);
        const std::optional<Product> current = catalogue.Find(code);
        if (!current)
            return Answer(response, NoProduct(code));
        if (request.has_header("If-Match") &&
            !Matches(request.get_header_value("If-Match"), current))
            return Answer(response, Changed());
        catalogue.Remove(code);
        response.status = 204;
    } catch (const CatalogueError& error) {
        Answer(response, Unavailable(error));
    }
}

} // namespace

void AddProductRoutes(Routes& routes, const std::string& databasePath) {
    const std::string path = databasePath;
    routes.Get("/api/v1/products", Role::Viewer,
               [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                   List(request, response, path);
               });
    // Before the product's own address, which would otherwise take "export" for a code.
    routes.Get("/api/v1/products/export", Role::Viewer,
               [path](const HttpRequest&, HttpResponse& response, const TokenHolder&) {
                   Export(response, path);
               });
    routes.Post(
        "/api/v1/products/import", Role::Planner,
        [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
            const std::optional<UploadGate::Pass> turn = Uploads().Enter(UploadWait);
            if (!turn)
                return AnswerNoTurn(response);
            Import(request, response, path);
        },
        MostUploadBytes);
    const std::string product = "/api/v1/products/([^/]+)";
    routes.Get(product, Role::Viewer,
               [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                   const std::string code = request.matches[1];
                   try {
                       const std::optional<Product> found =
                           Catalogue(path, CatalogueAccess::Read).Find(code);
                       if (!found)
                           return Answer(response, NoProduct(code));
                       AnswerProduct(response, *found);
                   } catch (const CatalogueError& error) {
                       Answer(response, Unavailable(error));
                   }
               });
    // The load a page shows with the product chosen: as much a read of the product as GET.
    routes.Post(product + "/request", Role::Viewer,
                [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                    const std::string code = request.matches[1];
                    std::optional<Product> found;
                    try {
                        found = Catalogue(path, CatalogueAccess::Read).Find(code);
                    } catch (const CatalogueError& error) {
                        return Answer(response, Unavailable(error));
                    }
                    if (!found)
                        return Answer(response, NoProduct(code));
                    const std::variant<std::string, Problem> answer =
                        ProductRequest(*found, request.body);
                    if (const auto* problem = std::get_if<Problem>(&answer))
                        return Answer(response, *problem);
                    AnswerJson(response, std::get<std::string>(answer));
                });
    routes.Put(product, Role::Planner,
               [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                   if (const std::optional<Problem> problem = BadCode(request.matches[1]))
                       return Answer(response, *problem);
                   Put(request, response, path, ProductFromJson(request.body, request.matches[1]));
               });
    // A product made of the load a page shows, kept as PUT of the product keeps one.
    routes.Put(product + "/request", Role::Planner,
               [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                   if (const std::optional<Problem> problem = BadCode(request.matches[1]))
                       return Answer(response, *problem);
                   Put(request, response, path,
                       ProductFromRequest(request.body, request.matches[1]));
               });
    routes.Delete(product, Role::Planner,
                  [path](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                      Remove(request, response, path, request.matches[1]);
                  });
}
