#include "cli/report.h"

#include "reportcore/reportrun.h"

#include "canvas/imagecanvas.h"
#include "canvas/svgcanvas.h"
#include "catalogue/catalogue.h"
#include "cli/catalogueoptions.h"
#include "cli/flooroutputs.h"
#include "cli/orderoptions.h"
#include "files/readfile.h"
#include "files/replacefile.h"
#include "report/planpicture.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "report/vehiclepicture.h"
#include "reportcore/options.h"
#include "reportcore/requestdocument.h"
#include "sheets/layerplans.h"
#include "sheets/vehicledrawing.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "tables/table.h"

#include <QImage>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The whole output file or nothing under its name: a full disk, a failed close or a device that
// refuses the bytes (/dev/full) is an error naming the file.
void WriteOutput(const std::string& path, const std::string& content) {
    if (!WriteFileContent(path, content))
        throw UsageError(Texts::Report::CannotWrite + path + ": " + std::strerror(errno));
}

// A picture as a PNG file, under the same rule.
void WritePng(const std::string& path, const QImage& image) {
    const std::string bytes = PngFileContent(image);
    if (bytes.empty())
        throw UsageError(Texts::Report::CannotWrite + path);
    WriteOutput(path, bytes);
}

// Writes a picture drawn by `draw` into each file asked for.
template <typename Draw>
void WritePicture(const std::optional<std::string>& png, const std::optional<std::string>& svg,
                  std::pair<int, int> size, bool svgVisibleOnly, Draw draw) {
    const auto [width, height] = size;
    if (png) {
        ImageCanvas canvas(width, height);
        draw(canvas, width, height);
        WritePng(*png, canvas.Image());
    }
    if (svg) {
        SvgCanvas canvas(width, height, svgVisibleOnly);
        draw(canvas, width, height);
        WriteOutput(*svg, canvas.Document());
    }
}

// The plans of the layer and the report page, each file asked for.
void WriteSheets(const Options& options, const Calculation& result) {
    const Alternation alternation = options.alternate ? Alternation::On : Alternation::Off;
    // A plan picture's pixels: the size asked for, or room for a plan at about a pixel a
    // millimetre.
    const auto [width, height] =
        options.size ? PictureSize(options) : std::pair<int, int>{1200, 1200};
    // The sizes by copy: clang 14 cannot capture a structured binding.
    const auto writePlan = [&, width = width, height = height](
                               const std::optional<std::string>& svg,
                               const std::optional<std::string>& png, const PlanPicture& plan) {
        if (svg)
            WriteOutput(*svg, PlanSvgDocument(plan));
        if (png)
            WritePng(*png, PlanImage(plan, width, height));
    };
    if (options.planSvg || options.planPng || options.bestPlanSvg || options.bestPlanPng) {
        const PlanPicture twoBlocks = TwoBlockPlanPicture(result, alternation);
        writePlan(options.planSvg, options.planPng, twoBlocks);
        // Where nothing beats the two blocks, they are the best layer.
        const std::optional<PlanPicture> best = BestPlanPicture(result, alternation);
        writePlan(options.bestPlanSvg, options.bestPlanPng, best ? *best : twoBlocks);
    }
    if (result.Vehicles && (options.truckPlanSvg || options.truckPlanPng)) {
        const VehicleFloorDrawing drawing = VehicleDrawingOf(*result.Vehicles);
        if (options.truckPlanSvg)
            WriteOutput(*options.truckPlanSvg, VehicleSvgDocument(drawing));
        if (options.truckPlanPng)
            WritePng(*options.truckPlanPng, VehicleImage(drawing, width, height));
    }
    if (options.pdf &&
        !WriteReportPdf(*options.pdf, ReportPageFor(result, alternation, ReportTime())))
        throw UsageError(Texts::Report::CannotWrite + *options.pdf + ": " + std::strerror(errno));
}

void WritePictures(const Options& options, const Calculation& result, std::pair<int, int> size) {
    WritePicture(options.png, options.svg, size, options.svgVisibleOnly,
                 [&](Canvas& canvas, int width, int height) {
                     DrawReportPicture(canvas, result, false, width, height);
                 });
    if (!result.Advice)
        return;
    WritePicture(options.bestPng, options.bestSvg, size, options.svgVisibleOnly,
                 [&](Canvas& canvas, int width, int height) {
                     DrawReportPicture(canvas, result, true, width, height);
                 });
}

// The catalogue's and the order list's messages name their file and say what is wrong in full:
// they are reported as they stand, like a usage error.
template <typename Step> auto InOwnWords(Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const CatalogueError& error) {
        throw UsageError(error.what());
    } catch (const TableError& error) {
        throw UsageError(error.what());
    }
}

// The files on disk, each through the atomic writer, and the catalogue and the order lists.
class DiskFiles : public ReportFiles {
  public:
    std::vector<std::string> Arguments(const std::vector<std::string>& given) override {
        std::vector<std::string> document, rest;
        for (std::size_t k = 0; k < given.size(); ++k) {
            const std::string& argument = given[k];
            std::optional<std::string> path;
            if (argument == "--request") {
                if (k + 1 == given.size())
                    throw UsageError(
                        Texts::Report::OptionError(argument, Texts::Report::MissingValue));
                path = given[++k];
            } else if (argument.rfind("--request=", 0) == 0) {
                path = argument.substr(std::string("--request=").size());
            }
            if (!path) {
                rest.push_back(argument);
                continue;
            }
            std::string text;
            const FileRead read = ReadWholeFile(*path, MostRequestBytes, text);
            if (read == FileRead::TooLarge)
                throw UsageError(Texts::Report::OptionError(
                    "--request", *path, Texts::Report::RequestTooLarge(MostRequestBytes)));
            if (read != FileRead::Read)
                throw UsageError(Texts::Report::OptionError(
                    "--request", *path,
                    read == FileRead::NoFile ? Texts::Report::NoSuchFile : std::strerror(errno)));
            try {
                document = RequestArguments(text);
            } catch (const UsageError& error) {
                throw UsageError(Texts::Report::OptionError("--request", *path, error.what()));
            }
        }
        document.insert(document.end(), rest.begin(), rest.end());
        return document;
    }
    bool RunCommand(const Options& options, const CalculationInputs& inputs, std::ostream& out,
                    std::ostream& err, int& status) override {
        return InOwnWords([&] {
            if (RunCatalogueCommand(options, out, err, status))
                return true;
            if (!options.orders)
                return false;
            status = RunOrders(options, inputs, out);
            return true;
        });
    }
    std::optional<bool> ApplyProduct(const Options& options, CalculationInputs& inputs,
                                     char separator) override {
        return InOwnWords([&]() -> std::optional<bool> {
            product = ProductOption(options);
            if (!product)
                return std::nullopt;
            ApplyProductOption(options, *product, inputs, separator);
            return product->HasBox();
        });
    }
    void SaveProduct(const Options& options, const CalculationInputs& typed,
                     char separator) override {
        InOwnWords([&] {
            SaveProductOption(options, typed, product, separator);
            return true;
        });
    }
    void Write(const Options& options, const Calculation& result,
               std::pair<int, int> pictureSize) override {
        // The sheets before the load pictures: a load too large to draw still gets its plan
        // and its report page.
        WriteSheets(options, result);
        WriteFloorFiles(options, result);
        if (options.png || options.svg || options.bestPng || options.bestSvg)
            WritePictures(options, result, pictureSize);
    }

  private:
    std::optional<Product> product;
};

} // namespace

int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    DiskFiles files;
    return RunReportWith(arguments, out, err, files);
}
