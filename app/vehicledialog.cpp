/*
 * Builds the vehicle dialog and keeps its parts in step. The combo box holds "none" at index 0,
 * then each entry of `known` at its position plus one, then "by sizes" as the last item.
 * FollowChoice and ShowDetails run again on every change of choice or typed sizes, so the enabled
 * fields and the shown details always match the current entry. Fields turns the controls back into
 * VehicleFields. accept closes the dialog only after Check has read the typed sizes with the same
 * `own` list and separator.
 */
#include "app/vehicledialog.h"

#include "app/dialogparts.h"
#include "app/qttext.h"
#include "numbers/numbertext.h"
#include "shell/texts.h"
#include "shell/vehiclechoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

VehicleDialog::VehicleDialog(const VehicleFields& initial, const std::vector<Vehicle>& own,
                             char decimalSeparator, QWidget* parent)
    : QDialog(parent), known(KnownVehicles(own)), own(own), decimalSeparator(decimalSeparator) {
    namespace T = Texts::Vehicles;
    setWindowTitle(ToQt(T::DialogTitle));
    Vehicles = new QComboBox(this);
    Vehicles->addItem(ToQt(T::NoVehicle));
    const auto number = [decimalSeparator](double value) {
        return FormatGeneral(value, decimalSeparator);
    };
    for (const Vehicle& vehicle : known)
        Vehicles->addItem(ToQt(T::ChoiceItem(vehicle.Name, number(vehicle.Length),
                                             number(vehicle.Width), number(vehicle.Height))));
    // BySizes compares the index with count() - 1, so this item must stay the last one added.
    Vehicles->addItem(ToQt(T::BySizes));
    Sizes = new QLineEdit(this);
    Sizes->setPlaceholderText(ToQt(T::SizesExample));
    TwoTiers = new QCheckBox(ToQt(T::TwoTiersOption), this);
    TwoTiers->setChecked(initial.Tiers == 2);
    SideLoading = new QCheckBox(ToQt(T::SideLoadingOption), this);
    SideLoading->setChecked(initial.SideLoading);

    // A kept name finds its vehicle again; anything else was typed as sizes.
    int chosen = 0;
    // An empty kept name leaves index 0, "none". Any other name starts on "by sizes": with three
    // known vehicles, count() is 5 and chosen is 4, unless FindVehicle finds it at known[1], which
    // gives 2.
    if (!initial.Vehicle.empty()) {
        chosen = Vehicles->count() - 1;
        if (const Vehicle* found = FindVehicle(known, initial.Vehicle))
            chosen = static_cast<int>(found - known.data()) + 1;
        else
            Sizes->setText(ToQt(initial.Vehicle));
    }
    // The index is set before the signals are connected, so no handler runs here; the explicit
    // FollowChoice at the end sets the first state.
    Vehicles->setCurrentIndex(chosen);
    connect(Vehicles, &QComboBox::currentIndexChanged, this, [this] { FollowChoice(); });
    connect(Sizes, &QLineEdit::textChanged, this, [this] { ShowDetails(); });

    auto* form = new QFormLayout;
    form->addRow(ToQt(T::VehicleLabel), Vehicles);
    form->addRow(ToQt(T::SizesLabel), Sizes);
    Details = new QLabel(this);
    Details->setWordWrap(true);
    auto* hint = new QLabel(ToQt(T::DialogHint), this);
    hint->setWordWrap(true);
    Problem = NewProblemLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(TwoTiers);
    layout->addWidget(SideLoading);
    layout->addWidget(Details);
    layout->addWidget(hint);
    layout->addWidget(Problem);
    layout->addWidget(NewOkCancelButtons(this));
    setMinimumWidth(460);
    FollowChoice();
}

bool VehicleDialog::BySizes() const {
    return Vehicles->currentIndex() == Vehicles->count() - 1;
}

void VehicleDialog::FollowChoice() {
    // "By sizes" counts as chosen too, so both options are enabled for any choice except "none".
    const bool chosen = Vehicles->currentIndex() > 0;
    Sizes->setEnabled(BySizes());
    TwoTiers->setEnabled(chosen);
    SideLoading->setEnabled(chosen);
    // A reason from an earlier OK is cleared whenever the choice changes; only Check shows it
    // again.
    Problem->hide();
    ShowDetails();
}

void VehicleDialog::ShowDetails() {
    const int index = Vehicles->currentIndex();
    std::optional<Vehicle> vehicle;
    if (BySizes()) {
        // The text is read through Fields, so it is trimmed exactly as on OK. Sizes that do not
        // read show no details rather than an error.
        const VehicleRead read = ReadVehicleText(Fields().Vehicle, own, decimalSeparator);
        if (const auto* sized = std::get_if<Vehicle>(&read))
            vehicle = *sized;
    } else if (index > 0) {
        // The combo index minus one undoes the "none" entry at the front.
        vehicle = known[static_cast<std::size_t>(index - 1)];
    }
    QStringList lines;
    if (vehicle)
        for (const std::string& line : VehicleDetails(*vehicle, decimalSeparator))
            lines << ToQt(line);
    Details->setText(lines.join('\n'));
    Details->setVisible(vehicle.has_value());
}

VehicleFields VehicleDialog::Fields() const {
    VehicleFields fields;
    fields.Tiers = TwoTiers->isChecked() ? 2 : 1;
    fields.SideLoading = SideLoading->isChecked();
    const int index = Vehicles->currentIndex();
    // With "none" chosen, Vehicle stays as VehicleFields leaves it by default.
    if (BySizes())
        fields.Vehicle = Sizes->text().trimmed().toStdString();
    else if (index > 0)
        fields.Vehicle = known[static_cast<std::size_t>(index - 1)].Name;
    return fields;
}

bool VehicleDialog::Check() {
    namespace T = Texts::Vehicles;
    const char* problem = nullptr;
    // Only typed sizes can fail; "none" and listed vehicles always pass.
    if (BySizes()) {
        const std::string text = Fields().Vehicle;
        const VehicleRead read = ReadVehicleText(text, own, decimalSeparator);
        // An empty text gets its own message, whatever the read returned.
        if (text.empty())
            problem = T::SizesMissing;
        else if (const auto* error = std::get_if<VehicleTextError>(&read))
            problem = *error == VehicleTextError::BadSize      ? T::SizesOutOfRange
                      : *error == VehicleTextError::BadPayload ? T::PayloadUnread
                                                               : T::SizesUnread;
    }
    Problem->setText(problem ? ToQt(problem) : QString());
    Problem->setVisible(problem != nullptr);
    return problem == nullptr;
}

void VehicleDialog::accept() {
    if (Check())
        QDialog::accept();
}
