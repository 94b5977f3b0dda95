// The list of drawing operations is the picture: replayed on an SVG canvas it writes the very
// document the same drawing writes there directly, so the bitmap the browser page paints from the
// list and the SVG it offers for download are one picture.
#include "canvas/commandcanvas.h"
#include "canvas/svgcanvas.h"
#include "loaddraw/drawlayerplan.h"
#include "loaddraw/drawload.h"
#include "planning/layerplan/layerplan.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>

namespace {

constexpr int Width = 417, Height = 564;

// A two-block load of 250 x 150 x 100 bundles on 1200 x 800 in the pen colour given, then the
// text block on white and a line on yellow.
void DrawLoadWithText(Canvas& canvas) {
    SceneState state;
    state.PalletHeight = 150;
    canvas.SetPenWidth(1);
    canvas.SetPenColour(MakeColour(200, 100, 30));
    canvas.SetBrushColour(clWhite);
    DrawLoad(state, canvas, 1200, 800, 600, 1000, 250, 150, 100, Width, Height - SceneTopBand);
    canvas.SetBrushColour(clWhite);
    canvas.TextOut(5, 1, "Всего в укладке 90 пачек.");
    canvas.TextOut(5, 14, "<9 & 10>");
    canvas.SetBrushColour(MakeColour(255, 255, 0));
    canvas.TextOut(5, 27, "жёлтый фон");
}

// Pen widths that open and close the SVG's polygon groups, and a rectangle with no area.
void DrawPenWidths(Canvas& canvas) {
    for (const int width : {0, 1, 3, 1}) {
        canvas.SetPenWidth(width);
        canvas.SetBrushColour(MakeColour(10 * width, 20, 30));
        canvas.Polygon({PixelPoint{1, 1}, PixelPoint{9, 2}, PixelPoint{8, 9}, PixelPoint{2, 8}});
        canvas.FillRect(3, 3, 3, 9);
        canvas.FillRect(4, 4, 6, 6);
    }
}

// The layer plan and its mirror: bundle rectangles, dashed and solid lines, labels turned,
// centred and on their own background.
void DrawPlan(Canvas& canvas) {
    const LayerPlan layer = TwoBlockLayerPlan({1200, 800, 40, 0, 250, 150}, 1200, 800, 2);
    const std::vector<LayerPlan> layers{layer, layer};
    PlanTexts texts;
    texts.Titles = {"слой 1", "слой 2"};
    texts.Caption = {"25 в слое"};
    texts.LengthwiseLegend = "вдоль";
    texts.TurnedLegend = "поперёк";
    texts.OverhangPrefix = "свес ";
    texts.InsetPrefix = "отступ ";
    texts.TooManyBundles = "много";
    const PlanLayout layout = LayOutPlan(layers, texts);
    DrawLayerPlan(canvas, layers, texts, layout, FitPlanView(layout.Extent, 0, 0, Width, Height));
}

struct DrawingCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    bool visibleOnly;
};
void PrintTo(const DrawingCase& drawing, std::ostream* out) {
    *out << drawing.name;
}

class CommandCanvasReplay : public testing::TestWithParam<DrawingCase> {};

TEST_P(CommandCanvasReplay, WritesTheDocumentTheDrawingWritesDirectly) {
    const DrawingCase& drawing = GetParam();
    SvgCanvas direct(Width, Height, drawing.visibleOnly);
    drawing.draw(direct);

    CommandCanvas list(!drawing.visibleOnly);
    drawing.draw(list);
    SvgCanvas replayed(Width, Height, drawing.visibleOnly);
    list.ReplayOn(replayed);

    const std::string document = direct.Document();
    EXPECT_EQ(replayed.Document(), document);
    // Every operation one element of the document, its white background aside.
    const std::regex element("<(polygon|rect|text|line) ");
    const auto elements = std::distance(
        std::sregex_iterator(document.begin(), document.end(), element), std::sregex_iterator());
    EXPECT_EQ(list.Operations() + 1, static_cast<std::size_t>(elements));
}

INSTANTIATE_TEST_SUITE_P(Drawings, CommandCanvasReplay,
                         testing::Values(DrawingCase{"LoadVisibleOnly", DrawLoadWithText, true},
                                         DrawingCase{"LoadEveryPolygon", DrawLoadWithText, false},
                                         DrawingCase{"PenWidths", DrawPenWidths, true},
                                         DrawingCase{"Plan", DrawPlan, true}),
                         [](const testing::TestParamInfo<DrawingCase>& info) {
                             return info.param.name;
                         });

TEST(CommandCanvas, KeepsEveryPolygonAsTheSurfaceItIsMeantFor) {
    EXPECT_FALSE(CommandCanvas(false).KeepsEveryPolygon());
    EXPECT_TRUE(CommandCanvas(true).KeepsEveryPolygon());
}

} // namespace
