#pragma once

#include "shell/calculationinputs.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// The settings file keeps twelve of the calculation's inputs: the pallet group, the flute
// profile, the colour, the counts and the text option; the bundle and box sizes it leaves alone.
// Beside them, in sections of their own, the weight texts, the user's own pallets and own
// vehicles, and the vehicle chosen for shipping.
using StoredInputs = CalculationInputs;

inline constexpr const char* SettingsFileName = "stowly.ini";

// The settings file beside the executable: the directory, a separator and the name.
std::string SettingsPath(const std::string& executableDir);

// A settings file that is there but could not be read or replaced; the message names the file
// and the reason, ready for the error report.
class SettingsFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Twelve keys need a few hundred bytes. A larger file is refused rather than read into memory
// line by line: a runaway file of newlines would otherwise take gigabytes.
inline constexpr std::size_t SettingsFileSizeLimit = std::size_t{1} << 20;

// Reads the twelve stored keys in their fixed order into `inputs`, a missing key giving the
// input's default (but empty texts for the overhangs), then the weights (section WEIGHT, empty
// texts when missing), the user's own pallets and own vehicles, and the shipping choice (section
// TRUCK, no vehicle when missing). A COLOR value that is neither a
// colour name nor a whole number raises ConversionError after the keys before it were stored;
// the keys after it are then not applied. Returns false, touching nothing, when there is no
// regular file at `path` (nothing there, or a directory, a FIFO, a device: those are never
// opened for reading, so nothing can block): the system never creates its settings file, its
// presence is the user's choice to keep the inputs. A regular file that cannot be read or is
// larger than SettingsFileSizeLimit raises SettingsFileError, touching nothing.
bool LoadSettingsFile(const std::string& path, StoredInputs& inputs);

// Whether the text holds at least one key LoadSettingsFile reads: a file without any (empty,
// plain text, another program's) is no settings file, though every key read from it would give
// its default.
bool HoldsSettings(const std::string& content);

// Writes the twelve keys into the existing file, then the weights, the own pallets, the own
// vehicles and the shipping choice (their sections only once they hold something or are in the file
// already, so the file of a user of neither stays as it was), leaving every other line as it was; a
// save of unchanged inputs leaves the file untouched. Returns false when there is no regular file
// (nothing is created) or when the file is read-only (no write permission bit, or none for this
// user): whoever made it so keeps fixed inputs there. Raises SettingsFileError when the file is
// there but could not be read or replaced; the user's file is then left as it was.
bool SaveSettingsFile(const std::string& path, const StoredInputs& inputs);

// What the order window applies to every row of a list: the advisor, the weights, the vehicle
// and whether the part pallets are consolidated, kept apart from the main window's own (section
// ORDERS), so that a list is calculated tomorrow as it was today whatever the main window then
// holds.
struct OrderListOptions {
    bool Advice = false;
    WeightFields Weights;
    VehicleFields Shipping;
    bool Consolidate = false;
    bool operator==(const OrderListOptions& other) const {
        const auto fields = [](const OrderListOptions& o) {
            return std::tie(o.Advice, o.Consolidate, o.Weights.BoxGrams, o.Weights.BundleKg,
                            o.Weights.TareKg, o.Weights.MaxGrossKg, o.Shipping.Vehicle,
                            o.Shipping.Tiers, o.Shipping.SideLoading);
        };
        return fields(*this) == fields(other);
    }
};

// The order window's options: the defaults when the file or the section is not there. Raises
// SettingsFileError as LoadSettingsFile does.
OrderListOptions LoadOrderListOptions(const std::string& path);

// Keeps them as SaveSettingsFile keeps the inputs: never creating the file, leaving a read-only
// one and every other line as they were, and adding the section only once an option differs
// from its default. Raises SettingsFileError as SaveSettingsFile does.
bool SaveOrderListOptions(const std::string& path, const OrderListOptions& options);

// The GS1 company prefix of "Этикетки…", in a section of its own (LABELS, GS1PREFIX): empty when
// the file or the key is not there. Raises SettingsFileError as LoadSettingsFile does.
std::string LoadLabelPrefix(const std::string& path);

// Keeps the prefix in the file as SaveSettingsFile keeps the inputs: never creating the file,
// leaving a read-only one and every other line as they were, and adding the section only once
// a prefix was given. Raises SettingsFileError as SaveSettingsFile does.
bool SaveLabelPrefix(const std::string& path, const std::string& prefix);

// Where the window's product catalogue lives (section PRODUCTS, key CATALOGUE), as a database
// name the catalogue reads: empty, when the file or the key is not there, for the planner's own
// file. Raises SettingsFileError as LoadSettingsFile does.
std::string LoadCatalogueSetting(const std::string& path);

// Keeps the name as SaveSettingsFile keeps the inputs: never creating the file, leaving a
// read-only one and every other line as they were, and adding the section only once a catalogue
// other than the own file was chosen. Raises SettingsFileError as SaveSettingsFile does.
bool SaveCatalogueSetting(const std::string& path, const std::string& name);
