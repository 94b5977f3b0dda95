#include "orders/ordersheets.h"

#include "files/replacefile.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "shell/texts.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>

namespace {

// As the single report's PDF: its pages drawn at the same resolution.
constexpr int PdfDotsPerInch = 300;

// The refusals the summary page has room for; the results table holds them all.
constexpr std::size_t RefusalsOnSummary = 40;

} // namespace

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
    writer->ok = writer->file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    writer->pdf = std::make_unique<QPdfWriter>(&writer->file);
    writer->pdf->setResolution(PdfDotsPerInch);
    writer->pdf->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->pdf->setCreator(QString::fromStdString(title));
    writer->pdf->setTitle(QString::fromStdString(title));
    writer->device = writer->pdf.get();
}

OrderSheets::OrderSheets(QPagedPaintDevice& device, const std::string& title,
                         Alternation alternation)
    : writer(std::make_unique<Writer>()), alternation(alternation), time(ReportTime()),
      title(title) {
    writer->device = &device;
}

OrderSheets::~OrderSheets() {
    if (writer->painter.isActive())
        writer->painter.end();
}

void OrderSheets::Add(const OrderResult& result) {
    if (!result.Result || !writer->ok)
        return;
    if (!started) {
        writer->ok = writer->painter.begin(writer->device);
        started = true;
    } else {
        writer->ok = writer->device->newPage();
    }
    if (!writer->ok)
        return;
    ReportPage page = ReportPageFor(*result.Result, alternation, time);
    const OrderRow& row = result.Row;
    page.Sections.insert(page.Sections.begin(),
                         {Texts::Orders::SheetHeading,
                          Texts::Orders::SheetLines(row.Line, row.Code, row.Customer, row.Order,
                                                    row.Date, row.Quantity, row.Boxes)});
    PaintReportPage(writer->painter, page);
}

bool OrderSheets::Finish(const OrderSummary& summary, const std::vector<std::string>& refusals) {
    if (!writer->ok)
        return false;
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
        for (std::size_t k = 0; k < refusals.size() && k < RefusalsOnSummary; ++k)
            refused.Lines.push_back(refusals[k]);
        if (refusals.size() > RefusalsOnSummary)
            refused.Lines.push_back(
                Texts::Orders::MoreRefusals(refusals.size() - RefusalsOnSummary));
        page.Sections.push_back(std::move(refused));
    }
    PaintReportPage(writer->painter, page);
    if (!writer->painter.end())
        return false;
    if (!writer->pdf)
        return true;
    writer->pdf.reset();
    return writer->file.flush() && writer->file.error() == QFileDevice::NoError;
}

bool WriteOrderSheets(const std::string& path, Alternation alternation,
                      const std::function<bool(OrderSheets&)>& add, const OrderSummary& summary,
                      const std::vector<std::string>& refusals) {
    return WriteFileStreamed(path, [&](int fd) {
        OrderSheets sheets(fd, Texts::Orders::PdfTitle, alternation);
        if (!add(sheets)) {
            errno = ECANCELED;
            return false;
        }
        if (sheets.Finish(summary, refusals))
            return true;
        if (errno == 0)
            errno = EIO;
        return false;
    });
}
