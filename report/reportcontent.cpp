#include "report/reportcontent.h"

#include "loaddraw/drawblockpattern.h"
#include "shell/resultpicture.h"
#include "shell/texts.h"
#include "sheets/vehicledrawing.h"

#include <QDateTime>

#include <utility>

ReportPage ReportPageFor(const Calculation& c, Alternation alternation, const std::string& time) {
    ReportPage page;
    page.Title = Texts::Sheet::ReportTitle;
    page.Time = time;
    const bool best = c.Layer == LayerKind::Best;
    page.Sections = ReportSectionsFor(c);
    if (c.Vehicles)
        page.PictureSections.push_back({Texts::Vehicles::Heading, c.Vehicles->Lines});
    // The window's picture without its text block, which the page writes as text.
    page.DrawPicture = [&c, best](Canvas& canvas, int width, int height) {
        const Colour colour = c.Request.Typed.DrawingColour;
        if (best)
            DrawBestLayerPicture(canvas, colour, *c.Advice, width, height, {});
        else
            DrawResultPicture(canvas, colour, c.Plan, c.Request.Load, width, height, {});
    };
    page.PictureRefusal = Texts::PictureTooLarge(MaxPictureBundles);
    // The sheet of the best layer plans the best layer only: its figures are that layer's.
    if (!best)
        page.Plans.push_back(TwoBlockPlanPicture(c, alternation));
    if (std::optional<PlanPicture> bestPlan = BestPlanPicture(c, alternation))
        page.Plans.push_back(std::move(*bestPlan));
    if (c.Vehicles)
        page.VehiclePlan = VehicleDrawingOf(*c.Vehicles);
    return page;
}

std::string ReportTime() {
    return QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm").toStdString();
}
