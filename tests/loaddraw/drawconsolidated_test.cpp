#include "loaddraw/drawconsolidated.h"
#include "loaddraw/drawpallet.h"
#include "tests/loaddraw/boxes.h"

#include <gtest/gtest.h>

namespace {

// After the pallet of the load's height, every box in its own colour, from below and from the
// back whatever order they come in, z growing down from the load's top at 0 to the deck.
TEST(DrawStackedBoxes, PaintsEachBoxInItsColourFromBelow) {
    const Colour lower = MakeColour(200, 100, 30), upper = MakeColour(30, 100, 200);
    const std::vector<StackedBox> boxes = {{0, 0, 600, 400, 300, 400, upper},
                                           {600, 0, 1200, 400, 0, 300, lower},
                                           {0, 0, 600, 400, 0, 300, lower}};
    SceneState state;
    state.PalletHeight = 150;
    RecordingCanvas canvas(clSilver);
    DrawStackedBoxes(state, canvas, 1200, 800, 400, boxes, 417, 564);

    SceneState expectedState;
    expectedState.PalletHeight = 150;
    RecordingCanvas expected(clSilver);
    DrawPallet(expectedState, expected, 1200, 800, 400, 400, 417, 564);
    expected.SetPenColour(lower);
    DrawBox(expectedState, 0, 0, 100, 600, 400, 400, expected);
    expected.SetPenColour(lower);
    DrawBox(expectedState, 600, 0, 100, 1200, 400, 400, expected);
    expected.SetPenColour(upper);
    DrawBox(expectedState, 0, 0, 0, 600, 400, 100, expected);
    expected.SetPenColour(clSilver);
    EXPECT_EQ(canvas.ops, expected.ops);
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
