#pragma once

#include "catalogue/product.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ColourComboBox;
class Desktop;

// One product of the catalogue as a form: its texts in fields, numbers written with the window's
// decimal separator, the height flag and the colour. OK keeps the form open while the product
// would not calculate, with the reason under the fields naming the field at fault, which gets
// the focus with its text selected: nothing the form hands over is a product the catalogue must
// not hold.
class ProductForm : public QDialog {
    Q_OBJECT
  public:
    // `ownPallets`: the user's own pallets, whose names a product may give.
    ProductForm(const char* title, const Product& initial, char decimalSeparator, Desktop& desktop,
                QWidget* parent = nullptr, std::vector<PalletPreset> ownPallets = {});

    // The product as the fields hold it, its numbers with the point the catalogue keeps.
    Product Edited() const;
    // Reads the product as a calculation would; false, with the reason shown and its field
    // pointed at, when it does not.
    bool Check();

    void accept() override;

    // The field that holds a text member of the product.
    QLineEdit* Field(std::string Product::*member) const;

    QComboBox* FluteProfile;
    QCheckBox* HeightIncludesPallet;
    ColourComboBox* DrawingColour;
    QLabel* Problem;

  private:
    struct FormField {
        std::string Product::*Member;
        QLineEdit* Edit;
        const char* Label;
    };
    std::vector<FormField> fields;
    char decimalSeparator;
    std::vector<PalletPreset> ownPallets;
};
