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
    const Product shown = ProductWithSeparator(initial, decimalSeparator);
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
        fields.push_back({member, edit, label});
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
    // A product without a box has no profile of its own; the form offers the one a calculation
    // starts with, ready for a box typed in, as the window's own field does.
    FluteProfile->setCurrentIndex(-1);
    FluteProfile->setEditText(
        ToQt(shown.FluteProfile.empty() ? CalculationInputs().FluteProfile : shown.FluteProfile));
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
    for (const FormField& field : fields)
        if (field.Member == member)
            return field.Edit;
    return nullptr;
}

Product ProductForm::Edited() const {
    Product typed;
    for (const FormField& field : fields)
        typed.*field.Member = field.Edit->text().trimmed().toStdString();
    // The profile belongs to a box: a bundle product keeps none, so the one the form offers is
    // not stored with it.
    if (typed.HasBox())
        typed.FluteProfile = FluteProfile->currentText().trimmed().toStdString();
    typed.HeightIncludesPallet = HeightIncludesPallet->isChecked();
    typed.DrawingColour = DrawingColour->SelectedColour();
    return ProductWithSeparator(typed, '.');
}

bool ProductForm::Check() {
    const std::optional<ProductFault> fault =
        ProductProblem(Edited(), decimalSeparator, ownPallets);
    Problem->setVisible(fault.has_value());
    if (!fault) {
        Problem->clear();
        return true;
    }
    // The field at fault is named and pointed at, its text selected to be typed over; the text
    // is quoted as the field shows it, in the planner's own decimal mark.
    QLineEdit* edit = fault->Member == &Product::FluteProfile ? FluteProfile->lineEdit()
                      : fault->Member                         ? Field(fault->Member)
                                                              : nullptr;
    // The profile's text takes the focus through its box.
    QWidget* focus =
        fault->Member == &Product::FluteProfile ? static_cast<QWidget*>(FluteProfile) : edit;
    std::string label;
    for (const FormField& field : fields)
        if (field.Member == fault->Member)
            label = field.Label;
    if (fault->Member == &Product::FluteProfile)
        label = Texts::FluteProfile;
    std::optional<std::string> text = fault->Text;
    if (text && edit)
        text = edit->text().trimmed().toStdString();
    QString shown = ToQt(Texts::Products::FieldProblem(label, text, fault->What));
    if (label.empty() && !shown.isEmpty())
        shown[0] = shown[0].toUpper();
    Problem->setText(shown);
    if (edit) {
        focus->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
    return false;
}

void ProductForm::accept() {
    if (Check())
        QDialog::accept();
}
