// The window's commands that open a dialog of inputs: the weights, the user's own pallets, the
// vehicle, the product catalogue and the order list. What a dialog chooses goes into the
// fields, and a choice that is a decision taken is calculated at once.

#include "app/SDIMAIN.h"

#include "app/colourcombo.h"
#include "app/desktop.h"
#include "app/mainmenus.h"
#include "app/ordersdialog.h"
#include "app/productsdialog.h"
#include "app/windowcatalogue.h"

void TSDIAppForm::N30Click() {
    const char separator = inputs->DecimalSeparator();
    ProductsDialog dialog(*catalogue, ProductOf(CurrentInputs(), inputs->PalletName(), separator),
                          separator, desktop, this, inputs->OwnPallets());
    if (desktop.RunDialog(dialog) == QDialog::Accepted && dialog.Chosen())
        ChooseProduct(*dialog.Chosen());
}

void TSDIAppForm::ChooseProduct(const Product& product) {
    CalculationInputs values = CurrentInputs();
    ApplyProduct(product, values, inputs->DecimalSeparator());
    inputs->WriteLoad(values, product.PalletName);
    // The labels name the product chosen and its customer until the planner says otherwise.
    labelChoice.Order.ProductCode = product.Code;
    labelChoice.Order.ProductName = product.Name;
    labelChoice.Order.Customer = product.Customer;
    MarkResultsStale();
    // Chosen from a list like a pallet from its menu, it is calculated at once, by the same
    // steps a planner would take: a box is made into its bundle by "Расчет пачки", then
    // "Расчет".
    if (product.HasBox())
        Button2Click();
    if (inputs->BundleComplete())
        Button1Click();
}

void TSDIAppForm::N31Click() {
    if (!orders)
        orders = std::make_unique<OrdersDialog>(
            desktop,
            OrdersHost{[this] {
                           CalculationInputs own;
                           own.OwnPallets = inputs->OwnPallets();
                           own.OwnVehicles = inputs->OwnVehicles();
                           return own;
                       },
                       [this] { return CurrentAlternation(); },
                       [this](const CalculationInputs& load) {
                           RunCommand([this, &load] { ShowOrderLoad(load); });
                       },
                       [this] { return catalogue->Name(); }},
            this);
    orders->show();
    orders->raise();
    orders->activateWindow();
}

void TSDIAppForm::ShowOrderLoad(const CalculationInputs& load) {
    // The row's figures come from the row alone; the colour stays the planner's.
    CalculationInputs shown = load;
    shown.DrawingColour = cxColorComboBox1->SelectedColour();
    inputs->WriteLoad(shown);
    MarkResultsStale();
    Button1Click();
}

void TSDIAppForm::N20Click() {
    if (std::optional<WeightFields> edited = desktop.EditWeights(this, inputs->Weights())) {
        inputs->SetWeights(std::move(*edited));
        MarkResultsStale();
        // Weights given are a decision taken, like a vehicle chosen: the figures, which a
        // weight limit may cut, follow at once when there is a bundle.
        if (inputs->BundleComplete())
            Button1Click();
    }
}

void TSDIAppForm::N21Click() {
    if (std::optional<std::vector<PalletPreset>> edited =
            desktop.EditOwnPallets(this, inputs->OwnPallets())) {
        inputs->SetOwnPallets(std::move(*edited));
        menus->ListPallets(*inputs);
    }
}

void TSDIAppForm::N27Click() {
    std::optional<VehicleFields> chosen =
        desktop.ChooseVehicle(this, inputs->Shipping(), inputs->OwnVehicles());
    if (!chosen)
        return;
    inputs->SetShipping(std::move(*chosen));
    MarkResultsStale();
    // Chosen from a menu like a pallet: the vehicles follow at once when there is a bundle.
    if (inputs->BundleComplete())
        Button1Click();
}
