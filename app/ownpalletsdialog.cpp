/*
 * Lets the planner edit a list of their own pallets, kept as a copy of the vector given. Add
 * passes the four fields' texts and the current pallets to ReadOwnPallet, which returns either a
 * problem, shown under the fields, or a pallet, which is appended. Each change redraws the whole
 * list from the vector, so a list row and a vector index always name the same pallet.
 */
#include "app/ownpalletsdialog.h"
#include "app/dialogparts.h"

#include "planning/weights.h"
#include "shell/fieldnumbers.h"
#include "shell/ownpallet.h"
#include "shell/texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

OwnPalletsDialog::OwnPalletsDialog(std::vector<PalletPreset> own, char decimalSeparator,
                                   QWidget* parent)
    : QDialog(parent), pallets(std::move(own)), decimalSeparator(decimalSeparator) {
    namespace T = Texts::Weights;
    setWindowTitle(Q(T::OwnPalletsTitle));
    List = new QListWidget(this);
    auto* form = new QFormLayout;
    auto field = [this, form](const char* label, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        form->addRow(Q(label), edit);
        return edit;
    };
    Name = field(T::PalletName, QString());
    Length = field(T::PalletLength, QString());
    Width = field(T::PalletWidth, QString());
    // The tare field starts with the default tare in the planner's decimal mark, while name and
    // sizes start empty.
    TareKg = field(T::TareKg, Q(FormatGeneral(DefaultPalletTareKg, decimalSeparator)));

    Add = new QPushButton(Q(T::AddPallet), this);
    Remove = new QPushButton(Q(T::RemovePallet), this);
    connect(Add, &QPushButton::clicked, this, [this] { AddFromFields(); });
    connect(Remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(Add);
    listButtons->addWidget(Remove);
    listButtons->addStretch();

    auto* hint = new QLabel(Q(T::OwnPalletsHint), this);
    hint->setWordWrap(true);
    Problem = NewProblemLabel(this);
    auto* buttons = NewOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List);
    layout->addLayout(form);
    layout->addLayout(listButtons);
    layout->addWidget(Problem);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    setMinimumWidth(400);
    ShowList();
}

void OwnPalletsDialog::ShowList() {
    List->clear();
    for (const PalletPreset& pallet : pallets)
        List->addItem(Q(Texts::Weights::OwnPalletItem(
            Texts::Weights::PalletItem(pallet.Name, FormatGeneral(pallet.Length, decimalSeparator),
                                       FormatGeneral(pallet.Width, decimalSeparator)),
            FormatGeneral(pallet.TareKg, decimalSeparator))));
    // With no pallets Remove is disabled; RemoveSelected's bounds check would return anyway.
    Remove->setEnabled(!pallets.empty());
}

void OwnPalletsDialog::ShowProblem(const std::string& text) {
    Problem->setText(Q(text));
    Problem->setVisible(!text.empty());
}

bool OwnPalletsDialog::AddFromFields() {
    const auto read = ReadOwnPallet({Name->text().toStdString(), Length->text().toStdString(),
                                     Width->text().toStdString(), TareKg->text().toStdString()},
                                    pallets, decimalSeparator);
    // A string in the variant is the problem with the typed fields: nothing is added and the
    // fields keep their text.
    if (const std::string* problem = std::get_if<std::string>(&read)) {
        ShowProblem(*problem);
        return false;
    }
    pallets.push_back(std::get<PalletPreset>(read));
    // An empty text also hides the problem label, since ShowProblem shows it only for non-empty
    // text.
    ShowProblem("");
    ShowList();
    // The new pallet is last in both the vector and the list, so the last row selects it.
    List->setCurrentRow(List->count() - 1);
    // Only the name is cleared; the sizes and tare stay in their fields.
    Name->clear();
    return true;
}

void OwnPalletsDialog::RemoveSelected() {
    const int row = List->currentRow();
    // currentRow is -1 when nothing is selected.
    if (row < 0 || row >= static_cast<int>(pallets.size()))
        return;
    pallets.erase(pallets.begin() + row);
    ShowList();
}
