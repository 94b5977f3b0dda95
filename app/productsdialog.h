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
class WindowCatalogue;

// "Изделия…": the product catalogue the window shares with stowly-cli. A search that filters
// the list as it is typed, the products to choose from, and the commands that change the
// catalogue: add, edit, delete, and the window's own inputs saved as a product; under them, where
// the catalogue is (the planner's own file or a database a plant shares). The catalogue is
// opened for each look and each change, never held, so another program may use it meanwhile; a
// file is made by the first change. A change the catalogue refuses is shown as the error report
// and the list goes on showing what the catalogue holds.
class ProductsDialog : public QDialog {
    Q_OBJECT
  public:
    // `catalogue` is the window's, which the dialog may point elsewhere; `current` the window's
    // inputs as a product without a code, for "Сохранить как изделие…"; `ownPallets` the user's
    // own pallets, whose names a product may give. A catalogue that cannot be read opens the
    // dialog with an empty list and the reason, so that another one can be chosen.
    ProductsDialog(WindowCatalogue& catalogue, Product current, char decimalSeparator,
                   Desktop& desktop, QWidget* parent = nullptr,
                   std::vector<PalletPreset> ownPallets = {});

    // The product chosen with "Выбрать", a double click or Enter, which accepted the dialog.
    const std::optional<Product>& Chosen() const { return chosen; }

    // The buttons' commands, on the product selected in the list.
    void ChooseSelected();
    void AddProduct();
    void EditSelected();
    void RemoveSelected();
    void SaveCurrent();
    // Stores every product of a CSV file the planner picks, as stowly-cli's --import-products
    // does: all of them, or none while any row is refused, each refused row said.
    void ImportFile();
    // Lists the catalogue `setting` names (empty for the own file) and makes it the window's;
    // one that cannot be read is said under the list and the previous one stays.
    void SwitchTo(const std::string& setting);

    QLineEdit* Search;
    QTableView* Table;
    QLabel* Status;
    QPushButton* ChooseButton;
    QPushButton* AddButton;
    QPushButton* EditButton;
    QPushButton* RemoveButton;
    QPushButton* SaveCurrentButton;
    QPushButton* ImportButton;
    QLineEdit* Location;
    QPushButton* OpenButton;
    QPushButton* OwnButton;
    QLabel* Where;
    QLabel* Problem;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Reads every product of the catalogue, once when the dialog opens and again after each
    // change it makes: the search then filters in memory, so that a keystroke in a catalogue of
    // tens of thousands of products does not wait for the file.
    void ReadStored();
    // The catalogue's name and its problem, if any, under the list.
    void ShowWhere();
    // The products the search finds, the one with `selectCode` selected (or the first).
    void ShowProducts(const std::string& selectCode);
    const Product* Selected() const;
    void FollowSelection();
    // The form on `draft` until the user gives a product that may be stored, then stores it;
    // `storedAs` is the code it is stored under now, empty for a new product.
    void EditInForm(const char* title, Product draft, const std::string& storedAs);
    bool Holds(const std::string& code) const;
    void Run(const std::function<void()>& command);

    WindowCatalogue& catalogue;
    // Whether the catalogue could be read: one that could not takes no changes until it can.
    bool readable = true;
    // The name "Открыть" was last pressed on, which the field shows with its password masked.
    std::string lastTried;
    Product current;
    char decimalSeparator;
    std::vector<PalletPreset> ownPallets;
    Desktop& desktop;
    std::vector<Product> stored; // the catalogue as last read
    std::vector<Product> shown;
    ProductRows* rows; // the texts of `shown` as the list shows them
    std::optional<Product> chosen;
};
