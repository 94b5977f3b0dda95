#pragma once

#include "loaddraw/stackedlayers.h"

#include <vector>

// The order a picture paints the boxes of one layer in, so that no box is painted over one that
// stands in front of it.
//
// The picture looks at the load from above, from beyond the corner of largest x and y: of two
// boxes of one layer whose outlines cover the same stretch across the picture (the same values
// of x - y), the one beyond the other along x or along y stands in front and comes later. A
// layer of rows alone is right in any order of its corners; a layer of two blocks side by side,
// or of free placements, is not: a lengthwise bundle in front of a crosswise block may start at
// a smaller x than bundles behind it.
//
// The boxes keep the order given wherever it is already right, so a layer listed the way the
// block pattern paints it comes back as it was. Boxes that overlap, or have no extent, have no
// right order among them and keep theirs as far as the others allow.
std::vector<LayerBox> BackToFront(const std::vector<LayerBox>& layer);
