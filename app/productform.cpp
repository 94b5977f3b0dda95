#include "app/productform.h"

#include "app/colourcombo.h"
#include "app/desktop.h"
#include "app/dialogparts.h"
#include "app/qttext.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ProductForm::ProductForm(const char* title, const Product& initial, char decimalSeparator,
                         Desktop& desktop, QWidget* parent, std::vector<PalletPreset> ownPallets)
    : QDialog(parent), decimalSeparator(decimalSeparator), ownPallets(std::move(ownPallets)) {
    namespace T = Texts::Products;
    setWindowTitle(ToQt(title));
    const Product shown = ProductWithSeparator(initial, '.', decimalSeparator);
    // The product's own texts across the top, where a long name has room; under them the
    // sizes on the left and the pallet with the stacking on the right. The fields are made in
    // reading order, which is the order Tab follows.
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto group = [this](QBoxLayout* within, const char* heading) {
        auto* box = new QGroupBox(ToQt(heading), this);
        within->addWidget(box);
        return new QFormLayout(box);
    };
    auto field = [this, &shown](QFormLayout* form, const char* label,
                                std::string Product::*member) {
        auto* edit = new QLineEdit(ToQt(shown.*member));
        // A text longer than the field shows its beginning.
        edit->setCursorPosition(0);
        form->addRow(ToQt(label), edit);
        fields.emplace_back(member, edit);
    };

    QFormLayout* product = group(layout, T::ProductGroup);
    field(product, T::Code, &Product::Code);
    field(product, T::Name, &Product::Name);
    field(product, T::Customer, &Product::Customer);
    QFormLayout* bundle = group(left, T::BundleGroup);
    field(bundle, Texts::BundleLength, &Product::BundleLength);
    field(bundle, Texts::BundleWidth, &Product::BundleWidth);
    field(bundle, Texts::BundleHeight, &Product::BundleHeight);
    QFormLayout* box = group(left, T::BoxGroup);
    field(box, Texts::BoxLength, &Product::BoxLength);
    field(box, Texts::BoxWidth, &Product::BoxWidth);
    field(box, Texts::BoxHeight, &Product::BoxHeight);
    FluteProfile = new QComboBox;
    FluteProfile->setEditable(true);
    FluteProfile->setInsertPolicy(QComboBox::NoInsert);
    for (const char* profile : Texts::FluteProfiles)
        FluteProfile->addItem(ToQt(profile));
    // A bundle product has no profile: the window's stays when it is chosen.
    FluteProfile->setCurrentIndex(-1);
    FluteProfile->setEditText(ToQt(shown.FluteProfile));
    box->addRow(ToQt(Texts::FluteProfile), FluteProfile);
    field(box, Texts::BoxesPerBundle, &Product::BoxesPerBundle);

    QFormLayout* weight = group(left, T::WeightGroup);
    field(weight, Texts::Weights::BoxGrams, &Product::BoxGrams);
    field(weight, Texts::Weights::BundleKg, &Product::BundleKg);
    ExcludeEachOther(Field(&Product::BoxGrams), Field(&Product::BundleKg));
    QFormLayout* pallet = group(right, T::PalletGroup);
    field(pallet, T::PalletName, &Product::PalletName);
    field(pallet, Texts::PalletLength, &Product::PalletLength);
    field(pallet, Texts::PalletWidth, &Product::PalletWidth);
    field(pallet, Texts::Weights::TareKg, &Product::TareKg);
    QFormLayout* stack = group(right, T::StackGroup);
    field(stack, Texts::MaxStackHeight, &Product::MaxHeight);
    HeightIncludesPallet = new QCheckBox(ToQt(Texts::HeightIncludesPallet));
    HeightIncludesPallet->setChecked(shown.HeightIncludesPallet);
    stack->addRow(QString(), HeightIncludesPallet);
    field(stack, Texts::LengthOverhang, &Product::LengthOverhang);
    field(stack, Texts::WidthOverhang, &Product::WidthOverhang);
    DrawingColour = new ColourComboBox(
        [this, &desktop](const QColor& colour) { return desktop.PickColour(this, colour); });
    DrawingColour->SetSelectedColour(shown.DrawingColour);
    stack->addRow(ToQt(Texts::Colour), DrawingColour);

    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    auto* hint = new QLabel(ToQt(T::FormHint), this);
    hint->setWordWrap(true);
    Problem = NewProblemLabel(this);
    layout->addWidget(hint);
    layout->addWidget(Problem);
    layout->addWidget(NewOkCancelButtons(this));
    Field(&Product::Code)->setFocus();
}

QLineEdit* ProductForm::Field(std::string Product::*member) const {
    for (const auto& [held, edit] : fields)
        if (held == member)
            return edit;
    return nullptr;
}

Product ProductForm::Edited() const {
    Product typed;
    for (const auto& [member, edit] : fields)
        typed.*member = edit->text().trimmed().toStdString();
    typed.FluteProfile = FluteProfile->currentText().trimmed().toStdString();
    typed.HeightIncludesPallet = HeightIncludesPallet->isChecked();
    typed.DrawingColour = DrawingColour->SelectedColour();
    return ProductWithSeparator(typed, decimalSeparator, '.');
}

bool ProductForm::Check() {
    const std::string problem = ProductProblem(Edited(), decimalSeparator, ownPallets);
    Problem->setText(ToQt(problem));
    Problem->setVisible(!problem.empty());
    return problem.empty();
}

void ProductForm::accept() {
    if (Check())
        QDialog::accept();
}
