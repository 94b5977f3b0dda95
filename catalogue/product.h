#pragma once

#include "render/canvas.h"
#include "shell/calculationinputs.h"

#include <string>
#include <vector>

// One product of the catalogue: what a planner would otherwise type for it, kept as the texts
// the fields hold so that a product calculates exactly as its inputs typed by hand would. The
// numbers are kept with a point for the decimal separator whatever the user's desktop writes,
// so a catalogue moves between desktops.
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

// The members that hold numbers: kept with a point, typed with the user's decimal separator.
inline constexpr std::string Product::*ProductNumberMembers[] = {
    &Product::BundleLength,   &Product::BundleWidth,   &Product::BundleHeight, &Product::BoxLength,
    &Product::BoxWidth,       &Product::BoxHeight,     &Product::BoxGrams,     &Product::BundleKg,
    &Product::PalletLength,   &Product::PalletWidth,   &Product::TareKg,       &Product::MaxHeight,
    &Product::LengthOverhang, &Product::WidthOverhang,
};

// The product with the decimal separator of its numbers turned from `from` into `to`: into the
// user's for a form that shows them to be typed over, back into the point for the catalogue.
Product ProductWithSeparator(const Product& product, char from, char to);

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

// What keeps the product from being calculated, in the words of the error report: no sizes, a
// box without its flute profile, a pallet name that names no pallet (standard or one of
// `ownPallets`), a text the one reader refuses (read over the default inputs, the box derived
// first), a negative pallet side, height or overhang (refused as the options refuse them), or
// a bundle no layer of its pallet holds; empty when there is nothing wrong.
std::string ProductProblem(const Product& product, char decimalSeparator,
                           const std::vector<PalletPreset>& ownPallets = {});

// What a list of products shows of one beside its code, name and customer, numbers written with
// `decimalSeparator`: the box's or the bundle's sizes, the pallet, the height and the weight.
struct ProductSummary {
    std::string Size, Pallet, Height, Weight;
};
ProductSummary SummaryOf(const Product& product, char decimalSeparator);
