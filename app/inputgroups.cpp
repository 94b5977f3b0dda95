#include "app/inputgroups.h"

#include "app/SDIMAIN.h"
#include "app/colourcombo.h"
#include "app/desktop.h"
#include "app/qttext.h"
#include "numbers/decimalseparator.h"
#include "shell/fieldnumbers.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

constexpr int LabelAboveField = 17;
constexpr int FieldHeight = 24;

// One number field: where it stands, its caption, the input it holds, and how it behaves.
struct FieldRow {
    QLineEdit* TSDIAppForm::*field;
    int left, top, width;
    const char* label;
    std::string CalculationInputs::*input;
    // The input as the calculation names it when its text does not read.
    InputField named;
    InputGroups::Group group;
    // The settings file brings it back at the start; the sizes of the bundle and the box come
    // from the clipboard or the command line instead.
    bool restored;
    // The pallet's own sides and height keep the ordinary edit menu and paste of an edit field.
    bool ownEditing;
};

using G = InputGroups::Group;
using F = TSDIAppForm;
using I = CalculationInputs;

// In the order the fields were first laid out, which keeps them stacked as before.
constexpr FieldRow Fields[] = {
    {&F::MaskEdit1, 18, 112, 79, Texts::BundleLength, &I::BundleLength, InputField::BundleLength,
     G::Bundle, false, false},
    {&F::MaskEdit2, 137, 112, 79, Texts::BundleWidth, &I::BundleWidth, InputField::BundleWidth,
     G::Bundle, false, false},
    {&F::MaskEdit3, 264, 112, 79, Texts::BundleHeight, &I::BundleHeight, InputField::BundleHeight,
     G::Bundle, false, false},
    {&F::MaskEdit13, 388, 112, 79, Texts::BundlesInOrder, &I::BundlesInOrder,
     InputField::BundlesInOrder, G::Bundle, true, false},
    {&F::MaskEdit4, 18, 177, 87, Texts::PalletLength, &I::PalletLength, InputField::PalletLength,
     G::Pallet, true, true},
    {&F::MaskEdit5, 158, 177, 87, Texts::PalletWidth, &I::PalletWidth, InputField::PalletWidth,
     G::Pallet, true, true},
    {&F::MaskEdit6, 306, 177, 87, Texts::MaxStackHeight, &I::MaxHeight, InputField::MaxHeight,
     G::Pallet, true, true},
    {&F::MaskEdit7, 18, 229, 87, Texts::LengthOverhang, &I::LengthOverhang,
     InputField::LengthOverhang, G::Pallet, true, false},
    {&F::MaskEdit8, 204, 229, 87, Texts::WidthOverhang, &I::WidthOverhang,
     InputField::WidthOverhang, G::Pallet, true, false},
    {&F::MaskEdit9, 18, 291, 87, Texts::BoxLength, &I::BoxLength, InputField::BoxLength, G::Box,
     false, false},
    {&F::MaskEdit10, 137, 291, 87, Texts::BoxWidth, &I::BoxWidth, InputField::BoxWidth, G::Box,
     false, false},
    {&F::MaskEdit11, 268, 291, 87, Texts::BoxHeight, &I::BoxHeight, InputField::BoxHeight, G::Box,
     false, false},
    {&F::MaskEdit14, 396, 291, 87, Texts::BoxesInOrder, &I::BoxesInOrder, InputField::BoxesInOrder,
     G::Box, true, false},
    {&F::MaskEdit12, 18, 351, 87, Texts::BoxesPerBundle, &I::BoxesPerBundle,
     InputField::BoxesPerBundle, G::Box, true, false},
};

// The sunken panels behind the bundle, the pallet and the box group.
constexpr QRect GroupFrames[] = {{8, 90, 552, 59}, {8, 160, 552, 97}, {8, 259, 553, 126}};

// The length, width and height fields of a group, for sizes pasted or given at the start.
constexpr QLineEdit* TSDIAppForm::*BundleSizeFields[] = {&F::MaskEdit1, &F::MaskEdit2,
                                                         &F::MaskEdit3};
constexpr QLineEdit* TSDIAppForm::*BoxSizeFields[] = {&F::MaskEdit9, &F::MaskEdit10,
                                                      &F::MaskEdit11};

const FieldRow* RowOf(const TSDIAppForm& form, const QObject* field) {
    const auto found = std::find_if(std::begin(Fields), std::end(Fields),
                                    [&](const FieldRow& row) { return form.*row.field == field; });
    return found == std::end(Fields) ? nullptr : found;
}

// A caption above the control it names.
void AddCaption(QWidget* client, const char* text, int left, int top) {
    auto* caption = new QLabel(ToQt(text), client);
    caption->move(left, top - LabelAboveField);
    caption->adjustSize();
}

} // namespace

InputGroups::InputGroups(TSDIAppForm& form, Desktop& desktop)
    : form(form), decimalSeparator(LocaleDecimalSeparator()) {
    BuildControls(desktop);
    Connect();
}

void InputGroups::BuildControls(Desktop& desktop) {
    QWidget* client = form.centralWidget();
    for (const QRect& area : GroupFrames) {
        auto* bevel = new QFrame(client);
        bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bevel->setGeometry(area);
    }
    for (const FieldRow& row : Fields) {
        AddCaption(client, row.label, row.left, row.top);
        auto* field = new QLineEdit(client);
        field->setGeometry(row.left, row.top, row.width, FieldHeight);
        field->setAcceptDrops(false);
        field->installEventFilter(&form);
        form.*row.field = field;
    }

    QString includesPallet = ToQt(Texts::HeightIncludesPallet);
    includesPallet[includesPallet.lastIndexOf(' ')] = '\n'; // the caption takes two lines
    form.cxCheckBox1 = new QCheckBox(includesPallet, client);
    form.cxCheckBox1->setGeometry(426, 169, 134, 40);
    form.cxCheckBox1->installEventFilter(&form);

    AddCaption(client, Texts::Colour, 426, 229);
    form.cxColorComboBox1 = new ColourComboBox(
        [&form = form, &desktop](const QColor& initial) {
            return desktop.PickColour(&form, initial);
        },
        client);
    form.cxColorComboBox1->setGeometry(426, 229, 121, FieldHeight);

    AddCaption(client, Texts::FluteProfile, 204, 351);
    form.ComboBox1 = new QComboBox(client);
    form.ComboBox1->setEditable(true);
    form.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const char* profile : Texts::FluteProfiles)
        form.ComboBox1->addItem(ToQt(profile));
    form.ComboBox1->setGeometry(204, 351, 121, FieldHeight);
    // The profile's text takes the window's keys too, but not the number filter.
    form.ComboBox1->lineEdit()->installEventFilter(&form);

    form.Button2 = new QPushButton(ToQt(Texts::BundleButton), client);
    form.Button2->setGeometry(396, 341, 149, 34);
}

void InputGroups::Connect() {
    for (QLineEdit* TSDIAppForm::*field : BundleSizeFields)
        connect(form.*field, &QLineEdit::textChanged, this, &InputGroups::BundleSizesEdited);
    for (const FieldRow& row : Fields)
        connect(form.*row.field, &QLineEdit::textChanged, this, &InputGroups::InputEdited);
    connect(form.cxCheckBox1, &QCheckBox::toggled, this, &InputGroups::InputEdited);
    // A side typed makes the pallet no longer the one chosen by name; turned by the
    // calculation, it still is.
    for (QLineEdit* side : {form.MaskEdit4, form.MaskEdit5})
        connect(side, &QLineEdit::textChanged, this, [this] {
            if (!showingTurn)
                palletName.clear();
        });
    connect(form.cxColorComboBox1, &QComboBox::currentIndexChanged, this,
            &InputGroups::ColourEdited);
    connect(form.ComboBox1, &QComboBox::editTextChanged, this, &InputGroups::InputEdited);
}

void InputGroups::InputEdited() {
    if (!showingTurn)
        emit Edited();
}

CalculationInputs InputGroups::Read() const {
    CalculationInputs inputs;
    for (const FieldRow& row : Fields)
        inputs.*row.input = FieldText(form.*row.field);
    inputs.HeightIncludesPallet = form.cxCheckBox1->isChecked();
    inputs.FluteProfile = form.ComboBox1->currentText().toStdString();
    inputs.DrawingColour = form.cxColorComboBox1->SelectedColour();
    // The text on the picture is an input of the picture like any field.
    inputs.AddText = form.N12->isChecked();
    inputs.Weights = weights;
    inputs.OwnPallets = ownPallets;
    inputs.OwnVehicles = ownVehicles;
    inputs.Shipping = shipping;
    return inputs;
}

void InputGroups::Write(const CalculationInputs& inputs) {
    for (const FieldRow& row : Fields)
        if (row.restored)
            (form.*row.field)->setText(ToQt(inputs.*row.input));
    WriteChoices(inputs);
    form.N12->setChecked(inputs.AddText);
    weights = inputs.Weights;
    ownPallets = inputs.OwnPallets;
    ownVehicles = inputs.OwnVehicles;
    shipping = inputs.Shipping;
}

void InputGroups::WriteLoad(const CalculationInputs& inputs, const std::string& pallet) {
    for (const FieldRow& row : Fields)
        (form.*row.field)->setText(ToQt(inputs.*row.input));
    WriteChoices(inputs);
    weights = inputs.Weights;
    palletName = pallet;
}

void InputGroups::PointAt(InputField field) {
    const auto found = std::find_if(std::begin(Fields), std::end(Fields),
                                    [field](const FieldRow& row) { return row.named == field; });
    if (found == std::end(Fields))
        return;
    QLineEdit* edit = form.*found->field;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void InputGroups::WriteChoices(const CalculationInputs& inputs) {
    form.cxCheckBox1->setChecked(inputs.HeightIncludesPallet);
    form.ComboBox1->setEditText(ToQt(inputs.FluteProfile));
    form.cxColorComboBox1->SetSelectedColour(inputs.DrawingColour);
}

void InputGroups::ShowTurn(const ShownPallet& turned) {
    showingTurn = true;
    constexpr std::pair<QLineEdit * TSDIAppForm::*, std::string ShownPallet::*> Turned[] = {
        {&F::MaskEdit4, &ShownPallet::Length},
        {&F::MaskEdit5, &ShownPallet::Width},
        {&F::MaskEdit7, &ShownPallet::LengthOverhang},
        {&F::MaskEdit8, &ShownPallet::WidthOverhang},
    };
    for (const auto& [field, text] : Turned)
        (form.*field)->setText(ToQt(turned.*text));
    showingTurn = false;
}

void InputGroups::ShowDerived(const CalculationInputs& before, const CalculationInputs& derived) {
    // A field the derivation left alone keeps its text exactly, and raises no change.
    constexpr std::pair<QLineEdit * TSDIAppForm::*, std::string CalculationInputs::*> Derived[] = {
        {&F::MaskEdit1, &I::BundleLength},
        {&F::MaskEdit2, &I::BundleWidth},
        {&F::MaskEdit3, &I::BundleHeight},
        {&F::MaskEdit13, &I::BundlesInOrder},
    };
    for (const auto& [field, text] : Derived)
        if (derived.*text != before.*text)
            (form.*field)->setText(ToQt(derived.*text));
}

void InputGroups::ShowSizes(Group group, const std::array<double, 3>& sizes) {
    const auto& fields = group == Group::Box ? BoxSizeFields : BundleSizeFields;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        (form.*fields[i])->setText(ToQt(NumberText(sizes[i])));
}

void InputGroups::ChoosePallet(const PalletPreset& pallet) {
    form.MaskEdit4->setText(ToQt(NumberText(pallet.Length)));
    form.MaskEdit5->setText(ToQt(NumberText(pallet.Width)));
    weights.TareKg = NumberText(pallet.TareKg);
    palletName = pallet.Name;
}

bool InputGroups::BundleComplete() const {
    return std::none_of(
        std::begin(BundleSizeFields), std::end(BundleSizeFields),
        [this](QLineEdit* TSDIAppForm::*field) { return (form.*field)->text().isEmpty(); });
}

std::string InputGroups::NumberText(double value) const {
    return FormatGeneral(value, decimalSeparator);
}

std::optional<InputGroups::Group> InputGroups::PasteGroup(const QObject* field) const {
    const FieldRow* row = RowOf(form, field);
    if (!row || row->group == Group::Pallet)
        return std::nullopt;
    return row->group;
}

bool InputGroups::Refuses(const QObject* field, const QKeyEvent& key) const {
    // Only typed characters are filtered, and only in the number fields: keys without a
    // character (arrows, Delete) pass, and so does Tab, which moves the focus rather than
    // typing. The editing keys carry a control character as their text, and type nothing: they
    // select, undo and cut as in any field. The pallet fields keep their own paste, as their
    // edit menu offers it.
    const FieldRow* row = RowOf(form, field);
    if (!row)
        return false;
    const QString typed = key.text();
    const bool focusKey = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    const bool editingKey = key.matches(QKeySequence::SelectAll) ||
                            key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
                            key.matches(QKeySequence::Cut);
    const bool ownPaste = row->ownEditing && key.matches(QKeySequence::Paste);
    return !focusKey && !editingKey && !ownPaste && !typed.isEmpty() &&
           !(typed.size() == 1 && Typeable(typed[0]));
}

bool InputGroups::Typeable(QChar key) {
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key.unicode() == 8;
}

std::vector<QLineEdit*> InputGroups::OwnEditingFields() const {
    std::vector<QLineEdit*> fields;
    for (const FieldRow& row : Fields)
        if (row.ownEditing)
            fields.push_back(form.*row.field);
    // The profile's text is no number, but edited like one.
    fields.push_back(form.ComboBox1->lineEdit());
    return fields;
}

std::vector<QLineEdit*> InputGroups::SharedMenuFields() const {
    std::vector<QLineEdit*> fields;
    for (const FieldRow& row : Fields)
        if (!row.ownEditing)
            fields.push_back(form.*row.field);
    return fields;
}
