#include "server/productrequest.h"

#include "numbers/decimalseparator.h"
#include "reportcore/jsonoutput.h"
#include "reportcore/optioninputs.h"
#include "reportcore/requestdocument.h"
#include "reportcore/truckoptions.h"
#include "server/reportwords.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/texts/server.h"

std::variant<std::string, Problem> ProductRequest(const Product& product,
                                                  const std::string& document) {
    const char separator = LocaleDecimalSeparator();
    try {
        DocumentInputs read = ReadDocumentInputs(document, CalculationInputs{}, separator);
        ApplyProduct(product, read.Inputs, separator);
        if (product.HasBox())
            DeriveBundleFromBox(read.Inputs, separator);
        const auto request = ReadOptionsRequest(read.Given, read.Inputs, separator);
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
