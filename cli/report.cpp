/*
 * Connects the shared report run to the disk. DiskFiles answers RunReportWith's hooks: it expands
 * --request files into arguments, runs catalogue and order-list commands, applies and saves
 * products, and writes each asked file. InOwnWords turns catalogue and table errors from these
 * hooks into usage errors. ApplyProduct keeps its product in the object for SaveProduct's name,
 * customer and pallet. If SaveProduct runs first, those come only from the options.
 */
#include "cli/report.h"

#include "reportcore/reportrun.h"

#include "catalogue/catalogue.h"
#include "cli/catalogueoptions.h"
#include "cli/flooroutputs.h"
#include "cli/orderoptions.h"
#include "files/readfile.h"
#include "files/replacefile.h"
#include "outputs/reportfiles.h"
#include "reportcore/options.h"
#include "reportcore/requestdocument.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "tables/table.h"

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
    // The request file's arguments go first and the other arguments follow in their order. For
    // example, {"--pdf", "x", "--request", "r.txt"} with r.txt giving {"--box"} becomes {"--box",
    // "--pdf", "x"}.
    std::vector<std::string> Arguments(const std::vector<std::string>& given) override {
        std::vector<std::string> document, rest;
        for (std::size_t k = 0; k < given.size(); ++k) {
            const std::string& argument = given[k];
            std::optional<std::string> path;
            if (argument == "--request") {
                // A bare --request at the end has no value to take and is refused.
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
            // The read stops at MostRequestBytes. Too large a file and a missing file get their
            // own texts; any other failure reports errno.
            const FileRead read = ReadWholeFile(*path, MostRequestBytes, text);
            if (read == FileRead::TooLarge)
                throw UsageError(Texts::Report::OptionError(
                    "--request", *path, Texts::Report::RequestTooLarge(MostRequestBytes)));
            if (read != FileRead::Read)
                throw UsageError(Texts::Report::OptionError(
                    "--request", *path,
                    read == FileRead::NoFile ? Texts::Report::NoSuchFile : std::strerror(errno)));
            // A parse error inside the file is reported with the option and path in front of it.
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
        // RunCatalogueCommand sets status to 0 even when it returns false. False lets the report
        // go on to a calculation.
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
        // Without --product this returns nullopt; otherwise it returns whether the product has a
        // box.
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
        // ReportFileContent returns nullopt for a file it skips and an empty string when encoding
        // failed. Each file gets its own serial source.
        for (const AskedFile& file : AskedFiles(options)) {
            const std::optional<std::string> content =
                ReportFileContent(file.Kind, options, result, pictureSize, SerialsFor(options));
            if (!content)
                continue;
            // Nothing encoded: no errno to tell, the file alone is named.
            if (content->empty())
                throw UsageError(Texts::Report::CannotWrite + file.Path);
            // A failed write names both the path and errno's text.
            WriteOutput(file.Path, *content);
        }
    }

  private:
    // Set by ApplyProduct and read by SaveProduct.
    std::optional<Product> product;
};

} // namespace

// A fresh DiskFiles on each call means a product never carries over from one run to the next.
int RunReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    DiskFiles files;
    return RunReportWith(arguments, out, err, files);
}
