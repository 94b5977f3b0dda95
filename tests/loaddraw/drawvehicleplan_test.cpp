#include "loaddraw/drawvehicleplan.h"
#include "tests/support/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = CanvasOp::Kind;

// Euro pallets on a floor of 3300 x 2480: two rows of three lengthwise, then a crosswise row of
// two: 8 pallets, the last two shaded.
VehicleFloorDrawing Sample() {
    VehicleFloorDrawing d;
    d.InnerLength = 3300;
    d.InnerWidth = 2480;
    d.Floor = RowsFloorPlan(BestRows(3300, 2480, 1200, 800), 1200, 800);
    d.Texts = {"plan",       {"8 on the floor"}, "front",    "doors",
               "lengthwise", "crosswise",        "too many", "free"};
    return d;
}

const PlanView Millimetres{1, 0, 0};

std::vector<CanvasOp> Pallets(const RecordingCanvas& canvas) {
    std::vector<CanvasOp> ops;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == Kind::Rectangle && op.shape == ShapeKind::Pallet)
            ops.push_back(op);
    return ops;
}

std::vector<std::string> Labels(const RecordingCanvas& canvas) {
    std::vector<std::string> texts;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == Kind::Label)
            texts.push_back(op.text);
    return texts;
}

TEST(DrawVehicleFloor, EveryPalletOnceAtItsPlaceShadedAndNumberedInLoadingOrder) {
    const VehicleFloorDrawing d = Sample();
    ASSERT_EQ(d.Floor.Pallets, 8);
    RecordingCanvas canvas;
    DrawVehicleFloor(canvas, d, LayOutVehicleFloor(d), Millimetres);
    const std::vector<CanvasOp> pallets = Pallets(canvas);
    ASSERT_EQ(pallets.size(), 8u);
    for (std::size_t i = 0; i < pallets.size(); ++i) {
        const FloorPallet& p = d.Floor.Placed[i];
        SCOPED_TRACE("pallet " + std::to_string(i + 1));
        EXPECT_EQ(pallets[i].rect[0], p.X);
        EXPECT_EQ(pallets[i].rect[1], p.Y);
        EXPECT_EQ(pallets[i].rect[2], p.X + p.AlongX);
        EXPECT_EQ(pallets[i].rect[3], p.Y + p.AlongY);
        EXPECT_EQ(pallets[i].colour, i >= 6 ? PlanTurnedColour : PlanLengthwiseColour);
        const auto number =
            std::find_if(canvas.ops.begin(), canvas.ops.end(), [&](const CanvasOp& op) {
                return op.kind == Kind::Label && op.text == std::to_string(i + 1);
            });
        ASSERT_NE(number, canvas.ops.end());
        EXPECT_EQ(number->rect[0], p.X + p.AlongX / 2);
        EXPECT_EQ(number->rect[1], p.Y + p.AlongY / 2);
    }
}

TEST(DrawVehicleFloor, EachRowsDepthAndTheInnerSizesAreWritten) {
    const VehicleFloorDrawing d = Sample();
    RecordingCanvas canvas;
    DrawVehicleFloor(canvas, d, LayOutVehicleFloor(d), Millimetres);
    const std::vector<std::string> labels = Labels(canvas);
    const auto count = [&](const std::string& text) {
        return std::count(labels.begin(), labels.end(), text);
    };
    EXPECT_EQ(count("1200"), 2); // the two lengthwise rows
    EXPECT_EQ(count("800"), 1);  // the crosswise row
    EXPECT_EQ(count("3300"), 1);
    EXPECT_EQ(count("2480"), 1);
    for (const char* text : {"plan", "8 on the floor", "front", "doors", "lengthwise", "crosswise"})
        EXPECT_EQ(count(text), 1) << text;
    // The layout holds everything drawn.
    const VehicleFloorLayout layout = LayOutVehicleFloor(d);
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == Kind::Rectangle || op.kind == Kind::Line) {
            EXPECT_GE(std::min(op.rect[0], op.rect[2]), layout.Extent.X);
            EXPECT_LE(std::max(op.rect[0], op.rect[2]), layout.Extent.X + layout.Extent.Length);
            EXPECT_GE(std::min(op.rect[1], op.rect[3]), layout.Extent.Y);
            EXPECT_LE(std::max(op.rect[1], op.rect[3]), layout.Extent.Y + layout.Extent.Width);
        }
}

// The payload or the order leaves places empty: only the loaded pallets are drawn as pallets and
// numbered, in loading order; the rest are free places, unnumbered, and the legend says so.
TEST(DrawVehicleFloor, OnlyTheLoadedPalletsAreNumberedTheRestShowFree) {
    VehicleFloorDrawing d = Sample();
    d.LoadedPlaces = 5;
    RecordingCanvas canvas;
    DrawVehicleFloor(canvas, d, LayOutVehicleFloor(d), Millimetres);
    const std::vector<CanvasOp> pallets = Pallets(canvas);
    ASSERT_EQ(pallets.size(), 5u);
    for (std::size_t i = 0; i < pallets.size(); ++i)
        EXPECT_EQ(pallets[i].rect[0], d.Floor.Placed[i].X) << i;
    std::vector<CanvasOp> free;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == Kind::Rectangle && op.shape == ShapeKind::FreePlace)
            free.push_back(op);
    ASSERT_EQ(free.size(), 3u);
    for (std::size_t i = 0; i < free.size(); ++i) {
        EXPECT_EQ(free[i].rect[0], d.Floor.Placed[5 + i].X) << i;
        EXPECT_EQ(free[i].rect[1], d.Floor.Placed[5 + i].Y) << i;
        EXPECT_EQ(free[i].colour, FreePlaceColour);
    }
    const std::vector<std::string> labels = Labels(canvas);
    for (const char* number : {"1", "2", "3", "4", "5"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), number), 1) << number;
    for (const char* number : {"6", "7", "8"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), number), 0) << number;
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "free"), 1);
    // A full floor has no free place and no word for one.
    RecordingCanvas full;
    d.LoadedPlaces = 8;
    DrawVehicleFloor(full, d, LayOutVehicleFloor(d), Millimetres);
    EXPECT_EQ(Pallets(full).size(), 8u);
    const std::vector<std::string> fullLabels = Labels(full);
    EXPECT_EQ(std::count(fullLabels.begin(), fullLabels.end(), "free"), 0);
}

// A plan fitted into a small box keeps its smallest text, the dimensions and the walls' names,
// at least as high as asked, where the box allows it; a large box leaves the plan as it is.
TEST(DrawVehicleFloor, FittedSmallItsTextIsEnlargedToTheHeightAsked) {
    VehicleFloorDrawing d = Sample();
    d.InnerLength = 13600;
    d.Floor = RowsFloorPlan(BestRows(13550, 2480, 1200, 800), 1200, 800);
    struct Box {
        int Width, Height;
    };
    for (const Box box : {Box{500, 300}, Box{400, 250}, Box{300, 200}}) {
        SCOPED_TRACE(std::to_string(box.Width) + "x" + std::to_string(box.Height));
        const VehicleFloorLayout layout = FitVehicleFloor(d, box.Width, box.Height, 10);
        EXPECT_GT(layout.FontMm, LayOutVehicleFloor(d).FontMm);
        RecordingCanvas canvas;
        DrawVehicleFloor(canvas, d, layout,
                         FitPlanView(layout.Extent, 0, 0, box.Width, box.Height));
        int words = 0;
        for (const CanvasOp& op : canvas.ops)
            for (const char* text : {"13600", "2480", "front", "doors", "plan", "lengthwise"})
                if (op.kind == Kind::Label && op.text == text) {
                    EXPECT_GE(op.style.Height, 10) << text;
                    ++words;
                }
        EXPECT_EQ(words, 6);
    }
    // Room enough already: nothing changes.
    EXPECT_EQ(FitVehicleFloor(d, 13600, 8000, 10).FontMm, LayOutVehicleFloor(d).FontMm);
}

// A caption longer than the floor is broken between words to the floor's width, so it does not
// widen the plan and shrink the floor; a plan fitted to a low box keeps it on one line.
TEST(DrawVehicleFloor, ALongCaptionBreaksToTheFloorsWidth) {
    VehicleFloorDrawing d = Sample();
    const std::string caption = "eleven pallets on the floor, one tier, eleven pallets a vehicle, "
                                "the floor sets the count, and one vehicle takes the order";
    d.Texts.Caption = {caption};
    const VehicleFloorLayout wrapped = LayOutVehicleFloor(d);
    ASSERT_GT(wrapped.CaptionLines.size(), 1u);
    std::string joined;
    for (const std::string& line : wrapped.CaptionLines)
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, caption);
    const VehicleFloorLayout oneLine = LayOutVehicleFloor(d, wrapped.FontMm, false);
    EXPECT_EQ(oneLine.CaptionLines, std::vector<std::string>{caption});
    EXPECT_LT(wrapped.Extent.Length, oneLine.Extent.Length);
    RecordingCanvas canvas;
    DrawVehicleFloor(canvas, d, wrapped, Millimetres);
    const std::vector<std::string> labels = Labels(canvas);
    for (const std::string& line : wrapped.CaptionLines)
        EXPECT_EQ(std::count(labels.begin(), labels.end(), line), 1) << line;
}

// The box a label takes on the device, its width taken as generously as the layout takes it.
struct Extent {
    double left, top, right, bottom;
};

Extent LabelExtent(const CanvasOp& op) {
    double characters = 0;
    for (const char c : op.text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    double along = 0.62 * op.style.Height * characters, across = op.style.Height;
    if (op.style.Turned)
        std::swap(along, across);
    if (op.style.Anchor == TextAnchor::Centre)
        return {op.rect[0] - along / 2, op.rect[1] - across / 2, op.rect[0] + along / 2,
                op.rect[1] + across / 2};
    return {static_cast<double>(op.rect[0]), static_cast<double>(op.rect[1]), op.rect[0] + along,
            op.rect[1] + across};
}

bool Apart(const Extent& a, const Extent& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

// The walls' names, with the text as large as paper asks, keep clear of the floor, of every line
// and of every other word, on a long low trailer as on a short container and a small van.
TEST(DrawVehicleFloor, TheWallsNamesRunIntoNothing) {
    struct Vehicle {
        std::int64_t length, width;
        int boxWidth, boxHeight;
    };
    for (const Vehicle v : {Vehicle{13600, 2480, 2150, 600}, Vehicle{13600, 2480, 2150, 350},
                            Vehicle{5900, 2350, 2150, 500}, Vehicle{3300, 2480, 900, 900}}) {
        SCOPED_TRACE(std::to_string(v.length) + " in " + std::to_string(v.boxWidth) + "x" +
                     std::to_string(v.boxHeight));
        VehicleFloorDrawing d = Sample();
        d.InnerLength = v.length, d.InnerWidth = v.width;
        d.Floor = RowsFloorPlan(BestRows(v.length, v.width, 1200, 800), 1200, 800);
        d.Texts.FrontWall = "передняя стенка";
        d.Texts.Doors = "двери";
        const VehicleFloorLayout layout = FitVehicleFloor(d, v.boxWidth, v.boxHeight, 33);
        const PlanView view = FitPlanView(layout.Extent, 0, 0, v.boxWidth, v.boxHeight);
        RecordingCanvas canvas;
        DrawVehicleFloor(canvas, d, layout, view);
        std::vector<Extent> walls, others;
        for (const CanvasOp& op : canvas.ops) {
            if (op.kind == Kind::Label)
                (op.text == d.Texts.FrontWall || op.text == d.Texts.Doors ? walls : others)
                    .push_back(LabelExtent(op));
            if (op.kind == Kind::Line || op.kind == Kind::Rectangle)
                others.push_back({static_cast<double>(std::min(op.rect[0], op.rect[2])),
                                  static_cast<double>(std::min(op.rect[1], op.rect[3])),
                                  static_cast<double>(std::max(op.rect[0], op.rect[2])),
                                  static_cast<double>(std::max(op.rect[1], op.rect[3]))});
        }
        ASSERT_EQ(walls.size(), 2u);
        EXPECT_TRUE(Apart(walls[0], walls[1]));
        for (const Extent& wall : walls) {
            for (const Extent& other : others)
                EXPECT_TRUE(Apart(wall, other))
                    << wall.left << "," << wall.top << " " << wall.right << "," << wall.bottom
                    << " meets " << other.left << "," << other.top << " " << other.right << ","
                    << other.bottom;
            EXPECT_GE(wall.left, view.OriginX + view.Scale * layout.Extent.X);
            EXPECT_LE(wall.right,
                      view.OriginX + view.Scale * (layout.Extent.X + layout.Extent.Length));
        }
    }
}

TEST(DrawVehicleFloor, AFloorTooLargeToListSaysSoInsteadOfItsPallets) {
    VehicleFloorDrawing d = Sample();
    d.Floor.Placed.clear();
    d.Floor.Pallets = 20'000;
    RecordingCanvas canvas;
    DrawVehicleFloor(canvas, d, LayOutVehicleFloor(d), Millimetres);
    EXPECT_TRUE(Pallets(canvas).empty());
    const std::vector<std::string> labels = Labels(canvas);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "too many"), labels.end());
}

} // namespace
