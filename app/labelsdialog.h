#pragma once

#include "report/labelpages.h"
#include "sheets/labels.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// What "Этикетки…" makes: the order's own texts, the label size, and whether the labels go to a
// PDF file or to the printer.
struct LabelChoice {
    enum class Output { Pdf, Printer };
    LabelOrder Order; // its date is the day the labels are made, not kept here
    LabelSize Size = LabelSize::A6;
    Output Goes = Output::Pdf;
};

// "Этикетки…": the order, the customer, the product's code and name and the label size; the
// labels are saved or printed by the button the user presses.
class LabelsDialog : public QDialog {
    Q_OBJECT
  public:
    LabelsDialog(const LabelChoice& initial, QWidget* parent = nullptr);

    LabelChoice Choice() const;

    QLineEdit* Order;
    QLineEdit* Customer;
    QLineEdit* ProductCode;
    QLineEdit* ProductName;
    QComboBox* Size;

  private:
    LabelChoice::Output goes = LabelChoice::Output::Pdf;
};
