#pragma once

#include "reportcore/options.h"
#include "render/canvas.h"
#include "shell/calculation.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// What a front end of the report writes beyond the figures: the files its options name. The
// command line writes them to disk; the browser edition keeps the picture it is asked for.
class ReportFiles {
  public:
    virtual ~ReportFiles() = default;
    // The arguments as the options read them: the command line puts the options of a request
    // document (--request) before the rest, so that options given beside it win. Raises
    // UsageError for a document that does not read.
    virtual std::vector<std::string> Arguments(const std::vector<std::string>& given) {
        return given;
    }
    // A command of the command line's own that needs no calculation here (the catalogue's, an
    // order list): true when one ran, with its exit status in `status`.
    virtual bool RunCommand(const Options&, const CalculationInputs&, std::ostream&, std::ostream&,
                            int& /*status*/) {
        return false;
    }
    // A product from the catalogue laid over the inputs before the options: none without one,
    // else whether it brings a box group to derive the bundle from.
    virtual std::optional<bool> ApplyProduct(const Options&, CalculationInputs&, char) {
        return std::nullopt;
    }
    // Stores the inputs as typed once every input reads, when the options ask for it.
    virtual void SaveProduct(const Options&, const CalculationInputs& /*typed*/, char) {}
    // Called once the figures are out; raises UsageError naming a file it cannot write.
    virtual void Write(const Options& options, const Calculation& result,
                       std::pair<int, int> pictureSize) = 0;
};

// The report without Qt: the options read and checked, the one calculation, the result lines or
// the JSON object on `out`, messages on `err`, then the files through `files`. Returns the exit
// status: 0 done, 1 no bundle size to calculate, 2 an input or usage error.
int RunReportWith(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  ReportFiles& files);

// The load's picture as --png and --svg draw it, or with `best` the advisor's best layer as
// --best-png and --best-svg do (the calculation must hold advice then).
void DrawReportPicture(Canvas& canvas, const Calculation& result, bool best, int width, int height);

// The SVG document --svg writes (--best-svg with `best`), visible-only when the options ask.
std::string ReportPictureSvg(const Options& options, const Calculation& result,
                             std::pair<int, int> size, bool best);
