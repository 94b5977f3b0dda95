#pragma once

#include "render/canvas.h"
#include "shell/calculationinputs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One product of the catalogue: what a planner would otherwise type for it, kept as the texts
// the fields hold so that a product calculates exactly as its inputs typed by hand would. The
// numbers are kept with a point for the decimal separator whatever the user's desktop writes,
// so a catalogue moves between desktops.
// Which stored state of its product a copy was read at (0: none, a product typed or imported):
// a save naming it replaces that state only. It says where the copy came from, not what the
// product is, so two products alike in every member are equal whatever versions they carry.
struct RowVersion {
    std::int64_t Number = 0;
    bool operator==(const RowVersion&) const { return true; }
};

struct Product {
    std::string Code, Name, Customer;
    // Either the bundle sizes, or the box sizes with the flute profile and the boxes per bundle.
    std::string BundleLength, BundleWidth, BundleHeight;
    std::string BoxLength, BoxWidth, BoxHeight, FluteProfile, BoxesPerBundle;
    // The weight of one box (g) or of one bundle (kg); at most one of them.
    std::string BoxGrams, BundleKg;
    // The pallet: the name it was chosen by (empty for sizes typed), its sides and its tare.
    std::string PalletName, PalletLength, PalletWidth, TareKg;
    std::string MaxHeight;
    bool HeightIncludesPallet = true;
    std::string LengthOverhang, WidthOverhang;
    Colour DrawingColour = clSilver;
    RowVersion Version;

    bool HasBox() const { return !BoxLength.empty() || !BoxWidth.empty() || !BoxHeight.empty(); }
    bool operator==(const Product&) const = default;
};

// Every member of a product by the name the catalogue's table and its CSV file give it, in one
// list that both follow. The texts first, then the two that are not texts.
struct ProductTextField {
    const char* Name;
    std::string Product::*Member;
};
inline constexpr ProductTextField ProductTextFields[] = {
    {"code", &Product::Code},
    {"name", &Product::Name},
    {"customer", &Product::Customer},
    {"bundle_length", &Product::BundleLength},
    {"bundle_width", &Product::BundleWidth},
    {"bundle_height", &Product::BundleHeight},
    {"box_length", &Product::BoxLength},
    {"box_width", &Product::BoxWidth},
    {"box_height", &Product::BoxHeight},
    {"flute_profile", &Product::FluteProfile},
    {"boxes_per_bundle", &Product::BoxesPerBundle},
    {"box_grams", &Product::BoxGrams},
    {"bundle_kg", &Product::BundleKg},
    {"pallet_name", &Product::PalletName},
    {"pallet_length", &Product::PalletLength},
    {"pallet_width", &Product::PalletWidth},
    {"tare_kg", &Product::TareKg},
    {"max_height", &Product::MaxHeight},
    {"length_overhang", &Product::LengthOverhang},
    {"width_overhang", &Product::WidthOverhang},
};
inline constexpr const char* HeightIncludesPalletField = "height_includes_pallet";
inline constexpr const char* ColourField = "colour";

// The name a member goes by in the catalogue's table and its CSV file ("max_height").
const char* ColumnOf(std::string Product::*member);

// The members that hold numbers: kept with a point, typed with the user's decimal separator.
inline constexpr std::string Product::*ProductNumberMembers[] = {
    &Product::BundleLength,   &Product::BundleWidth,   &Product::BundleHeight, &Product::BoxLength,
    &Product::BoxWidth,       &Product::BoxHeight,     &Product::BoxGrams,     &Product::BundleKg,
    &Product::PalletLength,   &Product::PalletWidth,   &Product::TareKg,       &Product::MaxHeight,
    &Product::LengthOverhang, &Product::WidthOverhang,
};

// The product with every decimal mark of its numbers, a point or a comma, written as `separator`:
// the user's for a form or a list that shows them, the point for the catalogue. Both marks,
// because the reader takes either: a product typed or imported with the other one is still the
// same number, and is shown and kept with one mark.
Product ProductWithSeparator(const Product& product, char separator);

// The product of the inputs as typed, written with `decimalSeparator`: the box group when its
// three sizes are there (the bundle then follows from it), otherwise the bundle sizes; the
// order's counts are no part of a product. `palletName` is the name the pallet was chosen by.
Product ProductOf(const CalculationInputs& inputs, const std::string& palletName,
                  char decimalSeparator);

// Puts the product into the inputs, numbers written with `decimalSeparator`. A box product
// fills the box group and clears the bundle sizes, so the bundle is derived from the box as
// "Расчет пачки" does; a bundle product clears the box group. The order's counts are left
// alone.
void ApplyProduct(const Product& product, CalculationInputs& inputs, char decimalSeparator);

// What keeps a product from being calculated: the member at fault (none when it is the product
// as a whole), its text when worth repeating, and what is wrong in the planner's words. The form
// words it by its field, the import by its column.
struct ProductFault {
    std::string Product::*Member = nullptr;
    std::optional<std::string> Text;
    std::string What;
    bool operator==(const ProductFault&) const = default;
};

// What keeps the product from being calculated as the window would calculate its inputs: no
// code, no sizes, a box without its sizes, flute profile or boxes per bundle, a text the one
// reader refuses (read over the default inputs, the box derived first), a box weight without a
// box, a pallet name that names no pallet (standard or one of `ownPallets`), a pallet side or
// height not above 0 or a negative overhang, or a bundle no layer of its pallet holds. None when
// there is nothing wrong.
std::optional<ProductFault> ProductProblem(const Product& product, char decimalSeparator,
                                           const std::vector<PalletPreset>& ownPallets = {});

// What a list of products shows of one beside its code, name and customer, numbers written with
// `decimalSeparator`: the box's or the bundle's sizes, the pallet, the height and the weight.
struct ProductSummary {
    std::string Size, Pallet, Height, Weight;
};
ProductSummary SummaryOf(const Product& product, char decimalSeparator);
