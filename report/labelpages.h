#pragma once

#include "report/barcode.h"
#include "sheets/labels.h"
#include "shell/calculation.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPagedPaintDevice;
class QPageSize;
class QPainter;

// The pallet labels as pages: one label a page, the page the label's own size, so a thermal
// printer feeds one label per page and an office printer prints A6 or A5 sheets. The same pages
// go to a PDF file and to a printer.

QPageSize LabelPageSize(LabelSize size);

// A label with its barcodes encoded, ready to paint: made before any page is, so data the
// encoder refuses stops the run before a printer has fed a single label.
struct LabelSheet {
    PalletLabel Label;
    BarcodeSymbol PalletBarcode, Qr;
};

// The labels with their barcodes: the GS1-128 of the SSCC where a label has one, else the
// Code 128 of its pallet code. Raises CommandFailure when a label's data does not fit into a QR
// code.
std::vector<LabelSheet> LabelSheets(std::vector<PalletLabel> labels);

// What hands out `count` SSCC serials and answers the first (TakeSsccSerials, in the front end
// that knows the catalogue).
using TakeSerials = std::function<std::int64_t(std::int64_t count)>;

// The labels with the SSCCs of `prefix` (none when it is empty). Every sheet is made and
// checked before `take` is asked, so labels refused for their data take no serial.
std::vector<LabelSheet> LabelSheets(std::vector<PalletLabel> labels, const std::string& prefix,
                                    const TakeSerials& take);

// The sheets of the calculation's order, without SSCCs. Raises CommandFailure as PalletLabels
// and the sheets of labels do.
std::vector<LabelSheet> LabelSheets(const Calculation& calculation, const LabelOrder& order);

// Paints the sheets on a device whose page size is already set, one a page. False when the
// device refuses to paint or to start a page.
bool PaintLabelSheets(QPagedPaintDevice& device, const std::vector<LabelSheet>& sheets);

// The sheets as a PDF of LabelSize pages; false with any file at `path` left as it was when
// the file cannot be written.
bool WriteLabelsPdf(const std::vector<LabelSheet>& sheets, LabelSize size, const std::string& path);
// The same PDF as its bytes; none when the pages cannot be painted.
std::optional<std::string> LabelsPdfContent(const std::vector<LabelSheet>& sheets, LabelSize size);

// The labels of the calculation's order, without SSCCs, as a PDF of LabelSize pages. Raises
// CommandFailure as LabelSheets does, before anything is written.
bool WriteLabelsPdf(const Calculation& calculation, const LabelOrder& order, LabelSize size,
                    const std::string& path);

// Today's date as the labels print it.
std::string LabelDate();
