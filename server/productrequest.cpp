/*
 * Moves between catalogue products and the request documents a page sends. ProductRequest reads
 * the page's document, lays the product over its inputs and answers the resulting request
 * document. ProductFromRequest does the reverse: it builds a product from the body's "request"
 * member and takes name and customer from beside it. Both read numbers with the locale's decimal
 * separator. RequestError becomes a document problem, while UsageError and other exceptions become
 * refusals. ProductFromRequest adds a "request" prefix to the member it names.
 */
#include "server/productrequest.h"

#include "numbers/decimalseparator.h"
#include "reportcore/jsonoutput.h"
#include "reportcore/optioninputs.h"
#include "reportcore/requestdocument.h"
#include "reportcore/truckoptions.h"
#include "server/productjson.h"
#include "server/reportwords.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/texts/server.h"

#include <nlohmann/json.hpp>

namespace {

// The load's problem named as a member of the body, where the request is one member of it.
Problem InRequest(Problem problem) {
    // For example, field "pallet" becomes "request.pallet"; a problem with no field gets
    // "request".
    problem.Field = problem.Field ? "request." + *problem.Field : "request";
    return problem;
}

} // namespace

std::variant<std::string, Problem> ProductRequest(const Product& product,
                                                  const std::string& document) {
    // One separator is used for reading, applying and deriving, so the document's and product's
    // texts are read alike.
    const char separator = LocaleDecimalSeparator();
    try {
        DocumentInputs read = ReadDocumentInputs(document, CalculationInputs{}, separator);
        ApplyProduct(product, read.Inputs, separator);
        // The bundle is derived only after the product is applied, so it comes from the product's
        // box rather than the document's.
        if (product.HasBox())
            DeriveBundleFromBox(read.Inputs, separator);
        const auto request = ReadOptionsRequest(read.Given, read.Inputs, separator);
        // Without a bundle size no request can be formed; this is answered as a 422 at "bundle".
        if (std::holds_alternative<NoBundleSize>(request))
            return Problem{422, "no-bundle-size", "No bundle size", Texts::Server::NoBundleSize,
                           std::string("bundle")};
        return RequestJson(std::get<CalculationRequest>(request),
                           TruckChoice(read.Given, read.Inputs, separator), read.Given.advice);
    } catch (const RequestError& error) {
        return DocumentProblem(error);
    } catch (const UsageError& error) {
        return RefusalProblem(error.what());
    } catch (const std::exception& failure) {
        return RefusalProblem(ErrorReportFor(failure));
    }
}

std::variant<Product, Problem> ProductFromRequest(const std::string& body,
                                                  const std::string& code) {
    using Json = nlohmann::json;
    // Same early limits as a product body, but with the request document's size cap.
    if (body.size() > MostRequestBytes)
        return DocumentProblem(RequestError("", RequestFault::TooLarge, "", MostRequestBytes));
    if (JsonDepth(body) > MostRequestDepth)
        return DocumentProblem(RequestError("", RequestFault::TooDeep, ""));
    Json root;
    try {
        root = Json::parse(body);
    } catch (const Json::parse_error& error) {
        return DocumentProblem(RequestError("", RequestFault::NotJson, "", error.byte));
    } catch (const Json::exception&) {
        return DocumentProblem(RequestError("", RequestFault::NumberTooLarge, ""));
    }
    if (!root.is_object())
        return DocumentProblem(RequestError("", RequestFault::NotAnObject, ""));
    Product product;
    // Only name, customer and request are allowed at the top. The first unknown key is refused;
    // null is skipped and leaves the text empty.
    for (const auto& [name, value] : root.items()) {
        if (name == "request")
            continue;
        if (name != "name" && name != "customer")
            return DocumentProblem(RequestError(name, RequestFault::UnknownMember, ""));
        if (value.is_null())
            continue;
        if (!value.is_string())
            return DocumentProblem(RequestError(name, RequestFault::NotAText, ""));
        (name == "name" ? product.Name : product.Customer) = value.get<std::string>();
    }
    const auto request = root.find("request");
    // A missing request member is reported the same way as one that is not an object.
    if (request == root.end() || !request->is_object())
        return DocumentProblem(RequestError("request", RequestFault::NotAnObject, ""));
    const char separator = LocaleDecimalSeparator();
    std::string palletName;
    try {
        const DocumentInputs read =
            ReadDocumentInputs(request->dump(), CalculationInputs{}, separator);
        // A pallet name is kept only when it names a known pallet; otherwise the product carries
        // none.
        if (read.Given.pallet && PalletByName(*read.Given.pallet))
            palletName = *read.Given.pallet;
        // ProductOf builds a fresh product that would drop the name and customer, so they are
        // saved and put back.
        const std::string name = product.Name, customer = product.Customer;
        product = ProductOf(read.Inputs, palletName, separator);
        product.Name = name;
        product.Customer = customer;
    } catch (const RequestError& error) {
        // Document errors are re-pointed under "request", e.g. "box" becomes "request.box", and an
        // empty member becomes "request".
        return DocumentProblem(
            RequestError(error.Member.empty() ? "request" : "request." + error.Member, error.Fault,
                         "", error.Figure));
    } catch (const UsageError& error) {
        return InRequest(RefusalProblem(error.what()));
    } catch (const std::exception& failure) {
        return InRequest(RefusalProblem(ErrorReportFor(failure)));
    }
    // The code comes from the address, set before the product is checked, as ProductFromJson does.
    product.Code = code;
    if (std::optional<Problem> refused = RefusedProduct(product))
        return InRequest(*refused);
    return product;
}
