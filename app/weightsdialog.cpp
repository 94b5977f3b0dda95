/*
 * Edits the four weight fields as text. Fields hands them back trimmed, and Check reads them with
 * ReadWeights, showing the first error's message under the form. accept closes the dialog only
 * when that read succeeds, so OK with bad input keeps it open with the reason in view.
 */
#include "app/weightsdialog.h"
#include "app/dialogparts.h"

#include "shell/errorreport.h"
#include "shell/fieldnumbers.h"
#include "shell/texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

WeightsDialog::WeightsDialog(const WeightFields& initial, char decimalSeparator, QWidget* parent)
    : QDialog(parent), decimalSeparator(decimalSeparator) {
    namespace T = Texts::Weights;
    setWindowTitle(Q(T::WeightsTitle));
    auto* form = new QFormLayout;
    // Each call appends a row, so the rows appear in the order of the four calls below.
    auto field = [this, form](const char* label, const std::string& text) {
        auto* edit = new QLineEdit(QString::fromStdString(text), this);
        form->addRow(Q(label), edit);
        return edit;
    };
    BoxGrams = field(T::BoxGrams, initial.BoxGrams);
    BundleKg = field(T::BundleKg, initial.BundleKg);
    TareKg = field(T::TareKg, initial.TareKg);
    MaxGrossKg = field(T::MaxGrossKg, initial.MaxGrossKg);
    // An empty tare is the usual pallet's: the field shows which.
    TareKg->setPlaceholderText(
        QString::fromStdString(FormatGeneral(DefaultPalletTareKg, decimalSeparator)));
    ExcludeEachOther(BoxGrams, BundleKg);

    auto* hint = new QLabel(Q(T::WeightsHint), this);
    hint->setWordWrap(true);
    Problem = NewProblemLabel(this);
    auto* buttons = NewOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(Problem);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

WeightFields WeightsDialog::Fields() const {
    // Brace initialisation fills WeightFields members in declaration order, so this order must
    // match the struct's order: box grams, bundle, tare, maximum gross.
    return {BoxGrams->text().trimmed().toStdString(), BundleKg->text().trimmed().toStdString(),
            TareKg->text().trimmed().toStdString(), MaxGrossKg->text().trimmed().toStdString()};
}

bool WeightsDialog::Check() {
    const auto read = ReadWeights(Fields(), std::nullopt, decimalSeparator);
    if (const auto* error = std::get_if<InputError>(&read)) {
        Problem->setText(QString::fromStdString(error->Message));
        Problem->show();
        return false;
    }
    // Hiding here clears a message left over from an earlier failed OK.
    Problem->hide();
    return true;
}

void WeightsDialog::accept() {
    if (Check())
        QDialog::accept();
}
