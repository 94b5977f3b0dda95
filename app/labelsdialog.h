#pragma once

#include "report/labelpages.h"
#include "sheets/labels.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

// What "Этикетки…" makes: the order's own texts, the label size, and whether the labels go to a
// PDF file or to the printer.
struct LabelChoice {
    enum class Output { Pdf, Printer };
    // Its date is the day the labels are made, not kept here; its GS1 prefix is kept in the
    // settings file (RecallLabelPrefix, KeepLabelPrefix).
    LabelOrder Order;
    LabelSize Size = LabelSize::A6;
    Output Goes = Output::Pdf;
    // The SSCC's extension digit asked for the prefix (catalogue/serials.h); none: the one fixed
    // for the catalogue, or its default for a prefix not used yet.
    std::optional<int> Extension;
    // The catalogue the serials come from, whose digits the dialog shows; empty: none shown.
    std::string Catalogue;
};

// "Этикетки…": the order, the customer, the product's code and name, the company's GS1 prefix,
// the SSCC's extension digit with what the catalogue holds for the prefix (the digit fixed for it
// and the next serial, or the digit the first labels will fix, and the digits other catalogues
// use), and the label size; the labels are saved or printed by the button the user presses. A
// prefix that is none keeps the dialog open, the reason under the fields and the prefix selected.
class LabelsDialog : public QDialog {
    Q_OBJECT
  public:
    LabelsDialog(const LabelChoice& initial, QWidget* parent = nullptr);

    LabelChoice Choice() const;

    QLineEdit* Order;
    QLineEdit* Customer;
    QLineEdit* ProductCode;
    QLineEdit* ProductName;
    QLineEdit* Gs1Prefix;
    QComboBox* Extension;
    QLabel* Range;
    QComboBox* Size;
    QLabel* Problem;

  private:
    void Finish(LabelChoice::Output output);
    // What the catalogue holds for the prefix typed, under the digit.
    void ShowRange();
    LabelChoice::Output goes = LabelChoice::Output::Pdf;
    std::string catalogue;
};

// The prefix kept in the settings file at `settingsPath` replaces the choice's, when the file
// holds one. Raises SettingsFileError.
void RecallLabelPrefix(LabelChoice& choice, const std::string& settingsPath);
// Keeps the choice's prefix in the settings file, when there is one to keep it in.
void KeepLabelPrefix(const LabelChoice& choice, const std::string& settingsPath);

// The sheets of the order's labels; with a GS1 prefix each pallet gets an SSCC whose serial the
// catalogue at `cataloguePath` hands out. Raises CommandFailure for labels that cannot be made
// and CatalogueError when no serial can be taken.
std::vector<LabelSheet> ChosenLabelSheets(const Calculation& calculation, const LabelOrder& order,
                                          const std::string& cataloguePath,
                                          std::optional<int> extension = std::nullopt);
