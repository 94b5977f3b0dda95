#include "report/labelpages.h"

#include "report/pdffile.h"

#include "canvas/picturefont.h"
#include "files/replacefile.h"
#include "shell/errorreport.h"
#include "shell/texts.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr double SsccBarsMm = 31.75;

// The label laid out in fractions of the page's width, so that A6, A5 and the thermal label
// (all about 1 : 1.4) share one design; heights in the same unit.
struct Layout {
    double perMm = 1; // device pixels
    double widthMm = 0, heightMm = 0;
    double Px(double mm) const { return mm * perMm; }
    double Unit() const { return widthMm / 100; } // a hundredth of the page width, in mm
};

QFont LabelFont(const Layout& l, double heightMm, bool bold) {
    QFont font(PictureFontFamily);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(l.Px(heightMm)))));
    font.setBold(bold);
    return font;
}

// Lines wrap between words, and a word wider than the label (a long order number) wraps between
// its characters: nothing typed is ever cut off at the label's edge.
QTextOption Wrapping(Qt::Alignment alignment) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The lines' height at a font, wrapped to the width given.
double LinesHeight(QPainter& painter, const QFont& font, const std::vector<std::string>& lines,
                   double width) {
    painter.setFont(font);
    double height = 0;
    for (const std::string& line : lines)
        height += painter
                      .boundingRect(QRectF(0, 0, width, 1e9), FromUtf8(line),
                                    Wrapping(Qt::AlignLeft | Qt::AlignTop))
                      .height();
    return height;
}

// The lines in their box: at the design's size when they fit, smaller when long names wrap,
// and never over the barcodes below them.
void PaintLines(QPainter& painter, const Layout& l, const std::vector<std::string>& lines,
                const QRectF& box) {
    double size = 4.2 * l.Unit();
    QFont font = LabelFont(l, size, false);
    while (size > 1.5 && LinesHeight(painter, font, lines, box.width()) > box.height()) {
        size *= 0.92;
        font = LabelFont(l, size, false);
    }
    painter.save();
    painter.setClipRect(box);
    painter.setFont(font);
    const QTextOption wrapping = Wrapping(Qt::AlignLeft | Qt::AlignTop);
    double y = box.top();
    for (const std::string& line : lines) {
        const QRectF room(box.left(), y, box.width(), box.bottom() - y);
        const QRectF used = painter.boundingRect(room, FromUtf8(line), wrapping);
        painter.drawText(room, FromUtf8(line), wrapping);
        y += used.height();
    }
    painter.restore();
}

// A symbol in its box, its modules whole device pixels so that every bar prints the same width,
// centred. The bars are one path: filled rectangle by rectangle, a rasteriser leaves hairline
// seams between neighbours that a scanner may take for light modules.
void PaintSymbol(QPainter& painter, const BarcodeSymbol& symbol, const QRectF& box) {
    const double module = std::max(1.0, std::floor(box.width() / symbol.Columns));
    const double across = module * symbol.Columns;
    const double rowHeight = symbol.Rows == 1 ? box.height() : module;
    const double down = rowHeight * symbol.Rows;
    const double left = std::round(box.left() + (box.width() - across) / 2);
    const double top = std::round(box.top() + (box.height() - down) / 2);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const BarcodeBar& bar : symbol.Bars)
        path.addRect(left + bar.X * module, top + bar.Y * rowHeight, bar.Width * module,
                     bar.Height * rowHeight);
    painter.fillPath(path, Qt::black);
}

void PaintLabel(QPainter& painter, const Layout& l, const LabelSheet& sheet) {
    const double u = l.Unit();
    const double margin = 5 * u;
    const double left = l.Px(margin), width = l.Px(l.widthMm - 2 * margin);
    painter.setPen(Qt::black);

    // From the top: the pallet's number in large type, a rule, the lines.
    const double titleMm = 8 * u;
    painter.setFont(LabelFont(l, titleMm, true));
    const QRectF title(left, l.Px(margin), width, l.Px(titleMm * 1.3));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(sheet.Label.Title));
    const double ruleMm = margin + titleMm * 1.3 + 1.5 * u;
    painter.drawLine(QPointF(left, l.Px(ruleMm)), QPointF(left + width, l.Px(ruleMm)));

    // From the bottom: the QR code, the linear barcode's text, the barcode: the SSCC in
    // GS1-128, or the pallet code in Code 128.
    const double qrMm = std::min(40 * u, l.heightMm * 0.3);
    const double qrTop = l.heightMm - margin - qrMm;
    PaintSymbol(painter, sheet.Qr,
                QRectF(l.Px((l.widthMm - qrMm) / 2), l.Px(qrTop), l.Px(qrMm), l.Px(qrMm)));
    const double codeTextMm = 4.2 * u;
    const double codeTextTop = qrTop - 2 * u - codeTextMm * 1.3;
    painter.setFont(LabelFont(l, codeTextMm, true));
    painter.drawText(QRectF(left, l.Px(codeTextTop), width, l.Px(codeTextMm * 1.3)),
                     Qt::AlignHCenter | Qt::AlignVCenter, FromUtf8(BarcodeCaption(sheet.Label)));
    // An SSCC stands as tall as the logistic label's rules ask (31.75 mm at the narrowest
    // modules), so a scanner on a forklift reads it; the lines above make room.
    const double barsMm = sheet.Label.Sscc.empty() ? 15 * u : std::max(15 * u, SsccBarsMm);
    const double barsTop = codeTextTop - barsMm;
    PaintSymbol(painter, sheet.PalletBarcode, QRectF(left, l.Px(barsTop), width, l.Px(barsMm)));

    PaintLines(painter, l, sheet.Label.Lines,
               QRectF(left, l.Px(ruleMm + 2 * u), width, l.Px(barsTop - 3 * u - ruleMm - 2 * u)));
}

} // namespace

QPageSize LabelPageSize(LabelSize size) {
    switch (size) {
    case LabelSize::A5:
        return QPageSize(QPageSize::A5);
    case LabelSize::Thermal100x150:
        return QPageSize(QSizeF(100, 150), QPageSize::Millimeter, "100x150", QPageSize::ExactMatch);
    case LabelSize::A6:
        break;
    }
    return QPageSize(QPageSize::A6);
}

std::vector<LabelSheet> LabelSheets(std::vector<PalletLabel> labels) {
    std::vector<LabelSheet> sheets;
    sheets.reserve(labels.size());
    for (PalletLabel& label : labels) {
        LabelSheet sheet;
        try {
            sheet.PalletBarcode =
                label.Sscc.empty() ? Code128Symbol(label.PalletCode) : SsccSymbol(label.Sscc);
            sheet.Qr = QrSymbol(label.QrText);
        } catch (const BarcodeError&) {
            // The pallet code is printable ASCII of a bounded length and the SSCC 18 digits;
            // only the QR's text can grow past a symbol.
            throw CommandFailure(Texts::ErrorReport(Texts::Labels::TooMuchForQr));
        }
        sheet.Label = std::move(label);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<LabelSheet> LabelSheets(std::vector<PalletLabel> labels, const std::string& prefix,
                                    const TakeSerials& take) {
    if (prefix.empty() || labels.empty())
        return LabelSheets(std::move(labels));
    // Every SSCC has 18 digits, so the first serial stands in for the real ones while the
    // sheets are checked.
    NumberSsccs(labels, prefix, 0);
    LabelSheets(labels);
    NumberSsccs(labels, prefix, take(static_cast<std::int64_t>(labels.size())));
    return LabelSheets(std::move(labels));
}

std::vector<LabelSheet> LabelSheets(const Calculation& c, const LabelOrder& order) {
    return LabelSheets(PalletLabels(c, order));
}

bool PaintLabelSheets(QPagedPaintDevice& device, const std::vector<LabelSheet>& sheets) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF page = device.pageLayout().fullRect(QPageLayout::Millimeter);
    Layout layout;
    layout.widthMm = page.width();
    layout.heightMm = page.height();
    layout.perMm = device.width() / page.width();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        PaintLabel(painter, layout, sheets[i]);
    }
    return painter.end();
}

bool WriteLabelsPdf(const std::vector<LabelSheet>& sheets, LabelSize size,
                    const std::string& path) {
    return WritePdfFile(path, LabelPageSize(size), Texts::Labels::DocumentTitle,
                        [&sheets](QPdfWriter& writer) { return PaintLabelSheets(writer, sheets); });
}

std::optional<std::string> LabelsPdfContent(const std::vector<LabelSheet>& sheets, LabelSize size) {
    return PdfContent(LabelPageSize(size), Texts::Labels::DocumentTitle,
                      [&sheets](QPdfWriter& writer) { return PaintLabelSheets(writer, sheets); });
}

bool WriteLabelsPdf(const Calculation& c, const LabelOrder& order, LabelSize size,
                    const std::string& path) {
    return WriteLabelsPdf(LabelSheets(c, order), size, path);
}

std::string LabelDate() {
    return QDate::currentDate().toString("dd.MM.yyyy").toStdString();
}
