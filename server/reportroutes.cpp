#include "server/reportroutes.h"

#include "server/httpanswers.h"
#include "server/reportservice.h"
#include "server/routes.h"

void AddReportRoutes(Routes& routes) {
    routes.Post(
        "/api/v1/report", Role::Viewer,
        [](const httplib::Request& request, httplib::Response& response, const TokenHolder&) {
            const ReportAnswer answer = ReportFor(request.body);
            if (const auto* report = std::get_if<std::string>(&answer))
                AnswerJson(response, *report);
            else
                Answer(response, std::get<Problem>(answer));
        });
}
