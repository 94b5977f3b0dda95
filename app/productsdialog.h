#pragma once

#include "catalogue/product.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Desktop;
class ProductRows;

// "Изделия…": the product catalogue the window shares with stowly-cli. A search that filters
// the list as it is typed, the products to choose from, and the commands that change the
// catalogue: add, edit, delete, and the window's own inputs saved as a product. The file is
// opened for each look and each change, never held, so another program may use it meanwhile; it
// is made by the first change. A change the catalogue refuses is shown as the error report and
// the list goes on showing what the file holds.
class ProductsDialog : public QDialog {
    Q_OBJECT
  public:
    // `path` is the catalogue's file; `current` the window's inputs as a product without a code,
    // for "Сохранить как изделие…"; `ownPallets` the user's own pallets, whose names a product
    // may give. Raises CatalogueError when the file is there but cannot be read: there is no
    // list to show then.
    ProductsDialog(std::string path, Product current, char decimalSeparator, Desktop& desktop,
                   QWidget* parent = nullptr, std::vector<PalletPreset> ownPallets = {});

    // The product chosen with "Выбрать", a double click or Enter, which accepted the dialog.
    const std::optional<Product>& Chosen() const { return chosen; }

    // The buttons' commands, on the product selected in the list.
    void ChooseSelected();
    void AddProduct();
    void EditSelected();
    void RemoveSelected();
    void SaveCurrent();

    QLineEdit* Search;
    QTableView* Table;
    QLabel* Status;
    QPushButton* ChooseButton;
    QPushButton* AddButton;
    QPushButton* EditButton;
    QPushButton* RemoveButton;
    QPushButton* SaveCurrentButton;

  private:
    // Reads every product of the catalogue, once when the dialog opens and again after each
    // change it makes: the search then filters in memory, so that a keystroke in a catalogue of
    // tens of thousands of products does not wait for the file.
    void ReadStored();
    // The products the search finds, the one with `selectCode` selected (or the first).
    void ShowProducts(const std::string& selectCode);
    const Product* Selected() const;
    void FollowSelection();
    // The form on `draft` until the user gives a product that may be stored, then stores it;
    // `storedAs` is the code it is stored under now, empty for a new product.
    void EditInForm(const char* title, Product draft, const std::string& storedAs);
    bool Holds(const std::string& code) const;
    void Run(const std::function<void()>& command);

    std::string path;
    Product current;
    char decimalSeparator;
    std::vector<PalletPreset> ownPallets;
    Desktop& desktop;
    std::vector<Product> stored; // the catalogue as last read
    std::vector<Product> shown;
    ProductRows* rows; // the texts of `shown` as the list shows them
    std::optional<Product> chosen;
};
