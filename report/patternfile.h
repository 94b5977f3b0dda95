#pragma once

#include "shell/calculation.h"
#include "sheets/layerplans.h"
#include "sheets/pattern.h"
#include "sheets/patterntext.h"

#include <string>

// The palletiser's pattern of one calculation as a file, for the window's "Схема для
// укладчика…" and the command line alike. The pattern is made whole before anything is written,
// and the file is replaced in one step, so `path` holds the old file or the whole new one.

struct PatternChoice {
    PatternLayer Layer = PatternLayer::TwoBlock;
    Alternation Alternate = Alternation::Off;
    PatternOrigin Origin = PatternOrigin::Corner;
};

// Raise CommandFailure when there is no pattern to write (see PatternOf); return false with
// errno set when the file cannot be written.
bool WritePatternCsv(const Calculation& calculation, const PatternChoice& choice,
                     const std::string& path);
bool WritePatternJson(const Calculation& calculation, const PatternChoice& choice,
                      const std::string& path);
