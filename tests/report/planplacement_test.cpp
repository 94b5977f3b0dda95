/*
 * Checks how PlacePlans spreads layer plans and a vehicle floor plan over report pages, and that
 * each plan stays readable at the size it is given. LayerPlanOf and Trailer build the inputs. The
 * parameterised test places them below a given top edge on the first page. It checks the margins,
 * overlap and page numbers, then redraws each plan on a RecordingCanvas at its placed size and
 * checks every label's height. The last test writes a real PDF and reads back its page count and
 * the text of each page.
 */
#include "report/planpicture.h"
#include "report/reportpage.h"
#include "report/vehiclepicture.h"
#include "tests/report/pdftools.h"
#include "tests/support/casename.h"
#include "tests/support/recordingcanvas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

// The pages as the PDF writer paints them: 300 dots an inch.
constexpr double DotsPerMm = 300 / 25.4;
// A4 is 297 mm high, with a 14 mm margin at the bottom, so every placed plan must end at or above
// 283 mm.
constexpr double PageBottomMm = 297 - 14;
// A point is 1/72 inch, about 0.353 mm.
constexpr double PointMm = 25.4 / 72;

// Fills a length x width pallet with one two-block layer. With alternate, it adds a mirrored
// second layer, so one picture holds two drawings. The texts are the same for every call, so each
// plan carries the same amount of writing.
PlanPicture LayerPlanOf(std::int64_t length, std::int64_t width, std::int64_t bundleLength,
                        std::int64_t bundleWidth, bool alternate) {
    PlanPicture plan;
    plan.Layers = {
        TwoBlockLayerPlan({length, width, 0, 0, bundleLength, bundleWidth}, length, width, 2)};
    if (alternate)
        plan.Layers.push_back(MirrorLayer(plan.Layers[0]).Plan);
    plan.Texts.Titles = {"План слоя: схема двух блоков", "Слои 2, 4, 6… (зеркально)"};
    plan.Texts.Caption = {"Пачек в слое: 10, слоев: 12, всего: 120."};
    plan.Texts.LengthwiseLegend = "пачка 400 x 300 мм вдоль поддона";
    plan.Texts.TurnedLegend = "поперек (повернута)";
    plan.Texts.OverhangPrefix = "свес ";
    plan.Texts.InsetPrefix = "отступ ";
    return plan;
}

// A 13600 x 2480 mm floor filled with rows of 1200 x 1000 pallets as BestRows picks them, with the
// full set of vehicle-plan texts.
VehicleFloorDrawing Trailer() {
    VehicleFloorDrawing d;
    d.InnerLength = 13600;
    d.InnerWidth = 2480;
    d.Floor = RowsFloorPlan(BestRows(13600, 2480, 1200, 1000), 1200, 1000);
    d.LoadedPlaces = 5;
    d.Texts = {"План загрузки: Полуприцеп 13,6 м",
               {"На полу: 26 поддонов, ярусов: 1, в машине: 26 поддонов (предел: пол).",
                "Машин: 1 (последняя: 5 поддонов)"},
               "передняя стенка",
               "двери",
               "поддон вдоль машины",
               "поддон поперек (повернут)",
               "слишком много поддонов",
               "свободное место"};
    return d;
}

struct PlacementCase {
    const char* name;
    std::vector<PlanPicture> plans;
    bool vehicle;
    double firstTopMm; // where the text and the picture above leave the first page's room
    // The page index expected for each placed plan, in the order PlacePlans returns them.
    std::vector<int> pages;
};

// Lets gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class PlansOnPaper : public ::testing::TestWithParam<PlacementCase> {};

// Every plan stands on its page within the margins, clear of the others, and drawn where it was
// placed every word of it is at least 7 points high (8 on the vehicle plan); the plans go on the
// pages expected.
TEST_P(PlansOnPaper, EachGetsTheRoomItsTextNeeds) {
    const PlacementCase& c = GetParam();
    ReportPage page;
    page.Plans = c.plans;
    if (c.vehicle)
        page.VehiclePlan = Trailer();
    const std::vector<PlacedPlan> placed = PlacePlans(page, DotsPerMm, c.firstTopMm);
    // One PlacedPlan for each layer plan, plus one for the vehicle plan when there is one.
    ASSERT_EQ(placed.size(), c.plans.size() + (c.vehicle ? 1 : 0));
    std::vector<int> pages;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const PlacedPlan& p = placed[k];
        SCOPED_TRACE("plan " + std::to_string(k));
        pages.push_back(p.Page);
        // Only the first page starts lower, at firstTopMm, below the text above it. Later pages
        // start at the 14 mm top margin.
        EXPECT_GE(p.TopMm, p.Page == 0 ? c.firstTopMm : 14.0);
        EXPECT_LE(p.TopMm + p.HeightMm, PageBottomMm + 1e-6);
        // Plans on the same page must follow one another without overlapping. The 1e-6 tolerance
        // absorbs rounding in the millimetre sums.
        if (k > 0 && placed[k - 1].Page == p.Page) {
            EXPECT_GE(p.TopMm, placed[k - 1].TopMm + placed[k - 1].HeightMm - 1e-6);
        }

        const bool layer = p.What == PlacedPlan::Kind::Layer;
        // The smallest height in dots: 7 pt gives 7 x 300 / 72 ≈ 29.17 dots, and 8 pt gives ≈
        // 33.33 dots.
        const double smallest = (layer ? 7 : 8) * PointMm * DotsPerMm;
        RecordingCanvas canvas;
        // The plan is redrawn 182 mm wide (182 x 11.81 ≈ 2150 dots). Its height is the placed
        // height less 2 mm, so the test sees the size the report actually draws.
        const int width = static_cast<int>(std::lround(182 * DotsPerMm)),
                  height = static_cast<int>(std::lround((p.HeightMm - 2) * DotsPerMm));
        if (layer)
            DrawPlanPicture(canvas, page.Plans[p.Index], 0, 0, width, height, smallest);
        else
            DrawVehiclePicture(canvas, *page.VehiclePlan, 0, 0, width, height, smallest);
        int words = 0;
        for (const CanvasOp& op : canvas.ops)
            if (op.kind == CanvasOp::Kind::Label) {
                ++words;
                // Label heights are whole dots, so the limit is floored; 29.17 becomes 29.
                EXPECT_GE(op.style.Height, std::floor(smallest)) << op.text;
            }
        // More than ten labels shows that the text was drawn and not dropped to save room.
        EXPECT_GT(words, 10);
    }
    // Compared as one sequence, so a plan moved to another page fails even if every plan fits.
    EXPECT_EQ(pages, c.pages);
}

// With a first top of 140 mm, a layer and a trailer share page 0. At 190 mm the trailer moves to
// page 1. At 255 mm both move to page 1. Two alternating plans take one page each.
INSTANTIATE_TEST_SUITE_P(Pages, PlansOnPaper,
                         ::testing::Values(PlacementCase{"one layer under a short text",
                                                         {LayerPlanOf(1200, 1000, 400, 300, false)},
                                                         false,
                                                         140,
                                                         {0}},
                                           PlacementCase{"a layer and a trailer under a short text",
                                                         {LayerPlanOf(1200, 1000, 400, 300, false)},
                                                         true,
                                                         140,
                                                         {0, 0}},
                                           PlacementCase{
                                               "a layer and a trailer under the vehicle's lines",
                                               {LayerPlanOf(1200, 1000, 400, 300, false)},
                                               true,
                                               190,
                                               {0, 1}},
                                           PlacementCase{"alternate layers and the best layer",
                                                         {LayerPlanOf(1200, 800, 250, 150, true),
                                                          LayerPlanOf(1200, 800, 250, 150, true)},
                                                         false,
                                                         140,
                                                         {0, 1}},
                                           PlacementCase{"a long text leaves no room",
                                                         {LayerPlanOf(1200, 1000, 400, 300, false)},
                                                         true,
                                                         255,
                                                         {1, 1}},
                                           PlacementCase{"a trailer alone", {}, true, 140, {0}}),
                         NamedCase());

class ReportPages : public ::testing::Test {
  protected:
    // The directory and the PDF written in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

// Under the vehicle's lines, a layer plan and a trailer's plan do not both fit with words that
// can be read: the trailer goes on a second page, under the same header.
TEST_F(ReportPages, PlansThatDoNotFitGoOnTheNextPage) {
    ReportPage page;
    page.Title = "Укладон: расчет укладки";
    page.Time = "10.12.2026 05:10";
    page.Sections = {{"Исходные данные", {"Пачка: 400 x 300 x 150 мм"}}};
    page.PictureSections = {
        {"Транспорт",
         {"Машина: Полуприцеп 13,6 м, внутри 13600 x 2480 x 2700 мм, грузоподъемность 24000 кг",
          "Поддон с грузом: 1200 x 1000 мм, высота 1950 мм",
          "На полу: 26 поддонов — 13 рядов поперек по 2", "Ярусов: 1",
          "Грузоподъемность не проверена: масса поддона не задана",
          "В машине: 26 поддонов (предел: пол)", "Машин: 1 (последняя: 5 поддонов)"}}};
    page.Plans = {LayerPlanOf(1200, 1000, 400, 300, false)};
    page.VehiclePlan = Trailer();
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    ASSERT_TRUE(WriteReportPdf(pdf, page));
    // pdfinfo's "Pages:" line, padded with spaces.
    EXPECT_TRUE(std::regex_search(PdfInfo(pdf), std::regex("\nPages: +2\n"))) << PdfInfo(pdf);
    const std::vector<std::string> texts = PdfPageTexts(pdf);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("План слоя"), std::string::npos);
    // The first page holds only the layer plan; the trailer's title must not appear there.
    EXPECT_EQ(texts[0].find("План загрузки"), std::string::npos);
    // The second page repeats the report's title and time above the trailer's plan.
    for (const char* words :
         {"Укладон: расчет укладки", "10.12.2026 05:10", "План загрузки", "передняя стенка"})
        EXPECT_NE(texts[1].find(words), std::string::npos) << words;
}

} // namespace
