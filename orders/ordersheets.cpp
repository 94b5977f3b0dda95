/*
 * Writes the floor sheets of an order list as one paged document: a report page for each
 * calculated order headed by its row, a page for each shared consolidated pallet with its parts
 * and a picture, then a summary page. OrderSheets keeps a Writer holding the target device and its
 * painter; the descriptor constructor also builds a PDF writer over a file, while the device
 * constructor paints on a printer. NextPage begins the painter on the first page and asks the
 * device for a new page after that. A failed step leaves the ok flag false, and every later call
 * then does nothing. Finish must come last, and WriteOrderSheets wraps the whole run in a streamed
 * file write.
 */
#include "orders/ordersheets.h"

#include "files/replacefile.h"
#include "loaddraw/drawconsolidated.h"
#include "loaddraw/stackedlayers.h"
#include "numbers/numbertext.h"
#include "planning/loadplan.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "shell/texts.h"
#include "shell/weightresult.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <iterator>

namespace {

// As the single report's PDF: its pages drawn at the same resolution.
constexpr int PdfDotsPerInch = 300;

// The refusals the summary page has room for; the results table holds them all.
constexpr std::size_t RefusalsOnSummary = 40;

// The colours of a consolidated pallet's orders, bottom to top: each its product's, unless the
// order under it has the same, when it takes the next of a few that part well on the page.
std::vector<Colour> ConsolidatedFills(const std::vector<const OrderRemainder*>& parts) {
    // Alternate colours for an order whose product colour matches the one below it; next runs
    // across the whole pallet, so repeated clashes cycle through all four.
    static constexpr Colour Parting[] = {MakeColour(214, 170, 110), MakeColour(140, 186, 222),
                                         MakeColour(170, 210, 150), MakeColour(230, 160, 160)};
    std::vector<Colour> fills;
    std::size_t next = 0;
    for (const OrderRemainder* part : parts) {
        Colour fill = part->Fill;
        // Only a clash with the colour just pushed is replaced, so product colours A, A, A come
        // out as A, Parting[0], A.
        if (!fills.empty() && fills.back() == fill) {
            fill = Parting[next % std::size(Parting)];
            ++next;
            // The product colour can itself equal the alternate picked; for example two parts both
            // coloured Parting[0] give Parting[0] then Parting[1].
            if (fills.back() == fill)
                fill = Parting[next++ % std::size(Parting)];
        }
        fills.push_back(fill);
    }
    return fills;
}

} // namespace

// Holds the painting state: device points at pdf or at the caller's printer, file is used only on
// the descriptor path, and ok is false once any step fails.
struct OrderSheets::Writer {
    QFile file;
    // The PDF the sheets write to a file; none on a printer.
    std::unique_ptr<QPdfWriter> pdf;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    bool ok = true;
};

OrderSheets::OrderSheets(int fd, const std::string& title, Alternation alternation)
    : writer(std::make_unique<Writer>()), alternation(alternation), time(ReportTime()),
      title(title) {
    // DontCloseHandle leaves the descriptor open when the file closes, so its owner closes it; a
    // failed open sets ok false, and nothing is painted after that.
    writer->ok = writer->file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    writer->pdf = std::make_unique<QPdfWriter>(&writer->file);
    writer->pdf->setResolution(PdfDotsPerInch);
    // Zero margins leave the whole A4 sheet to the report painter.
    writer->pdf->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->pdf->setCreator(QString::fromStdString(title));
    writer->pdf->setTitle(QString::fromStdString(title));
    // Painting does not begin here; the first NextPage or Finish begins it.
    writer->device = writer->pdf.get();
}

OrderSheets::OrderSheets(QPagedPaintDevice& device, const std::string& title,
                         Alternation alternation)
    : writer(std::make_unique<Writer>()), alternation(alternation), time(ReportTime()),
      title(title) {
    // No PDF writer is made, so Finish ends the painter and returns without flushing a file.
    writer->device = &device;
}

OrderSheets::~OrderSheets() {
    // Closes the painting when Finish was never reached, for example after add gave the file up.
    if (writer->painter.isActive())
        writer->painter.end();
}

bool OrderSheets::NextPage() {
    // The first page comes from beginning the painter; every later one comes from newPage. The
    // result is stored in ok so a refused page stops the document.
    if (!started) {
        writer->ok = writer->painter.begin(writer->device);
        started = true;
    } else {
        writer->ok = writer->device->newPage();
    }
    return writer->ok;
}

void OrderSheets::Add(const OrderResult& result) {
    // A refused order has no Result and gets no page; the summary lists it instead.
    if (!result.Result || !writer->ok)
        return;
    if (!NextPage())
        return;
    ReportPage page = ReportPageFor(*result.Result, alternation, time);
    const OrderRow& row = result.Row;
    // Inserted at the front so the order's row heads the report's own sections.
    page.Sections.insert(page.Sections.begin(),
                         {Texts::Orders::SheetHeading,
                          Texts::Orders::SheetLines(row.Line, row.Code, row.Customer, row.Order,
                                                    row.Date, row.Quantity, row.Boxes)});
    PaintReportPage(writer->painter, page);
}

void OrderSheets::AddConsolidated(const DayConsolidation& day) {
    // patterns[p] is read beside day.Shared[p], and its segments beside the pallet's parts, so
    // both must come in the same order.
    const std::vector<ConsolidatedPatternPallet> patterns = ConsolidatedPatterns(day);
    for (std::size_t p = 0; p < day.Shared.size() && writer->ok; ++p) {
        const DayConsolidation::SharedPallet& shared = day.Shared[p];
        const ConsolidatedGroup& group = day.GroupOf(shared);
        const ConsolidatedPallet& pallet = day.PalletOf(shared);
        std::vector<const OrderRemainder*> parts;
        for (const std::size_t k : pallet.Segments)
            parts.push_back(&group.Remainders[k]);
        const std::vector<Colour> fills = ConsolidatedFills(parts);

        ReportPage page;
        page.Title = title;
        page.Time = time;
        ReportSection section{Texts::Labels::ConsolidatedTitle(shared.Number), {}};
        section.Lines.push_back(Texts::Labels::Customer(group.Customer));
        if (!group.Date.empty())
            section.Lines.push_back(Texts::Labels::Date(group.Date));
        section.Lines.push_back(Texts::Labels::BottomToTop);
        std::vector<SideSegment> sides;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const OrderRemainder& r = *parts[k];
            // Bundles per full layer, with the partial layer taken out: 50 bundles with 2 partial
            // over 4 full layers gives 48 / 4 = 12; no full layers gives 0 instead of dividing by
            // zero.
            const std::int64_t perLayer =
                r.FullLayers > 0 ? (r.Bundles - r.PartialBundles) / r.FullLayers : 0;
            section.Lines.push_back(
                Texts::Labels::ConsolidatedPart(static_cast<std::int64_t>(k) + 1, r.Line, r.Order,
                                                r.Code, r.Bundles, r.OrderPallets, r.OrderPallets) +
                ", " + Texts::Labels::ConsolidatedLayers(r.FullLayers, perLayer, r.PartialBundles));
            sides.push_back({static_cast<double>(r.Stack.LayerLength),
                             static_cast<double>(r.Stack.HeightMm), fills[k],
                             Texts::Labels::ConsolidatedShort(static_cast<std::int64_t>(k) + 1,
                                                              r.Line, r.Order)});
        }
        // The load's height plus the pallet's own, written with a decimal comma.
        section.Lines.push_back(Texts::Labels::Height(
            FormatGeneral(static_cast<double>(pallet.HeightMm) + PalletHeightMm, ',')));
        if (pallet.GrossKg)
            section.Lines.push_back(Texts::Labels::Gross(PalletKilograms(*pallet.GrossKg, ',')));
        // A proven count gets its own line; otherwise the line gives the best count found together
        // with its lower bound.
        section.Lines.push_back(group.Answer.Proven
                                    ? std::string(Texts::Labels::ConsolidatedCountProven)
                                    : Texts::Labels::ConsolidatedCountBestFound(
                                          static_cast<std::int64_t>(group.Answer.LowerBound)));
        page.Sections.push_back(std::move(section));

        std::vector<StackedSegment> segments;
        // The envelope of the lowest stack any of its orders allows.
        double most = 0;
        for (std::size_t k = 0; k < patterns[p].Segments.size(); ++k) {
            const PatternSegment& segment = patterns[p].Segments[k];
            StackedSegment stacked{
                {}, segment.FullLayers, segment.PartialBundles, segment.BundleHeight, fills[k]};
            for (const PlanBundle& b : segment.Layer) {
                const PlanRect& r = b.Rect;
                // Each bundle's rectangle becomes corner coordinates, x and y then x + length and
                // y + width, truncated to whole numbers.
                stacked.Layer.push_back({static_cast<std::int32_t>(r.X),
                                         static_cast<std::int32_t>(r.Y),
                                         static_cast<std::int32_t>(r.X + r.Length),
                                         static_cast<std::int32_t>(r.Y + r.Width)});
            }
            segments.push_back(std::move(stacked));
            const double allowed = static_cast<double>(parts[k]->Stack.MostHeightMm);
            // most is the smallest MostHeightMm among the pallet's orders: 1800 and 1500 give
            // 1500. It stays 0 when there are no segments.
            most = k == 0 ? allowed : std::min(most, allowed);
        }
        const double length = group.PalletLength, width = group.PalletWidth;
        // The loaded pallet above, the side view under it.
        page.DrawPicture = [segments, sides, length, width, most](Canvas& canvas, int w, int h) {
            // The 3D view takes the top three fifths; for h = 1000 it takes 600, and the side view
            // starts at 625 and is 350 high, ending at 975. Margins of w/20 are left on both
            // sides.
            const int picture = h * 3 / 5;
            // The pallet and its envelope in the load colour every picture starts with.
            canvas.SetPenColour(clSilver);
            SceneState state;
            state.PalletHeight = PalletHeightMm;
            DrawStackedSegments(state, canvas, length, width, most, segments, w, picture);
            DrawSegmentsSide(canvas, w / 20, picture + h / 40, w - w / 10, h - picture - h / 20,
                             length, sides);
        };
        page.PictureRefusal = Texts::PictureTooLarge(MaxPictureBundles);
        // The page is built in full before it is opened; a refused page ends the loop with ok
        // false.
        if (!NextPage())
            return;
        PaintReportPage(writer->painter, page);
    }
}

bool OrderSheets::Finish(const OrderSummary& summary, const std::vector<std::string>& refusals) {
    if (!writer->ok)
        return false;
    // Opens the summary page the way NextPage does. With no sheets added it is the first page, so
    // every finished document has at least the summary.
    if (!started) {
        if (!writer->painter.begin(writer->device))
            return false;
        started = true;
    } else if (!writer->device->newPage()) {
        return false;
    }
    ReportPage page;
    page.Title = title;
    page.Time = time;
    page.Sections.push_back(
        {Texts::Orders::SummaryHeading,
         {Texts::Orders::SummaryLine(summary.Rows, summary.Calculated, summary.Refused)}});
    if (const std::string totals = summary.TotalsLine(); !totals.empty())
        page.Sections.back().Lines.push_back(totals);
    if (!refusals.empty()) {
        ReportSection refused{Texts::Orders::RefusalsHeading, {}};
        // At most 40 refusals are listed: with 55 the page shows 40 and then a line for the 15
        // more.
        for (std::size_t k = 0; k < refusals.size() && k < RefusalsOnSummary; ++k)
            refused.Lines.push_back(refusals[k]);
        if (refusals.size() > RefusalsOnSummary)
            refused.Lines.push_back(
                Texts::Orders::MoreRefusals(refusals.size() - RefusalsOnSummary));
        page.Sections.push_back(std::move(refused));
    }
    PaintReportPage(writer->painter, page);
    // Ending the painter closes the document; a printer has nothing after this.
    if (!writer->painter.end())
        return false;
    if (!writer->pdf)
        return true;
    // The PDF writer is destroyed before the file is flushed, so the check sees the file as the
    // writer left it.
    writer->pdf.reset();
    return writer->file.flush() && writer->file.error() == QFileDevice::NoError;
}

bool WriteOrderSheets(const std::string& path, Alternation alternation,
                      const std::function<bool(OrderSheets&)>& add, const OrderSummary& summary,
                      const std::vector<std::string>& refusals) {
    // The sheets live inside the callback and are destroyed when it returns, which ends an
    // unfinished painting.
    return WriteFileStreamed(path, [&](int fd) {
        OrderSheets sheets(fd, Texts::Orders::PdfTitle, alternation);
        if (!add(sheets)) {
            errno = ECANCELED;
            return false;
        }
        if (sheets.Finish(summary, refusals))
            return true;
        // Keeps an errno the failing write set; otherwise it reports EIO.
        if (errno == 0)
            errno = EIO;
        return false;
    });
}
