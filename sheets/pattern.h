#pragma once

#include "planning/layerplan/stackpattern.h"
#include "shell/calculation.h"
#include "sheets/layerplans.h"

#include <cstdint>

// The stacking pattern of a full pallet for an automatic palletiser or a robot cell: the layer
// the planner chose (the two-block layer the figures count, or the advisor's best layer that
// "Лучшая схема" shows), stacked as many layers high as its plan allows, the even layers
// mirrored when the layers alternate. Taken from the calculation and its layer plans, never
// worked out again.

enum class PatternLayer { TwoBlock, Best };

// Above this many bundles a pallet is not written bundle by bundle: no palletiser takes a
// pattern of that size, and the file would run to tens of megabytes.
constexpr std::int64_t MaxPatternBundles = 200'000;

struct PalletPattern {
    // The layer used: the best layer only when it was asked for and holds more than two blocks.
    PatternLayer Layer = PatternLayer::TwoBlock;
    bool Alternating = false;
    // The pallet in the plan's frame: its corner at 0,0, its sides exchanged when the plan
    // turned it (PalletTurned).
    PlanRect Pallet;
    bool PalletTurned = false;
    std::int64_t BundleLength = 0, BundleWidth = 0;
    double BundleHeight = 0;
    std::int64_t Layers = 0, PerLayer = 0;
    StackedLayers Stack;
};

// The pattern of the calculation. Raises CommandFailure, its text the error report, when no
// bundle fits on the pallet or the pallet holds more than MaxPatternBundles.
PalletPattern PatternOf(const Calculation& calculation, PatternLayer layer,
                        Alternation alternation);
