#include "report/reportpage.h"

#include "report/pdffile.h"

#include "canvas/paintercanvas.h"
#include "canvas/picturefont.h"
#include "files/replacefile.h"
#include "loaddraw/drawblockpattern.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// The page in millimetres; the device decides how many pixels one is.
constexpr double PageWidthMm = 210, PageHeightMm = 297;
constexpr double MarginMm = 14;
constexpr double ColumnGapMm = 6;
// The 3D picture's box: the window's proportions, a little less than half the page wide.
constexpr double PictureWidthMm = 92, PictureHeightMm = 106;
constexpr double TitleMm = 5.2, TextMm = 3.4, HeadingMm = 3.8;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class PageGeometry {
  public:
    explicit PageGeometry(const QPainter& painter)
        : perMm_(std::min(painter.device()->width() / PageWidthMm,
                          painter.device()->height() / PageHeightMm)) {}
    double Px(double mm) const { return mm * perMm_; }
    int Pixels(double mm) const { return static_cast<int>(std::lround(Px(mm))); }
    QFont Font(double heightMm, bool bold = false) const {
        QFont font(PictureFontFamily);
        font.setPixelSize(std::max(1, Pixels(heightMm)));
        font.setBold(bold);
        return font;
    }

  private:
    double perMm_;
};

// Writes wrapped lines into the column from `top` (mm) and returns where the text ends.
double WriteLines(QPainter& painter, const PageGeometry& g, const QFont& font,
                  const std::vector<std::string>& lines, double left, double width, double top) {
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double y = g.Px(top);
    for (const std::string& line : lines) {
        const QRectF room(g.Px(left), y, g.Px(width), g.Px(PageHeightMm));
        const QRectF used = painter.boundingRect(
            room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FromUtf8(line));
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FromUtf8(line));
        y += used.height() + metrics.leading() + g.Px(0.6);
    }
    return y / g.Px(1);
}

// Each section with lines: its heading, then its lines; returns where the last one ends.
double WriteSections(QPainter& painter, const PageGeometry& g,
                     const std::vector<ReportSection>& sections, double left, double width,
                     double top) {
    double y = top;
    for (const ReportSection& section : sections) {
        if (section.Lines.empty())
            continue;
        y = WriteLines(painter, g, g.Font(HeadingMm, true), {section.Heading}, left, width, y);
        y = WriteLines(painter, g, g.Font(TextMm), section.Lines, left, width, y) + 2.5;
    }
    return y;
}

// A surface that keeps nothing: the dry run that finds out whether a picture will be refused.
class DiscardingCanvas : public StatefulCanvas {
  public:
    void FillRect(int, int, int, int) override {}
    void Polygon(const Quad&) override {}
    void TextOut(int, int, const std::string&) override {}
};

// Whether the picture can be drawn: a load the picture refuses is refused before it has drawn
// anything on the page, so no half picture is left under the refusal.
bool PictureRefused(const ReportPage& page, const QRect& box) {
    DiscardingCanvas canvas;
    try {
        page.DrawPicture(canvas, box.width(), box.height());
    } catch (const PictureTooLargeError&) {
        return true;
    }
    return false;
}

// The 3D picture in its box, drawn straight onto the page as the vector drawing it is.
void PaintPicture(QPainter& painter, const PageGeometry& g, const ReportPage& page,
                  const QRect& box) {
    if (page.DrawPicture && !PictureRefused(page, box)) {
        painter.save();
        painter.setClipRect(box);
        painter.translate(box.topLeft());
        PainterCanvas canvas(painter, QRect(0, 0, box.width(), box.height()));
        page.DrawPicture(canvas, box.width(), box.height());
        painter.restore();
    } else if (page.DrawPicture) {
        painter.save();
        painter.setFont(g.Font(TextMm));
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(g.Pixels(4), 0, -g.Pixels(4), 0),
                         Qt::AlignCenter | Qt::TextWordWrap, FromUtf8(page.PictureRefusal));
        painter.restore();
    }
    // The frame last: the picture's white ground would cover it.
    painter.save();
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
}

} // namespace

namespace {

// The header every page of the report starts with: the program and the time on one line, a rule
// below. Returns where the page's content starts (mm).
double PaintHeader(QPainter& painter, const PageGeometry& g, const ReportPage& page) {
    const double contentWidth = PageWidthMm - 2 * MarginMm;
    painter.setFont(g.Font(TitleMm, true));
    const QRectF header(g.Px(MarginMm), g.Px(MarginMm), g.Px(contentWidth), g.Px(TitleMm * 1.5));
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(page.Title));
    painter.setFont(g.Font(TextMm));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, FromUtf8(page.Time));
    const double ruleY = MarginMm + TitleMm * 1.5 + 1;
    painter.drawLine(QPointF(g.Px(MarginMm), g.Px(ruleY)),
                     QPointF(g.Px(PageWidthMm - MarginMm), g.Px(ruleY)));
    return ruleY + 4;
}

// The gap under each plan (mm).
constexpr double PlanGapMm = 2;

} // namespace

std::vector<PlacedPlan> PlacePlans(const ReportPage& page, double dotsPerMm, double firstTopMm) {
    const double contentWidth = PageWidthMm - 2 * MarginMm;
    const double across = contentWidth * dotsPerMm;
    const double bottom = PageHeightMm - MarginMm;
    // A page after the first holds plans alone, under its header.
    const double nextTop = MarginMm + TitleMm * 1.5 + 1 + 4;
    std::vector<PlacedPlan> placed;
    // What each drawing needs for its text to read on paper, and, for the vehicle plan, the most
    // it makes use of: the height the page's width gives it.
    std::vector<double> most;
    for (std::size_t i = 0; i < page.Plans.size(); ++i) {
        const double need =
            PlanLeastHeight(page.Plans[i], across, SmallestPlanPaperTextMm * dotsPerMm) /
                dotsPerMm +
            PlanGapMm;
        placed.push_back({PlacedPlan::Kind::Layer, i, 0, 0, need});
        most.push_back(need);
    }
    if (page.VehiclePlan) {
        const double text = SmallestPaperTextMm * dotsPerMm;
        placed.push_back(
            {PlacedPlan::Kind::Vehicle, 0, 0, 0,
             VehiclePlanLeastHeight(*page.VehiclePlan, across, text) / dotsPerMm + PlanGapMm});
        most.push_back(VehiclePlanHeight(*page.VehiclePlan, across, text) / dotsPerMm + PlanGapMm);
    }
    // In order, as many to a page as their needs allow, at least one; a first page that cannot
    // hold even the first sends them all on. Each page's room left over is shared out, the
    // vehicle plan taking no more than it makes use of.
    std::size_t first = 0;
    int pageNumber = 0;
    double top = firstTopMm;
    while (first < placed.size()) {
        const double room = bottom - top;
        std::size_t end = first;
        double needed = 0;
        while (end < placed.size() && (end == first || needed + placed[end].HeightMm <= room)) {
            needed += placed[end].HeightMm;
            ++end;
        }
        if (needed > room && pageNumber == 0 && top > nextTop) {
            top = nextTop;
            ++pageNumber;
            continue;
        }
        double spare = std::max(0.0, room - needed);
        std::size_t layers = 0;
        for (std::size_t k = first; k < end; ++k) {
            if (placed[k].What == PlacedPlan::Kind::Vehicle) {
                const double extra = std::min(std::max(0.0, most[k] - placed[k].HeightMm),
                                              spare / static_cast<double>(end - first));
                placed[k].HeightMm += extra;
                spare -= extra;
            } else {
                ++layers;
            }
        }
        double y = top;
        for (std::size_t k = first; k < end; ++k) {
            if (placed[k].What == PlacedPlan::Kind::Layer)
                placed[k].HeightMm += spare / static_cast<double>(layers);
            placed[k].Page = pageNumber;
            placed[k].TopMm = y;
            y += placed[k].HeightMm;
        }
        first = end;
        top = nextTop;
        ++pageNumber;
    }
    return placed;
}

void PaintReportPage(QPainter& painter, const ReportPage& page) {
    const PageGeometry g(painter);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);

    // The picture on the right, the sections down the left beside it.
    const double top = PaintHeader(painter, g, page);
    const double contentWidth = PageWidthMm - 2 * MarginMm;
    const double pictureLeft = PageWidthMm - MarginMm - PictureWidthMm;
    PaintPicture(painter, g, page,
                 QRect(g.Pixels(pictureLeft), g.Pixels(top), g.Pixels(PictureWidthMm),
                       g.Pixels(PictureHeightMm)));
    const double columnWidth = pictureLeft - ColumnGapMm - MarginMm;
    const double y = WriteSections(painter, g, page.Sections, MarginMm, columnWidth, top);
    const double rightY = WriteSections(painter, g, page.PictureSections, pictureLeft,
                                        PictureWidthMm, top + PictureHeightMm + 4);

    // The plans below, each as large as its text needs; those that do not fit go on the pages
    // after, where the device has pages.
    const double plansTop = std::max({y, rightY, top + PictureHeightMm + 5});
    auto* pages = dynamic_cast<QPagedPaintDevice*>(painter.device());
    std::vector<PlacedPlan> placed = PlacePlans(page, g.Px(1), plansTop);
    if (!pages) {
        // One page and no more: the plans share what room it has, as small as that makes them.
        const double each = (PageHeightMm - MarginMm - plansTop) /
                            static_cast<double>(std::max<std::size_t>(1, placed.size()));
        for (std::size_t k = 0; k < placed.size(); ++k)
            placed[k] = {placed[k].What, placed[k].Index, 0,
                         plansTop + each * static_cast<double>(k), each};
    }
    int current = 0;
    for (const PlacedPlan& plan : placed) {
        if (plan.Page != current) {
            if (!pages->newPage())
                break;
            current = plan.Page;
            PaintHeader(painter, g, page);
        }
        PainterCanvas canvas(painter,
                             QRect(0, 0, painter.device()->width(), painter.device()->height()));
        const int left = g.Pixels(MarginMm), planTop = g.Pixels(plan.TopMm),
                  width = g.Pixels(contentWidth), height = g.Pixels(plan.HeightMm - PlanGapMm);
        if (plan.What == PlacedPlan::Kind::Layer)
            DrawPlanPicture(canvas, page.Plans[plan.Index], left, planTop, width, height,
                            g.Px(SmallestPlanPaperTextMm));
        else
            DrawVehiclePicture(canvas, *page.VehiclePlan, left, planTop, width, height,
                               g.Px(SmallestPaperTextMm));
    }
    painter.restore();
}

namespace {

bool PaintOnPdf(QPdfWriter& writer, const ReportPage& page) {
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintReportPage(painter, page);
    return painter.end();
}

} // namespace

bool WriteReportPdf(const std::string& path, const ReportPage& page) {
    return WritePdfFile(path, QPageSize(QPageSize::A4), page.Title,
                        [&page](QPdfWriter& writer) { return PaintOnPdf(writer, page); });
}

std::optional<std::string> ReportPdfContent(const ReportPage& page) {
    return PdfContent(QPageSize(QPageSize::A4), page.Title,
                      [&page](QPdfWriter& writer) { return PaintOnPdf(writer, page); });
}

std::string PngFileContent(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes.toStdString();
}
