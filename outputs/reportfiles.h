#pragma once

#include "report/labelpages.h"
#include "reportcore/options.h"
#include "shell/calculation.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The files a report's options ask for, each made as its bytes by the one maker of its kind:
// stowly-cli writes them under the names its options give, the plant server answers one of
// them. Either way the same load gives the same file.

enum class ReportFile {
    PlanSvg,
    PlanPng,
    BestPlanSvg,
    BestPlanPng,
    TruckPlanSvg,
    TruckPlanPng,
    Pdf,
    PatternCsv,
    PatternJson,
    Labels,
    Png,
    Svg,
    BestPng,
    BestSvg,
};

struct AskedFile {
    ReportFile Kind;
    std::string Path;
};

// The files the options ask for, in the order they are made: the sheets first, so that a load
// too large to draw still gets its plans and its report page, then the floor's files, the
// pictures of the load last.
std::vector<AskedFile> AskedFiles(const Options& options);

// The bytes of one file of the calculation; none where the calculation has nothing for it (the
// best layer's picture without advice, a vehicle plan without a vehicle), empty bytes when a
// picture or a PDF could not be encoded. `pictureSize` is the load picture's (PictureSize);
// `serials` hands out the SSCCs of --gs1-prefix and is asked only with one. Raises
// CommandFailure for a pattern with nothing to stack and for labels that cannot be made,
// PictureTooLargeError for a load too large to draw, and what `serials` raises.
std::optional<std::string> ReportFileContent(ReportFile file, const Options& options,
                                             const Calculation& result,
                                             std::pair<int, int> pictureSize,
                                             const TakeSerials& serials);
