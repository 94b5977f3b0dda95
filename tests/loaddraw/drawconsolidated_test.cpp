#include "loaddraw/drawblockpattern.h"
#include "loaddraw/drawconsolidated.h"
#include "loaddraw/drawload.h"
#include "planning/layerplan/layerplan.h"
#include "tests/loaddraw/boxes.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

const Colour LoadColour = MakeColour(200, 100, 30);

SceneState FreshState() {
    SceneState state;
    state.PalletPending = 1;
    state.PalletHeight = 150.0;
    return state;
}

// A layer plan's bundles as the boxes of a layer, in placing order.
std::vector<LayerBox> PlacedLayer(std::int64_t palletLength, std::int64_t palletWidth,
                                  std::int64_t bundleLength, std::int64_t bundleWidth,
                                  std::int64_t split) {
    PlanFrame frame;
    frame.PalletLength = palletLength, frame.PalletWidth = palletWidth;
    frame.BundleLength = bundleLength, frame.BundleWidth = bundleWidth;
    std::vector<LayerBox> layer;
    for (const PlanBundle& b : TwoBlockLayerPlan(frame, palletLength, palletWidth, split).Bundles)
        layer.push_back({static_cast<std::int32_t>(b.Rect.X), static_cast<std::int32_t>(b.Rect.Y),
                         static_cast<std::int32_t>(b.Rect.X + b.Rect.Length),
                         static_cast<std::int32_t>(b.Rect.Y + b.Rect.Width)});
    return layer;
}

struct SingleLoadCase {
    const char* name;
    double split, rowSide, splitSide, stack, length, width, height;
    bool everyPolygon;
};

void PrintTo(const SingleLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class OneSegmentPallet : public ::testing::TestWithParam<SingleLoadCase> {};

// A pallet of one order's whole layers is the single load: the same pallet and envelope, the
// same layers at the same heights, the same faces left out of a picture, in the same order.
TEST_P(OneSegmentPallet, IsTheSingleLoadOperationForOperation) {
    const SingleLoadCase& c = GetParam();
    SceneState singleState = FreshState();
    RecordingCanvas single(LoadColour, c.everyPolygon);
    DrawLoad(singleState, single, c.rowSide, c.splitSide, c.split, c.stack, c.length, c.width,
             c.height, 417, 484);

    const std::vector<LayerBox> layer =
        BlockPatternLayer(c.split, c.rowSide, c.splitSide, c.stack, c.length, c.width, c.height);
    ASSERT_FALSE(layer.empty());
    const auto layers = static_cast<std::int64_t>(std::trunc(c.stack / c.height));
    SceneState state = FreshState();
    RecordingCanvas stacked(LoadColour, c.everyPolygon);
    DrawStackedSegments(state, stacked, c.rowSide, c.splitSide, c.stack,
                        {{layer, layers, 0, c.height, LoadColour}}, 417, 484);
    EXPECT_EQ(stacked.ops, single.ops);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, OneSegmentPallet,
    ::testing::Values(
        SingleLoadCase{"example load, every polygon", 2, 1200, 800, 1000, 250, 150, 100, true},
        SingleLoadCase{"example load, picture", 2, 1200, 800, 1000, 250, 150, 100, false},
        // Two blocks, a strip at the side, and a height that leaves a gap under the envelope.
        SingleLoadCase{"two blocks, every polygon", 2, 1200, 1000, 1600, 380, 250, 133.3, true},
        SingleLoadCase{"two blocks, picture", 2, 1200, 1000, 1600, 380, 250, 133.3, false},
        SingleLoadCase{"three rows across, picture", 3, 1300, 1100, 1450, 410, 310, 97, false}),
    NamedCase());

// A box of the picture in space: its footprint and its span of z, growing downwards.
struct SpaceBox {
    LayerBox at;
    int z1, z2;
};

// The box stands in front of `other`: beyond it along x or y, or above it.
bool InFront(const SpaceBox& box, const SpaceBox& other) {
    return box.at.X1 >= other.at.X2 || box.at.Y1 >= other.at.Y2 || box.z2 <= other.z1;
}

// Whether two quads share more than a sliver: no side of either separates them with more than
// a pixel and a half to spare, the rounding of their corners to pixels being forgiven.
bool Overlap(const Quad& a, const Quad& b) {
    const auto separated = [](const Quad& edges, const Quad& one, const Quad& two) {
        for (int k = 0; k < 4; ++k) {
            const PixelPoint p = edges[static_cast<std::size_t>(k)],
                             q = edges[static_cast<std::size_t>((k + 1) % 4)];
            const double nx = -(q.Y - p.Y), ny = q.X - p.X;
            const double length = std::hypot(nx, ny);
            if (length == 0)
                continue;
            double oneLow = 1e18, oneHigh = -1e18, twoLow = 1e18, twoHigh = -1e18;
            for (const PixelPoint& r : one) {
                oneLow = std::min(oneLow, (nx * r.X + ny * r.Y) / length);
                oneHigh = std::max(oneHigh, (nx * r.X + ny * r.Y) / length);
            }
            for (const PixelPoint& r : two) {
                twoLow = std::min(twoLow, (nx * r.X + ny * r.Y) / length);
                twoHigh = std::max(twoHigh, (nx * r.X + ny * r.Y) / length);
            }
            if (oneHigh - twoLow <= 1.5 || twoHigh - oneLow <= 1.5)
                return true;
        }
        return false;
    };
    return !separated(a, a, b) && !separated(b, a, b);
}

std::vector<PixelPoint> Corners(const Quad& q) {
    std::vector<PixelPoint> points(q.begin(), q.end());
    std::sort(points.begin(), points.end(), [](const PixelPoint& a, const PixelPoint& b) {
        return std::tie(a.X, a.Y) < std::tie(b.X, b.Y);
    });
    return points;
}

// What the polygons after the pallet's are: each a face of one of the boxes, known by its
// corners; those that are none are named.
struct PaintedFaces {
    std::vector<std::pair<Quad, std::size_t>> faces; // the polygon and its box, in painting order
    std::vector<std::string> strangers;
    std::vector<bool> seen; // per box: some face of it was painted
};

PaintedFaces FacesOf(const SceneState& state, const RecordingCanvas& canvas,
                     const std::vector<SpaceBox>& boxes) {
    std::map<std::vector<PixelPoint>, std::size_t,
             bool (*)(const std::vector<PixelPoint>&, const std::vector<PixelPoint>&)>
        boxOf([](const std::vector<PixelPoint>& a, const std::vector<PixelPoint>& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                [](const PixelPoint& p, const PixelPoint& q) {
                                                    return std::tie(p.X, p.Y) < std::tie(q.X, q.Y);
                                                });
        });
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SpaceBox& b = boxes[i];
        const BoxPixels p = ProjectBox(state, b.at.X1, b.at.Y1, b.z1, b.at.X2, b.at.Y2, b.z2);
        for (const Quad& face : {Quad{p[4], p[5], p[6], p[7]}, Quad{p[7], p[6], p[2], p[3]},
                                 Quad{p[0], p[4], p[7], p[3]}})
            boxOf.emplace(Corners(face), i);
    }
    PaintedFaces painted;
    painted.seen.assign(boxes.size(), false);
    const std::vector<Quad> polygons = canvas.Polygons();
    // The pallet's seven boxes come first, three faces each.
    for (std::size_t k = 21; k < polygons.size(); ++k) {
        const auto found = boxOf.find(Corners(polygons[k]));
        if (found == boxOf.end()) {
            painted.strangers.push_back("polygon " + std::to_string(k));
            continue;
        }
        painted.faces.push_back({polygons[k], found->second});
        painted.seen[found->second] = true;
    }
    return painted;
}

// A face painted over a face of a box in front of it, or an empty string.
std::string FirstFaceOverANearerOne(const PaintedFaces& painted,
                                    const std::vector<SpaceBox>& boxes) {
    for (std::size_t i = 0; i < painted.faces.size(); ++i)
        for (std::size_t j = i + 1; j < painted.faces.size(); ++j) {
            const std::size_t a = painted.faces[i].second, b = painted.faces[j].second;
            if (a == b || !Overlap(painted.faces[i].first, painted.faces[j].first))
                continue;
            if (InFront(boxes[a], boxes[b]) && !InFront(boxes[b], boxes[a]))
                return "a face of box " + std::to_string(b) + " over one of box " +
                       std::to_string(a) + " in front of it";
        }
    return {};
}

// A planner's pallet: two blocks of 380 x 250 bundles on 1200 x 1000, three whole layers 150
// high, and on them another order's 300 x 200 bundles 200 high, a whole layer and five more.
struct MixedPallet {
    std::vector<StackedSegment> segments;
    std::vector<SpaceBox> boxes; // every bundle where it stands
};

MixedPallet Mixed() {
    MixedPallet pallet;
    const Colour lower = MakeColour(214, 170, 110), upper = MakeColour(140, 186, 222);
    pallet.segments = {{PlacedLayer(1200, 1000, 380, 250, 2), 3, 0, 150, lower},
                       {PlacedLayer(1200, 1000, 300, 200, 1), 1, 5, 200, upper}};
    // From the top: the five, the upper whole layer, then the lower layers.
    const std::vector<LayerBox>& top = pallet.segments[1].Layer;
    for (std::size_t i = 0; i < 5; ++i)
        pallet.boxes.push_back({top[i], 0, 200});
    for (const LayerBox& b : top)
        pallet.boxes.push_back({b, 200, 400});
    for (int level = 0; level < 3; ++level)
        for (const LayerBox& b : pallet.segments[0].Layer)
            pallet.boxes.push_back({b, 400 + 150 * level, 550 + 150 * level});
    return pallet;
}

class MixedPalletPicture : public ::testing::TestWithParam<bool> {};

// Every face painted lies on a bundle where the pallet stacks it, no face is painted over a face
// of a bundle in front of it, and in an operation list every bundle is painted.
TEST_P(MixedPalletPicture, PaintsNoFaceOverANearerOne) {
    const bool everyPolygon = GetParam();
    const MixedPallet pallet = Mixed();
    SceneState state = FreshState();
    RecordingCanvas canvas(clSilver, everyPolygon);
    DrawStackedSegments(state, canvas, 1200, 1000, 1400, pallet.segments, 1200, 1100);

    const PaintedFaces painted = FacesOf(state, canvas, pallet.boxes);
    EXPECT_TRUE(painted.strangers.empty()) << painted.strangers.front();
    ASSERT_GT(painted.faces.size(), pallet.boxes.size());
    EXPECT_EQ(FirstFaceOverANearerOne(painted, pallet.boxes), "");
    if (everyPolygon) {
        EXPECT_EQ(std::count(painted.seen.begin(), painted.seen.end(), false), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, MixedPalletPicture, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OperationList" : "Picture"; });

// Each order in its colour, the pen given back at the end; nothing of it changes the pen when
// the colours agree.
TEST(DrawStackedSegments, PaintsEachOrderInItsColour) {
    const MixedPallet pallet = Mixed();
    SceneState state = FreshState();
    RecordingCanvas canvas(clSilver);
    DrawStackedSegments(state, canvas, 1200, 1000, 1400, pallet.segments, 600, 500);
    std::vector<Colour> pens;
    for (const CanvasOp& op : canvas.ops)
        if (op.kind == CanvasOp::Kind::PenColour && op.colour != clBlack &&
            (pens.empty() || pens.back() != op.colour))
            pens.push_back(op.colour);
    EXPECT_EQ(pens, (std::vector<Colour>{clSilver, pallet.segments[0].Fill, pallet.segments[1].Fill,
                                         clSilver}));
    EXPECT_EQ(canvas.PenColour(), clSilver);
}

// A segment whose layer was too large to list, or a pallet of more bundles than a picture paints,
// is refused once the pallet is drawn, before any bundle.
TEST(DrawStackedSegments, RefusesWhatNoPictureShows) {
    const std::vector<LayerBox> row = {{0, 0, 100, 100}, {100, 0, 200, 100}};
    const struct {
        const char* name;
        std::vector<StackedSegment> segments;
    } cases[] = {
        {"unlisted layer", {{row, 2, 0, 100, clSilver}, {{}, 3, 0, 100, clSilver}}},
        {"unlisted part layer", {{{}, 0, 4, 100, clSilver}}},
        {"too many bundles", {{row, MaxPictureBundles / 2 + 1, 0, 1, clSilver}}},
    };
    for (const auto& c : cases) {
        SceneState state = FreshState();
        RecordingCanvas canvas(clSilver);
        EXPECT_THROW(DrawStackedSegments(state, canvas, 1200, 800, 1000, c.segments, 417, 484),
                     PictureTooLargeError)
            << c.name;
        EXPECT_EQ(canvas.Polygons().size(), 21u) << c.name;
    }
}

// The side view stands the stacks on the deck bottom to top, to one scale, each named beside.
TEST(DrawSegmentsSide, StandsTheStacksOnTheDeck) {
    RecordingCanvas canvas(clBlack);
    DrawSegmentsSide(canvas, 0, 0, 300, 400, 1200,
                     {{1200, 456, MakeColour(1, 2, 3), "A-1"}, {800, 400, clSilver, "A-2"}});
    std::vector<int> tops, widths;
    std::vector<std::string> names;
    for (const CanvasOp& op : canvas.ops) {
        if (op.kind == CanvasOp::Kind::Rectangle) {
            tops.push_back(op.rect[1]);
            widths.push_back(op.rect[2] - op.rect[0]);
        }
        if (op.kind == CanvasOp::Kind::Label)
            names.push_back(op.text);
    }
    // 200 px for 1200 mm of the deck's length is the tighter scale: 6 mm a pixel.
    EXPECT_EQ(widths, (std::vector<int>{200, 200, 132}));
    EXPECT_EQ(tops, (std::vector<int>{400 - 25, 400 - 25 - 76, 400 - 25 - 76 - 67}));
    EXPECT_EQ(names, (std::vector<std::string>{"A-1", "A-2"}));
}

} // namespace
