#include "app/labelsdialog.h"

#include "app/qttext.h"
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

namespace {

// The sizes in the order the list shows them.
constexpr LabelSize Sizes[] = {LabelSize::A6, LabelSize::A5, LabelSize::Thermal100x150};

} // namespace

LabelsDialog::LabelsDialog(const LabelChoice& initial, QWidget* parent) : QDialog(parent) {
    namespace T = Texts::Labels;
    setWindowTitle(ToQt(T::DialogTitle));
    auto* form = new QFormLayout;
    auto field = [this, form](const char* label, const std::string& text) {
        auto* edit = new QLineEdit(ToQt(text), this);
        form->addRow(ToQt(label), edit);
        return edit;
    };
    Order = field(T::OrderField, initial.Order.Order);
    // The order's number goes into the Code 128 as it is typed.
    Order->setMaxLength(static_cast<int>(MaxOrderLength));
    Customer = field(T::CustomerField, initial.Order.Customer);
    ProductCode = field(T::ProductCodeField, initial.Order.ProductCode);
    ProductName = field(T::ProductNameField, initial.Order.ProductName);
    Size = new QComboBox(this);
    for (const char* name : {T::SizeA6, T::SizeA5, T::SizeThermal})
        Size->addItem(ToQt(name));
    Size->setCurrentIndex(static_cast<int>(
        std::find(std::begin(Sizes), std::end(Sizes), initial.Size) - std::begin(Sizes)));
    form->addRow(ToQt(T::SizeField), Size);

    auto* hint = new QLabel(ToQt(T::DialogHint), this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* save = buttons->addButton(ToQt(T::SaveButton), QDialogButtonBox::AcceptRole);
    QPushButton* print = buttons->addButton(ToQt(T::PrintButton), QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] {
        goes = LabelChoice::Output::Pdf;
        accept();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        goes = LabelChoice::Output::Printer;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

LabelChoice LabelsDialog::Choice() const {
    LabelChoice choice;
    choice.Order.Order = Order->text().trimmed().toStdString();
    choice.Order.Customer = Customer->text().trimmed().toStdString();
    choice.Order.ProductCode = ProductCode->text().trimmed().toStdString();
    choice.Order.ProductName = ProductName->text().trimmed().toStdString();
    choice.Size =
        Sizes[std::clamp(Size->currentIndex(), 0, static_cast<int>(std::size(Sizes)) - 1)];
    choice.Goes = goes;
    return choice;
}
