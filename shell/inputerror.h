#pragma once

#include <string>

// The inputs a calculation reads from text, so that each front end names a bad one its own way:
// the window by the message below, the command line by its option.
enum class InputField {
    BundleLength,
    BundleWidth,
    BundleHeight,
    LengthOverhang,
    WidthOverhang,
    PalletLength,
    PalletWidth,
    MaxHeight,
    BundlesInOrder,
    BoxLength,
    BoxWidth,
    BoxHeight,
    BoxesPerBundle,
    BoxesInOrder,
    BoxGrams,
    BundleKg,
    TareKg,
    MaxGrossKg,
};

// A text that does not read as what its input needs.
struct InputError {
    InputField Field;
    std::string Text;    // as typed
    std::string Message; // what the window shows, without the full stop the error report adds
};
