#include "app/advicepane.h"

#include "app/SDIMAIN.h"
#include "app/qttext.h"
#include "app/windowsize.h"
#include "shell/advice.h"
#include "shell/calculation.h"
#include "shell/texts.h"
#include "shell/weightresult.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// Where the weights begin; the advice takes the band to their left.
constexpr int WeightsLeft = 346;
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
    form.Label23->setGeometry(WeightsLeft, 392, LeftPartWidth - 8 - WeightsLeft, 166);
    form.Label23->setWordWrap(true);
    form.Label23->setTextFormat(Qt::RichText);
    form.Label23->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Label23->setAutoFillBackground(true);
    form.Label23->setMargin(3);
    QFont bandFont = form.Label23->font();
    bandFont.setPixelSize(BandFontPixels);
    form.Label23->setFont(bandFont);
    form.Label23->hide();

    // The advisor's block fills the free band between the box group and "Расчет".
    form.Label21 = new QLabel(client);
    form.Label21->setGeometry(18, 392, WeightsLeft - 4 - 18, 104);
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
    OfferBest(false);
    SetBestShown(false);
}

void AdvicePane::ShowSearching() {
    form.Label21->setText(ToQt(Texts::Advice::Searching));
    form.Label21->show();
}

void AdvicePane::ShowAdvice(const Calculation& result) {
    QStringList lines;
    for (const std::string& line : result.AdviceLines)
        lines << ToQt(line);
    form.Label21->setText(lines.join('\n'));
    form.Label21->show();
    OfferBest(BestLayerWorthShowing(*result.Advice));
}

void AdvicePane::HideAdvice() {
    form.Label21->hide();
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
}

bool AdvicePane::BestWanted() const {
    return form.Button3->isChecked();
}

void AdvicePane::SetBestShown(bool shown) {
    form.Button3->setChecked(shown);
    form.N18->setChecked(shown);
}

void AdvicePane::SetCurrent(bool current) {
    for (QLabel* label : {form.Label21, form.Label23})
        label->setEnabled(current);
}

void AdvicePane::OfferBest(bool offered) {
    form.Button3->setEnabled(offered);
    form.N18->setEnabled(offered);
}
