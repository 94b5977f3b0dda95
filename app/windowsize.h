#pragma once

// The window's client area as planners know it: the groups on the left over the background
// picture, the result picture at the right edge.
constexpr int ClientWidth = 983;
constexpr int ClientHeight = 564;
constexpr int LeftPartWidth = 569;
