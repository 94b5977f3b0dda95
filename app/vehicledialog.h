#pragma once

#include "shell/calculationinputs.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Транспорт…": the vehicle the order ships in (none, a standard one, one of the user's own, or
// a load space given by its sizes), whether pallets may stand two high, and whether the vehicle
// is loaded from the side. OK keeps the dialog open, with the reason shown, while the sizes do
// not read as a vehicle.
class VehicleDialog : public QDialog {
    Q_OBJECT
  public:
    VehicleDialog(const VehicleFields& initial, const std::vector<Vehicle>& own,
                  char decimalSeparator, QWidget* parent = nullptr);

    VehicleFields Fields() const;
    // Reads the sizes as the shipping step will; false, with the reason shown, when they do not.
    bool Check();

    void accept() override;

    QComboBox* Vehicles; // none first, then the known vehicles, then "by sizes"
    QLineEdit* Sizes;
    QCheckBox* TwoTiers;
    QCheckBox* SideLoading;
    // What the program takes the chosen vehicle to be: its doors, the forklift's room, its
    // axles or the band for the load's centre of gravity.
    QLabel* Details;
    QLabel* Problem;

  private:
    bool BySizes() const;
    void FollowChoice();
    void ShowDetails();

    std::vector<Vehicle> known;
    std::vector<Vehicle> own;
    char decimalSeparator;
};
