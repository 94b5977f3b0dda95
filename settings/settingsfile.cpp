#include "settings/settingsfile.h"

#include "files/readfile.h"
#include "files/replacefile.h"
#include "settings/colourtext.h"
#include "settings/inifile.h"
#include "settings/ownpallets.h"
#include "settings/ownvehicles.h"
#include "shell/texts.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// One stored key: where it lives and the input it holds (exactly one of the three members is
// set). A missing key gives the input's default, but a missing overhang reads as an empty text.
struct StoredKey {
    const char* Section;
    const char* Key;
    std::string StoredInputs::*Text = nullptr;
    bool StoredInputs::*Check = nullptr;
    Colour StoredInputs::*Paint = nullptr;
    bool EmptyWhenMissing = false;
};

// The keys in the order they are read and written; the order matters when a bad colour stops
// the reading halfway.
const StoredKey StoredKeys[] = {
    {"PALLETE", "L", &StoredInputs::PalletLength},
    {"PALLETE", "B", &StoredInputs::PalletWidth},
    {"PALLETE", "H", &StoredInputs::MaxHeight},
    {"PALLETE", "PH", nullptr, &StoredInputs::HeightIncludesPallet},
    {"OVERHANG", "L", &StoredInputs::LengthOverhang, nullptr, nullptr, true},
    {"OVERHANG", "B", &StoredInputs::WidthOverhang, nullptr, nullptr, true},
    {"BOX", "PROFILE", &StoredInputs::FluteProfile},
    {"BOX", "COLOR", nullptr, nullptr, &StoredInputs::DrawingColour},
    {"BOX", "QUANTITY", &StoredInputs::BoxesInOrder},
    {"PIC", "ADDTEXT", nullptr, &StoredInputs::AddText},
    {"BATCH", "QUANTITY", &StoredInputs::BundlesInOrder},
    {"BATCH", "BOXES", &StoredInputs::BoxesPerBundle},
};

// The weight texts, kept as typed.
const std::pair<const char*, std::string WeightFields::*> WeightKeys[] = {
    {"BOXG", &WeightFields::BoxGrams},
    {"BUNDLEKG", &WeightFields::BundleKg},
    {"TAREKG", &WeightFields::TareKg},
    {"MAXGROSSKG", &WeightFields::MaxGrossKg},
};
constexpr const char* WeightSection = "WEIGHT";

void ReadWeightKeys(const IniFile& file, WeightFields& weights,
                    const char* section = WeightSection) {
    for (const auto& [key, text] : WeightKeys)
        weights.*text = file.Read(section, key, "");
}

void WriteWeightKeys(IniFile& file, const WeightFields& weights,
                     const char* section = WeightSection) {
    bool wanted = false;
    for (const auto& [key, text] : WeightKeys)
        wanted = wanted || !(weights.*text).empty() || file.Read(section, key, "\n") != "\n";
    if (!wanted)
        return;
    for (const auto& [key, text] : WeightKeys)
        file.Write(section, key, weights.*text);
}

// The shipping choice: the vehicle as chosen, the tiers (1 or 2) and side loading (1 or 0).
constexpr const char* ShippingSection = "TRUCK";

void ReadShippingKeys(const IniFile& file, VehicleFields& shipping,
                      const char* section = ShippingSection, const char* nameKey = "NAME") {
    shipping.Vehicle = file.Read(section, nameKey, "");
    shipping.Tiers = file.Read(section, "STACK", "1") == "2" ? 2 : 1;
    shipping.SideLoading = file.Read(section, "SIDE", "0") == "1";
}

// Like the weights, the section joins the file only once the user chose a vehicle.
void WriteShippingKeys(IniFile& file, const VehicleFields& shipping,
                       const char* section = ShippingSection, const char* nameKey = "NAME") {
    if (shipping.Vehicle.empty() && file.Read(section, nameKey, "\n") == "\n")
        return;
    file.Write(section, nameKey, shipping.Vehicle);
    file.Write(section, "STACK", shipping.Tiers == 2 ? "2" : "1");
    file.Write(section, "SIDE", shipping.SideLoading ? "1" : "0");
}

// The order window's own options beside the main window's: the same keys under its section,
// the vehicle as TRUCK since NAME would say nothing there.
constexpr const char* OrdersSection = "ORDERS";
constexpr const char* OrdersVehicleKey = "TRUCK";
constexpr const char* AdviceKey = "ADVICE";
constexpr const char* ConsolidateKey = "CONSOLIDATE";

// The value the file holds for `key` when the input is as given.
std::string ValueText(const StoredKey& key, const StoredInputs& inputs) {
    if (key.Text)
        return inputs.*key.Text;
    if (key.Check)
        return inputs.*key.Check ? "1" : "0";
    return ColourToText(inputs.*key.Paint);
}

std::string MissingValue(const StoredKey& key) {
    return key.EmptyWhenMissing ? std::string() : ValueText(key, StoredInputs{});
}

// Why a read failed, in the words of the error report.
std::string ReadFailure(FileRead result) {
    return result == FileRead::TooLarge ? Texts::SettingsFileTooLarge : std::strerror(errno);
}

// A file nobody may write, or this user may not: left as it is.
bool ReadOnly(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

} // namespace

std::string SettingsPath(const std::string& executableDir) {
    return executableDir + "/" + SettingsFileName;
}

bool LoadSettingsFile(const std::string& path, StoredInputs& inputs) {
    std::string content;
    const FileRead read = ReadWholeFile(path, SettingsFileSizeLimit, content);
    if (read == FileRead::NoFile)
        return false;
    if (read != FileRead::Read)
        throw SettingsFileError(Texts::SettingsNotRead(path, ReadFailure(read)));
    const IniFile file = IniFile::Parse(content);
    for (const StoredKey& key : StoredKeys) {
        const std::string value = file.Read(key.Section, key.Key, MissingValue(key));
        if (key.Text)
            inputs.*key.Text = value;
        else if (key.Check)
            inputs.*key.Check = value == "1";
        else
            inputs.*key.Paint = ColourFromText(value);
    }
    ReadWeightKeys(file, inputs.Weights);
    inputs.OwnPallets = ReadOwnPallets(file);
    inputs.OwnVehicles = ReadOwnVehicles(file);
    ReadShippingKeys(file, inputs.Shipping);
    return true;
}

bool HoldsSettings(const std::string& content) {
    const IniFile file = IniFile::Parse(content);
    const auto holds = [&](const char* section, const char* key) {
        return file.Read(section, key, "\n") != "\n";
    };
    for (const StoredKey& key : StoredKeys)
        if (holds(key.Section, key.Key))
            return true;
    for (const auto& weight : WeightKeys)
        if (holds(WeightSection, weight.first))
            return true;
    return holds(ShippingSection, "NAME") || holds(OwnPalletsSection, "COUNT") ||
           holds(OwnVehiclesSection, "COUNT");
}

namespace {

// Reads the file, lets `change` update it, and writes it back when anything changed.
template <typename Change> bool UpdateSettingsFile(const std::string& path, Change change) {
    std::string content;
    const FileRead read = ReadWholeFile(path, SettingsFileSizeLimit, content);
    if (read == FileRead::NoFile)
        return false;
    if (read != FileRead::Read)
        throw SettingsFileError(Texts::SettingsNotSaved(path, ReadFailure(read)));
    if (ReadOnly(path))
        return false;
    IniFile file = IniFile::Parse(content);
    change(file);
    const std::string updated = file.Content();
    // Nothing to change: the file is not touched at all.
    if (updated == content) {
        RemoveStaleTemporaries(path);
        return true;
    }
    if (!ReplaceFileContent(path, updated))
        throw SettingsFileError(Texts::SettingsNotSaved(path, std::strerror(errno)));
    return true;
}

constexpr const char* LabelSection = "LABELS";
constexpr const char* PrefixKey = "GS1PREFIX";

} // namespace

OrderListOptions LoadOrderListOptions(const std::string& path) {
    std::string content;
    const FileRead read = ReadWholeFile(path, SettingsFileSizeLimit, content);
    OrderListOptions options;
    if (read == FileRead::NoFile)
        return options;
    if (read != FileRead::Read)
        throw SettingsFileError(Texts::SettingsNotRead(path, ReadFailure(read)));
    const IniFile file = IniFile::Parse(content);
    options.Advice = file.Read(OrdersSection, AdviceKey, "0") == "1";
    ReadWeightKeys(file, options.Weights, OrdersSection);
    ReadShippingKeys(file, options.Shipping, OrdersSection, OrdersVehicleKey);
    options.Consolidate = file.Read(OrdersSection, ConsolidateKey, "0") == "1";
    return options;
}

bool SaveOrderListOptions(const std::string& path, const OrderListOptions& options) {
    return UpdateSettingsFile(path, [&options](IniFile& file) {
        // The advice key stands first in the section; like the others it joins the file once
        // it says something.
        if (options.Advice || file.Read(OrdersSection, AdviceKey, "\n") != "\n")
            file.Write(OrdersSection, AdviceKey, options.Advice ? "1" : "0");
        WriteWeightKeys(file, options.Weights, OrdersSection);
        WriteShippingKeys(file, options.Shipping, OrdersSection, OrdersVehicleKey);
        if (options.Consolidate || file.Read(OrdersSection, ConsolidateKey, "\n") != "\n")
            file.Write(OrdersSection, ConsolidateKey, options.Consolidate ? "1" : "0");
    });
}

bool SaveSettingsFile(const std::string& path, const StoredInputs& inputs) {
    return UpdateSettingsFile(path, [&inputs](IniFile& file) {
        for (const StoredKey& key : StoredKeys)
            file.Write(key.Section, key.Key, ValueText(key, inputs));
        WriteWeightKeys(file, inputs.Weights);
        WriteOwnPallets(file, inputs.OwnPallets);
        WriteOwnVehicles(file, inputs.OwnVehicles);
        WriteShippingKeys(file, inputs.Shipping);
    });
}

namespace {

constexpr const char* ProductsSection = "PRODUCTS";
constexpr const char* CatalogueKey = "CATALOGUE";

// A setting kept alone under its key; empty when the file or the key is not there.
std::string LoadOne(const std::string& path, const char* section, const char* key) {
    std::string content;
    const FileRead read = ReadWholeFile(path, SettingsFileSizeLimit, content);
    if (read == FileRead::NoFile)
        return {};
    if (read != FileRead::Read)
        throw SettingsFileError(Texts::SettingsNotRead(path, ReadFailure(read)));
    return IniFile::Parse(content).Read(section, key, "");
}

// Like the weights, such a setting's section joins the file only once there is something other
// than the default (empty) to keep.
bool SaveOne(const std::string& path, const char* section, const char* key,
             const std::string& value) {
    return UpdateSettingsFile(path, [&](IniFile& file) {
        if (value.empty() && file.Read(section, key, "\n") == "\n")
            return;
        file.Write(section, key, value);
    });
}

} // namespace

std::string LoadLabelPrefix(const std::string& path) {
    return LoadOne(path, LabelSection, PrefixKey);
}

bool SaveLabelPrefix(const std::string& path, const std::string& prefix) {
    return SaveOne(path, LabelSection, PrefixKey, prefix);
}

std::string LoadCatalogueSetting(const std::string& path) {
    // Empty: the planner's own file, where everybody starts.
    return LoadOne(path, ProductsSection, CatalogueKey);
}

bool SaveCatalogueSetting(const std::string& path, const std::string& name) {
    return SaveOne(path, ProductsSection, CatalogueKey, name);
}
