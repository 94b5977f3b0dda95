/*
 * Registers POST /api/v1/report for Viewer and above. The handler picks the output from ?output=
 * or else from the Accept header, and hands the body to ReportFor. It then sends either the
 * report's bytes with their media type or the problem ReportFor returned.
 */
#include "server/reportroutes.h"

#include "server/httpanswers.h"
#include "server/reportservice.h"
#include "server/routes.h"
#include "shell/texts/server.h"

void AddReportRoutes(Routes& routes) {
    routes.Post("/api/v1/report", Role::Viewer,
                [](const HttpRequest& request, HttpResponse& response, const TokenHolder&) {
                    // ?output= names any of the files; without it, Accept chooses among those a
                    // media type names alone.
                    const ReportOutput* output = nullptr;
                    // The output parameter wins over Accept when both are given. An unknown name
                    // is a 400 naming the output parameter, not a 406.
                    if (request.has_param("output")) {
                        const std::string name = request.get_param_value("output");
                        output = ReportOutputNamed(name);
                        if (!output)
                            return Answer(response, {400, "unknown-output", "Unknown output",
                                                     Texts::Server::UnknownOutput(name), "output"});
                    } else {
                        output = ReportOutputAccepted(request.get_header_value("Accept"));
                        if (!output)
                            return Answer(response, {406, "not-acceptable", "Not acceptable",
                                                     Texts::Server::NotAcceptable, std::nullopt});
                    }
                    // The request body is passed on exactly as received; reading and checking it
                    // is left to ReportFor.
                    const ReportAnswer answer = ReportFor(request.body, *output);
                    if (const auto* body = std::get_if<ReportBody>(&answer)) {
                        response.status = 200;
                        // The media type comes from the ReportOutputs entry, so pattern-csv
                        // carries its charset parameter.
                        response.set_content(body->Content, std::string(body->MediaType));
                    } else {
                        Answer(response, std::get<Problem>(answer));
                    }
                });
}
