#pragma once

#include "render/canvas.h"
#include "report/planpicture.h"
#include "report/vehiclepicture.h"
#include "sheets/reportsections.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QPainter;

// The one-page report: a header with the program's name and the time, the inputs as read, the
// result lines, the loaded pallet in 3D, the advisor's lines, the layer plans and the vehicle
// plan. The page is
// composed here from texts and drawings the shell made; the same composition goes to a PDF file
// and to a printer.

struct ReportPage {
    std::string Title;
    std::string Time;                    // written at the right of the header
    std::vector<ReportSection> Sections; // down the left column, in order
    // Down the right column below the picture, where the left column's length leaves room.
    std::vector<ReportSection> PictureSections;
    // Draws the loaded pallet on a canvas of the given size. A PictureTooLargeError from it puts
    // PictureRefusal in the picture's place.
    std::function<void(Canvas& canvas, int width, int height)> DrawPicture;
    std::string PictureRefusal;
    // Below the sections and the picture, one above the other.
    std::vector<PlanPicture> Plans;
    // The vehicle plan, when a vehicle was chosen: below the layer plans, sharing their room.
    std::optional<VehicleFloorDrawing> VehiclePlan;
};

// Paints the page on a painter whose device is an A4 page with its origin at the page's corner
// (no margins of the device's own). Plans that do not fit under the text with their text at
// least 7 points high (8 for the vehicle plan) go on the pages after it, each under the same
// header, where the device has pages; a device of one page holds them all, smaller.
void PaintReportPage(QPainter& painter, const ReportPage& page);

// Where the page's plans go: the page (0 the report's own), the top and the height in
// millimetres, gap below included. In order, the layer plans and then the vehicle plan.
struct PlacedPlan {
    enum class Kind { Layer, Vehicle };
    Kind What = Kind::Layer;
    std::size_t Index = 0; // of the layer plan in ReportPage::Plans
    int Page = 0;
    double TopMm = 0, HeightMm = 0;
};

// The plans placed for a device of `dotsPerMm`, the first page's room starting at `firstTopMm`:
// in order, as many on a page as fit with their text as large as paper needs (at least one),
// the room left shared out.
std::vector<PlacedPlan> PlacePlans(const ReportPage& page, double dotsPerMm, double firstTopMm);

// Writes the page as a one-page A4 PDF, through a temporary file renamed over `path` once all is
// written. Returns false, leaving any file at `path` as it was, when it cannot be written.
bool WriteReportPdf(const std::string& path, const ReportPage& page);
// The same PDF as its bytes; none when the page cannot be painted.
std::optional<std::string> ReportPdfContent(const ReportPage& page);

// A picture as the bytes of a PNG file; empty when it cannot be encoded.
std::string PngFileContent(const QImage& image);
