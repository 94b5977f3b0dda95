#include "app/advicepane.h"

#include "app/SDIMAIN.h"
#include "app/qttext.h"
#include "app/windowsize.h"
#include "shell/advice.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "shell/vehicleresult.h"
#include "shell/weightresult.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Where the weights begin; the advice takes the band to their left.
constexpr int WeightsLeft = 346;
// The column of the weights and the vehicles under them, down to the window's foot.
constexpr int ColumnTop = 392, ColumnBottom = 558;
constexpr int ColumnWidth = LeftPartWidth - 8 - WeightsLeft;
// The advice's band left of the weights, down to "Расчет" under it.
constexpr int AdviceLeft = 18, AdviceWidth = WeightsLeft - 4 - AdviceLeft, AdviceBottom = 496;
// The band is the window's busiest corner: its two blocks of figures take a pixel less than the
// fields, which keeps the advice to a line a sentence and the weights' rows on one line each.
constexpr int BandFontPixels = 11;

} // namespace

AdvicePane::AdvicePane(TSDIAppForm& form) : form(form) {
    QWidget* client = form.centralWidget();
    // The weights stand beside the advice, over the corner of the background picture, and only
    // while a result has them; wide enough for "Последний поддон" and two figures on one line,
    // and down to the window's foot, clear of its edge.
    form.Label23 = new QLabel(client);
    form.Label23->setGeometry(WeightsLeft, ColumnTop, ColumnWidth, ColumnBottom - ColumnTop);
    form.Label23->setWordWrap(true);
    form.Label23->setTextFormat(Qt::RichText);
    form.Label23->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Label23->setAutoFillBackground(true);
    form.Label23->setMargin(3);
    QFont bandFont = form.Label23->font();
    bandFont.setPixelSize(BandFontPixels);
    form.Label23->setFont(bandFont);
    form.Label23->hide();

    // The vehicles stand under the weights in the same column, as a line of the result would.
    form.Label24 = new QLabel(client);
    form.Label24->setGeometry(WeightsLeft, ColumnTop, ColumnWidth, ColumnBottom - ColumnTop);
    form.Label24->setWordWrap(true);
    form.Label24->setFont(bandFont);
    form.Label24->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Label24->setAutoFillBackground(true);
    // No room to spare above or below: the weights' margin keeps it clear of them.
    form.Label24->setContentsMargins(3, 0, 3, 0);
    form.Label24->hide();

    // The advisor's block fills the free band between the box group and "Расчет".
    form.Label21 = new QLabel(client);
    form.Label21->setGeometry(AdviceLeft, ColumnTop, AdviceWidth, AdviceBottom - ColumnTop);
    form.Label21->setWordWrap(true);
    form.Label21->setFont(bandFont);
    form.Label21->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Label21->hide();
    form.Button3 = new QPushButton(ToQt(Texts::Advice::ShowBestButton), client);
    // Close beside "Расчет", leaving the weights the width of their table.
    form.Button3->setGeometry(200, 513, 142, 34);
    form.Button3->setCheckable(true);
    form.Button3->setEnabled(false);
}

void AdvicePane::Clear() {
    form.Label21->hide();
    form.Label23->hide();
    form.Label24->hide();
    OfferBest(false);
    SetBestShown(false);
}

void AdvicePane::ShowSearching() {
    form.Label21->setText(ToQt(Texts::Advice::Searching));
    form.Label21->show();
    ArrangeColumn();
}

void AdvicePane::ShowAdvice(const Calculation& result) {
    QStringList lines;
    for (const std::string& line : result.AdviceLines)
        lines << ToQt(line);
    form.Label21->setText(lines.join('\n'));
    form.Label21->show();
    OfferBest(BestLayerWorthShowing(*result.Advice));
    ArrangeColumn();
}

void AdvicePane::SayBestDropped() {
    form.Label21->setText(form.Label21->text() + '\n' + ToQt(Texts::Advice::BestLayerDropped));
    form.Label21->show();
    ArrangeColumn();
}

void AdvicePane::HideAdvice() {
    form.Label21->hide();
    ArrangeColumn();
}

void AdvicePane::ShowWeights(const Calculation& result) {
    // The same figures as the weight lines, laid out as a small table to fit the band.
    const WeightFigures figures = WeightFiguresOf(result.Weights, result.Request.DecimalSeparator);
    QString html;
    for (const std::string& line : figures.Heading)
        html +=
            QStringLiteral("<p style=\"margin:0 0 3px 0\">%1</p>").arg(ToQt(line).toHtmlEscaped());
    if (!figures.Rows.empty()) {
        // A row's name on one line; the figures right-aligned, a little apart from each other.
        const QString cell = QStringLiteral("<td style=\"white-space:nowrap\">%1</td>"),
                      number =
                          QStringLiteral("<td align=\"right\" style=\"padding-left:4px\">%1</td>");
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><tr>") +
                cell.arg(ToQt(Texts::Weights::Kg)) + number.arg(ToQt(Texts::Weights::Net)) +
                number.arg(ToQt(Texts::Weights::Gross)) + QStringLiteral("</tr>");
        for (const WeightRow& row : figures.Rows)
            html += QStringLiteral("<tr>") + cell.arg(ToQt(row.Label).toHtmlEscaped()) +
                    number.arg(ToQt(row.NetKg)) + number.arg(ToQt(row.GrossKg)) +
                    QStringLiteral("</tr>");
        html += QStringLiteral("</table>");
    }
    form.Label23->setText(html);
    form.Label23->setVisible(!html.isEmpty());
    ArrangeColumn();
}

void AdvicePane::ShowVehicles(const VehiclePlan& plan) {
    // The plan's lines end with the pallets a vehicle takes and, with an order, the vehicles it
    // fills: the answer the planner looks for, after any limit the load breaks. The rest
    // explains it and waits under the pointer.
    const std::size_t answer = std::min<std::size_t>(plan.Order ? 2 : 1, plan.Lines.size());
    QStringList shown{ToQt(Texts::Vehicles::ShortHeading(plan.Choice.Choice.Name))};
    for (const std::string& warning : plan.Warnings)
        shown << ToQt(warning);
    for (auto line = plan.Lines.end() - static_cast<std::ptrdiff_t>(answer);
         line != plan.Lines.end(); ++line)
        shown << ToQt(*line);
    QStringList all;
    for (const std::string& line : plan.Lines)
        all << ToQt(line);
    form.Label24->setText(shown.join('\n'));
    form.Label24->setToolTip(all.join('\n'));
    form.Label24->setStyleSheet(QString());
    form.Label24->show();
    ArrangeColumn();
}

void AdvicePane::ShowVehicleRefusal(const std::string& message) {
    form.Label24->setText(ToQt(message));
    form.Label24->setToolTip(QString());
    form.Label24->setStyleSheet(QStringLiteral("color: #b00000"));
    form.Label24->show();
    ArrangeColumn();
}

void AdvicePane::HideVehicles() {
    form.Label24->hide();
}

void AdvicePane::ArrangeColumn() {
    int top = ColumnTop;
    if (!form.Label23->isHidden()) {
        // Laid out as the label lays out its rich text, inside its margins.
        const int margins = 2 * form.Label23->margin();
        QTextDocument laidOut;
        laidOut.setDefaultFont(form.Label23->font());
        laidOut.setHtml(form.Label23->text());
        laidOut.setTextWidth(ColumnWidth - margins);
        const int weights = std::min(static_cast<int>(std::ceil(laidOut.size().height())) + margins,
                                     ColumnBottom - ColumnTop);
        form.Label23->setGeometry(WeightsLeft, ColumnTop, ColumnWidth, weights);
        top += weights;
    }
    form.Label24->setGeometry(WeightsLeft, top, ColumnWidth, std::max(ColumnBottom - top, 0));
    if (form.Label24->isHidden() || form.Label24->heightForWidth(ColumnWidth) <= ColumnBottom - top)
        return;
    // Under weights cut by a limit the column is too short for the vehicles: they go under the
    // advice instead, where the band is wider and their lines do not wrap.
    int adviceBottom = ColumnTop;
    if (!form.Label21->isHidden())
        adviceBottom += form.Label21->heightForWidth(AdviceWidth) + 4;
    const int needed = form.Label24->heightForWidth(AdviceWidth);
    if (needed <= AdviceBottom - adviceBottom)
        form.Label24->setGeometry(AdviceLeft, adviceBottom, AdviceWidth, needed);
}

bool AdvicePane::BestWanted() const {
    return form.Button3->isChecked();
}

void AdvicePane::SetBestShown(bool shown) {
    form.Button3->setChecked(shown);
    form.N18->setChecked(shown);
}

void AdvicePane::SetCurrent(bool current) {
    for (QLabel* label : {form.Label21, form.Label23, form.Label24})
        label->setEnabled(current);
}

void AdvicePane::OfferBest(bool offered) {
    form.Button3->setEnabled(offered);
    form.N18->setEnabled(offered);
}
