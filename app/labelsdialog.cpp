/*
 * Builds the labels dialog: editable order texts, the GS1 prefix, a combo box for the SSCC
 * extension digit, and the label size. A line under the digit shows what the catalogue holds for
 * the prefix, refreshed whenever the prefix or the digit changes. The save and print buttons go
 * through Finish, which checks a non-empty prefix before accepting and records which button closed
 * the dialog. After exec the caller reads everything back with Choice. The free functions move the
 * prefix between a choice and the settings file, and build the label sheets with serials taken
 * from a catalogue.
 */
#include "app/labelsdialog.h"

#include "app/qttext.h"
#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "numbers/sscc.h"
#include "settings/settingsfile.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The sizes in the order the list shows them.
constexpr LabelSize Sizes[] = {LabelSize::A6, LabelSize::A5, LabelSize::Thermal100x150};

} // namespace

LabelsDialog::LabelsDialog(const LabelChoice& initial, QWidget* parent) : QDialog(parent) {
    namespace T = Texts::Labels;
    setWindowTitle(ToQt(T::DialogTitle));
    auto* form = new QFormLayout;
    // Each call adds a row owned by the dialog, so the form's rows follow the order of the calls
    // below.
    auto field = [this, form](const char* label, const std::string& text) {
        auto* edit = new QLineEdit(ToQt(text), this);
        form->addRow(ToQt(label), edit);
        return edit;
    };
    Order = field(T::OrderField, initial.Order.Order);
    Customer = field(T::CustomerField, initial.Order.Customer);
    ProductCode = field(T::ProductCodeField, initial.Order.ProductCode);
    ProductName = field(T::ProductNameField, initial.Order.ProductName);
    Gs1Prefix = field(T::Gs1PrefixField, initial.Order.Gs1Prefix);
    Gs1Prefix->setPlaceholderText(ToQt(T::Gs1PrefixPlaceholder));
    // Item 0 is the default and carries no data; items 1 to SsccExtensions carry their digit as
    // data, so an item's index is its digit plus one.
    Extension = new QComboBox(this);
    Extension->addItem(ToQt(T::ExtensionDefault));
    for (int digit = 0; digit < SsccExtensions; ++digit)
        Extension->addItem(QString::number(digit), digit);
    // For example, an initial digit 3 selects index 4, and no digit selects the default at index
    // 0.
    Extension->setCurrentIndex(initial.Extension ? *initial.Extension + 1 : 0);
    form->addRow(ToQt(T::ExtensionField), Extension);
    Range = new QLabel(this);
    Range->setWordWrap(true);
    form->addRow(QString(), Range);
    Size = new QComboBox(this);
    for (const char* name : {T::SizeA6, T::SizeA5, T::SizeThermal})
        Size->addItem(ToQt(name));
    // The captions above are added in the order of Sizes, so the position of the initial size in
    // Sizes is its item index.
    Size->setCurrentIndex(static_cast<int>(
        std::find(std::begin(Sizes), std::end(Sizes), initial.Size) - std::begin(Sizes)));
    form->addRow(ToQt(T::SizeField), Size);

    auto* hint = new QLabel(ToQt(T::DialogHint), this);
    hint->setWordWrap(true);
    Problem = new QLabel(this);
    Problem->setWordWrap(true);
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));
    // Stays hidden until Finish finds the prefix unusable.
    Problem->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // Both buttons have the accept role, but only their clicked signals are connected, so the
    // dialog closes with acceptance through Finish alone.
    QPushButton* save = buttons->addButton(ToQt(T::SaveButton), QDialogButtonBox::AcceptRole);
    QPushButton* print = buttons->addButton(ToQt(T::PrintButton), QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { Finish(LabelChoice::Output::Pdf); });
    connect(print, &QPushButton::clicked, this, [this] { Finish(LabelChoice::Output::Printer); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Problem);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    // Kept before ShowRange is connected and called, because ShowRange reads it to decide whether
    // anything is shown.
    catalogue = initial.Catalogue;
    connect(Gs1Prefix, &QLineEdit::textChanged, this, [this] { ShowRange(); });
    connect(Extension, &QComboBox::currentIndexChanged, this, [this] { ShowRange(); });
    // Fills the range line once for the initial prefix and digit.
    ShowRange();
}

void LabelsDialog::ShowRange() {
    namespace T = Texts::Labels;
    const std::string prefix = Gs1Prefix->text().trimmed().toStdString();
    Range->clear();
    // The line shows only with a catalogue, a non-empty prefix and a prefix CheckGs1Prefix finds
    // no problem with; otherwise it is emptied and hidden.
    Range->setVisible(!catalogue.empty() && !prefix.empty() && !CheckGs1Prefix(prefix));
    if (Range->isHidden())
        return;
    SsccRange range;
    try {
        range = ReadSsccRange(catalogue, prefix);
    } catch (const CatalogueError& error) {
        Range->setText(ToQt(error.what()));
        return;
    }
    // A prefix the catalogue already fixed a digit for shows that digit and the next serial;
    // otherwise it shows the digit the first labels will fix, which is the one chosen or, with the
    // default item, the range's default.
    std::string text = range.Extension
                           ? T::ExtensionFixed(prefix, *range.Extension, range.Next)
                           : T::ExtensionToFix(prefix, Choice().Extension.value_or(range.Default));
    // Asking for a digit other than the one fixed appends a note; for example, fixed 0 and asked 5
    // gives ExtensionMove(0, 5).
    if (const std::optional<int> asked = Choice().Extension;
        asked && range.Extension && *asked != *range.Extension)
        text.append(" ").append(T::ExtensionMove(*range.Extension, *asked));
    if (!range.Taken.empty())
        text.append(" ").append(T::ExtensionsTaken(range.Taken));
    Range->setText(ToQt(text));
}

void LabelsDialog::Finish(LabelChoice::Output output) {
    const std::string prefix = Gs1Prefix->text().trimmed().toStdString();
    // An empty prefix passes unchecked, so labels can be made without SSCCs; only a typed prefix
    // must pass CheckGs1Prefix.
    if (const std::optional<Gs1PrefixProblem> problem =
            prefix.empty() ? std::nullopt : CheckGs1Prefix(prefix)) {
        Problem->setText(ToQt(std::string(Texts::Labels::Gs1PrefixField) + ": " +
                              Texts::Labels::PrefixProblem(*problem)));
        Problem->show();
        Gs1Prefix->setFocus();
        Gs1Prefix->selectAll();
        return;
    }
    // Set before accept so that Choice, read after exec, reports the button that was pressed.
    goes = output;
    accept();
}

LabelChoice LabelsDialog::Choice() const {
    LabelChoice choice;
    choice.Order.Order = Order->text().trimmed().toStdString();
    choice.Order.Customer = Customer->text().trimmed().toStdString();
    choice.Order.ProductCode = ProductCode->text().trimmed().toStdString();
    choice.Order.ProductName = ProductName->text().trimmed().toStdString();
    choice.Order.Gs1Prefix = Gs1Prefix->text().trimmed().toStdString();
    // A current index of -1 (no item) is clamped to 0 and gives A6.
    choice.Size =
        Sizes[std::clamp(Size->currentIndex(), 0, static_cast<int>(std::size(Sizes)) - 1)];
    choice.Goes = goes;
    // Index 0 is the default item, which leaves Extension empty.
    if (Extension->currentIndex() > 0)
        choice.Extension = Extension->currentData().toInt();
    choice.Catalogue = catalogue;
    return choice;
}

void RecallLabelPrefix(LabelChoice& choice, const std::string& settingsPath) {
    // Without a settings file the prefix typed lives as long as the window, as the other texts.
    if (std::string kept = LoadLabelPrefix(settingsPath); !kept.empty())
        choice.Order.Gs1Prefix = std::move(kept);
}

void KeepLabelPrefix(const LabelChoice& choice, const std::string& settingsPath) {
    SaveLabelPrefix(settingsPath, choice.Order.Gs1Prefix);
}

std::vector<LabelSheet> ChosenLabelSheets(const Calculation& c, const LabelOrder& order,
                                          const std::string& cataloguePath,
                                          std::optional<int> extension) {
    // LabelSheets calls the function with the number of serials it needs, and each call takes that
    // many from the catalogue for the order's prefix and the digit asked.
    return LabelSheets(PalletLabels(c, order), order.Gs1Prefix, [&](std::int64_t count) {
        return TakeSsccSerials(cataloguePath, order.Gs1Prefix, count, 5000, extension);
    });
}
