#pragma once

#include "planning/pallets.h"
#include "shell/calculation.h"
#include "shell/weightfields.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QChar;
class QKeyEvent;
class QLineEdit;
class Desktop;
class TSDIAppForm;

// The bundle, pallet and box groups of the window: they build their fields into the window's
// members and are the only part that reads or writes them, so every input reaches the
// calculation as one CalculationInputs. They also hold the inputs that have no field (the weight
// texts of the "Масса" dialog, the user's own pallets and vehicles, the shipping choice) and the
// user's decimal separator, with which every number is written into a field.
class InputGroups : public QObject {
    Q_OBJECT
  public:
    // Which sizes Ctrl+V pastes into a field's group; the pallet group takes none.
    enum class Group { Bundle, Pallet, Box };

    // Builds the groups on the window's central widget; every field's keys go through the
    // window's event filter first.
    InputGroups(TSDIAppForm& form, Desktop& desktop);

    // Every input as the fields, the text option and the dialogs' inputs hold it.
    CalculationInputs Read() const;
    // The inputs the settings file keeps, into their fields; the bundle and box sizes stay.
    void Write(const CalculationInputs& inputs);
    // One load's inputs, a product chosen in "Изделия…" or an order chosen in "Заказы…": every
    // field, the bundle and box sizes too, the check box, the profile, the colour and the
    // weights; `pallet` is the name its pallet was chosen by, empty for sides typed. The user's
    // own pallets and vehicles, the shipping choice and the text option are the planner's, not
    // the load's: they stay.
    void WriteLoad(const CalculationInputs& inputs, const std::string& pallet = {});
    // The pallet sides and overhangs as the calculation turned them. It is the calculation's own
    // doing, not the user's: no Edited follows.
    void ShowTurn(const ShownPallet& turned);
    // The bundle sizes and count the box derivation changed from `before`.
    void ShowDerived(const CalculationInputs& before, const CalculationInputs& derived);
    // Three sizes into the length, width and height of the bundle or the box group.
    void ShowSizes(Group group, const std::array<double, 3>& sizes);
    // A pallet of the "Поддон" menu: its sides and its tare; the height and the check box stay.
    void ChoosePallet(const PalletPreset& pallet);

    // The name of the pallet whose sides the pallet fields hold, as the "Поддон" menu or a
    // product gave it; empty once a side is typed.
    const std::string& PalletName() const { return palletName; }

    // The field of an input whose text did not read gets the focus with its text selected, so
    // the planner sees which one the message meant; inputs without a field of the window (the
    // weights of "Масса…") are left to their dialog.
    void PointAt(InputField field);

    // The three bundle fields hold text, which "Расчет" needs.
    bool BundleComplete() const;
    const WeightFields& Weights() const { return weights; }
    void SetWeights(WeightFields edited) { weights = std::move(edited); }
    const std::vector<PalletPreset>& OwnPallets() const { return ownPallets; }
    void SetOwnPallets(std::vector<PalletPreset> edited) { ownPallets = std::move(edited); }
    const std::vector<Vehicle>& OwnVehicles() const { return ownVehicles; }
    const VehicleFields& Shipping() const { return shipping; }
    void SetShipping(VehicleFields chosen) { shipping = std::move(chosen); }
    char DecimalSeparator() const { return decimalSeparator; }
    // A number as the fields and menus write it.
    std::string NumberText(double value) const;

    // The group whose sizes Ctrl+V pastes in `field`, if it has one.
    std::optional<Group> PasteGroup(const QObject* field) const;
    // Whether the number filter swallows `key` typed in `field`.
    bool Refuses(const QObject* field, const QKeyEvent& key) const;
    // Whether a typed character may reach a number field.
    static bool Typeable(QChar key);
    // The fields that keep the ordinary edit menu and paste of an edit field, and those that
    // share the window's context menu.
    std::vector<QLineEdit*> OwnEditingFields() const;
    std::vector<QLineEdit*> SharedMenuFields() const;

  signals:
    // A bundle size changed: the enabling rule looks again.
    void BundleSizesEdited();
    // Any input the calculation reads changed.
    void Edited();
    // The colour of the picture changed: no figure changes with it.
    void ColourEdited();

  private:
    void BuildControls(Desktop& desktop);
    void Connect();
    void InputEdited();
    // The check box, the profile and the colour, which every load has.
    void WriteChoices(const CalculationInputs& inputs);

    TSDIAppForm& form;
    char decimalSeparator; // the user's, read once at the start
    bool showingTurn = false;
    std::string palletName;
    WeightFields weights;
    std::vector<PalletPreset> ownPallets;
    // Kept as the settings file gave them: the window does not edit them, but it must not drop
    // them from the file either.
    std::vector<Vehicle> ownVehicles;
    VehicleFields shipping;
};
